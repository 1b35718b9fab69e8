// Draws what the rules printed on a surface. The module walks the print list (where each text
// stands) with the measures of the page's real fonts, which it asks of textWidth and lineHeight.
const measure = document.createElement("canvas").getContext("2d");
const heights = new Map();

// Fonts that arrive late change every measure.
document.fonts?.addEventListener?.("loadingdone", () => heights.clear());

export function textWidth(font, text) {
  measure.font = font;
  return measure.measureText(text).width;
}

export function lineHeight(font) {
  let height = heights.get(font);
  if (height === undefined) {
    measure.font = font;
    const probe = measure.measureText("漢");
    const ascent = probe.fontBoundingBoxAscent ?? probe.actualBoundingBoxAscent;
    const descent = probe.fontBoundingBoxDescent ?? probe.actualBoundingBoxDescent;
    height = ascent + descent;
    heights.set(font, height);
  }
  return height;
}

export function drawPrint(container, print) {
  const fragment = document.createDocumentFragment();
  for (const run of print.runs) {
    if (!run.text) continue;
    const span = document.createElement("span");
    span.textContent = run.text;
    span.style.cssText = `left:${run.x}px;top:${run.y}px;font:${run.font};line-height:${run.height}px;color:${run.colour}`;
    fragment.append(span);
  }
  container.replaceChildren(fragment);
}

// The text of a print list, a line per printed line (for assistive technology).
export function printText(print) {
  return print.runs.map((run) => run.text + (run.br ? "\n" : "")).join("");
}
