// Draws what the rules printed on a surface: each text at its print position, continuing
// after the previous one or on the next line, measured with the real font as the desktop does.
const measure = document.createElement("canvas").getContext("2d");
const metricsCache = new Map();

function fontOf(item, face) {
  return `${item.bold ? "bold " : ""}${item.points}pt "${face}"`;
}

function metrics(font) {
  let m = metricsCache.get(font);
  if (!m) {
    measure.font = font;
    const probe = measure.measureText("漢");
    const ascent = probe.fontBoundingBoxAscent ?? probe.actualBoundingBoxAscent;
    const descent = probe.fontBoundingBoxDescent ?? probe.actualBoundingBoxDescent;
    m = { ascent, height: ascent + descent };
    metricsCache.set(font, m);
  }
  return m;
}

// Fonts that arrive late change every measure.
document.fonts?.addEventListener?.("loadingdone", () => metricsCache.clear());

export function drawPrint(container, print) {
  const fragment = document.createDocumentFragment();
  let x = 0, y = 0;
  for (const item of print.items) {
    const font = fontOf(item, print.face);
    const m = metrics(font);
    if (item.x !== undefined) x = item.x;
    if (item.y !== undefined) y = item.y;
    if (item.text) {
      const span = document.createElement("span");
      span.textContent = item.text;
      span.style.cssText = `left:${x}px;top:${y}px;font:${font};line-height:${m.height}px;color:${item.colour}`;
      fragment.append(span);
    }
    if (item.br) {
      x = 0;
      y += m.height;
    } else {
      measure.font = font;
      x += measure.measureText(item.text).width;
    }
  }
  container.replaceChildren(fragment);
}

// The text of a print list, a line per printed line (for assistive technology).
export function printText(print) {
  return print.items.map((item) => item.text + (item.br ? "\n" : "")).join("");
}
