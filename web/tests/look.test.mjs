// The page drawn as the desktop draws its designed window: every control of the main window at
// its place in the layout (twips, 15 to a pixel, times the page's scale), labels framed in their
// text colour and a line tall even when empty, the class frame's caption and options inside its
// edge, the menus' rows as tall as the desktop's and each menu under its entry.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serveSite, launchBrowser, watchErrors } from "./harness.mjs";

const DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 744;  // the main window's designed size in pixels
const TWIPS_PER_PX = 15;
const twipsToPx = (twips) => Math.round(twips / TWIPS_PER_PX);

// Where the layout puts each control, in twips from the client area's corner: left, top, width,
// height. A label sizes itself to its caption: only its corner is placed.
const PLACES = {
  Pic1: [600, 330, 9000, 8010],
  Shape1: [600, 9300, 7680, 480],
  Cmd1: [3990, 8400, 3300, 595],
  Cmd2: [8550, 8400, 3300, 595],
  Cmd3: [12000, 8400, 3000, 595],
  Frm1: [10200, 3120, 2655, 1815],
  Lbl1: [9940, 0],
  Lbl3: [9800, 480],
  Lbl4: [9880, 6510],
  Lbl5: [9880, 7000],
  Lbl6: [3480, 0],
};
// The class options inside the frame: this far in, this much narrower than it, this tall, at
// these tops.
const OPTION_LEFT = 480, OPTION_NARROWER = 540, OPTION_HEIGHT = 375;
const OPTION_TOPS = { Opt1: 360, Opt2: 840, Option3: 1320 };
// A row of a desktop menu, in pixels.
const MENU_ROW = 21;
// Labels of a fixed caption as the desktop sizes them (frame, margins, indent and line), in
// pixels; the empty clock label is a line tall.
const LABEL_SIZES = {
  "the preview": { Lbl1: ["< 今回出るネモカ　>", 242, 30], Lbl5: ["", null, 30] },
  "a stage in play": { Lbl1: ["現在の得点＝ 0点", 206, 30] },
};

// What each moment shows, in pixels from the client area's corner at scale 1.
function expectedPlaces(ids) {
  const frame = PLACES.Frm1.map(twipsToPx);
  return ids.map((id) => {
    if (id in OPTION_TOPS) {
      return { id, box: [frame[0] + twipsToPx(OPTION_LEFT), frame[1] + twipsToPx(OPTION_TOPS[id]),
                         frame[2] - twipsToPx(OPTION_NARROWER), twipsToPx(OPTION_HEIGHT)] };
    }
    return { id, box: PLACES[id].map(twipsToPx) };
  });
}

const MOMENTS = {
  "the start": ["Pic1", "Cmd1", "Cmd3", "Frm1", "Opt1", "Opt2", "Option3", "Lbl6"],
  "the preview": ["Lbl1", "Lbl3", "Lbl4", "Lbl5", "Lbl6"],
  "a stage in play": ["Pic1", "Shape1", "Cmd2", "Lbl1", "Lbl3", "Lbl6"],
};

// The laptop's browser window at the designed size, and a smaller one that scales it down.
const SCREENS = [
  { name: "1024 × 744", viewport: { width: 1024, height: 744 } },
  { name: "1366 × 625", viewport: { width: 1366, height: 625 } },
];

let site, browser;
const problems = [];

before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.close();
  assert.deepEqual(problems, [], "no console or page error");
});

// The game opened in a browser window of the screen's size, its errors collected.
async function openOn(screen) {
  const context = await browser.newContext({ viewport: screen.viewport, locale: "ja-JP" });
  const page = await context.newPage();
  watchErrors(page, problems, `${screen.name}: `);
  await page.goto(site.url);
  return { context, page };
}

// Each control's drawn box from the client area's corner, and what its look shows.
function drawn(page, ids) {
  return page.evaluate((ids) => {
    const client = document.getElementById("client").getBoundingClientRect();
    const scale = document.getElementById("window").getBoundingClientRect().width / document.getElementById("window").offsetWidth;
    return {
      scale,
      controls: ids.map((id) => {
        const el = document.getElementById(id);
        const r = el.getBoundingClientRect();
        const style = getComputedStyle(el);
        const sides = ["Top", "Right", "Bottom", "Left"];
        return {
          id,
          shown: el.checkVisibility() && !el.classList.contains("vacant"),
          box: [r.left - client.left, r.top - client.top, r.width, r.height],
          text: el.textContent,
          colour: style.color,
          borders: sides.map((s) => style[`border${s}Color`]),
          borderWidths: sides.map((s) => parseFloat(style[`border${s}Width`])),
          fontPx: parseFloat(style.fontSize),
        };
      }),
    };
  }, ids);
}

async function assertLook(page, screen, moment) {
  const ids = MOMENTS[moment];
  const { scale, controls } = await drawn(page, ids);
  const { width, height } = screen.viewport;
  const fits = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
  assert.ok(Math.abs(scale - fits) < 0.001, `${screen.name}: the window is drawn at ${scale}, ${fits} fits`);
  const byId = new Map(controls.map((c) => [c.id, c]));
  for (const { id, box } of expectedPlaces(ids)) {
    const c = byId.get(id);
    const where = `${screen.name}, ${moment}: ${id}`;
    assert.ok(c.shown, `${where} is shown`);
    const names = ["left", "top", "width", "height"];
    box.forEach((value, i) => {
      assert.ok(Math.abs(c.box[i] - value * scale) <= 1,
                `${where}: ${names[i]} ${c.box[i].toFixed(2)}, its place says ${value} × ${scale.toFixed(3)}`);
    });
    if (!id.startsWith("Lbl")) continue;
    // Framed on all four sides in its text colour, one pixel wide, and a line tall at least.
    assert.deepEqual(c.borders, Array(4).fill(c.colour), `${where}: its frame is in its text colour`);
    assert.deepEqual(c.borderWidths, Array(4).fill(1), `${where}: its frame is a pixel wide`);
    assert.ok(c.box[3] >= c.fontPx * scale, `${where}: ${c.box[3].toFixed(1)} px tall, its text ${c.fontPx} px`);
    const sized = LABEL_SIZES[moment]?.[id];
    if (!sized) continue;
    const [caption, width, height] = sized;
    assert.equal(c.text, caption, `${where}: its caption`);
    if (width !== null) assert.ok(Math.abs(c.box[2] - width * scale) <= 1, `${where}: ${c.box[2].toFixed(2)} wide, the desktop's ${width}`);
    assert.ok(Math.abs(c.box[3] - height * scale) <= 1, `${where}: ${c.box[3].toFixed(2)} tall, the desktop's ${height}`);
  }
  return { scale, byId };
}

test("each control of the main window is drawn at its place, times the page's scale, as on the desktop", async () => {
  for (const screen of SCREENS) {
    const { context, page } = await openOn(screen);
    await page.locator("#splash-ok").click();
    await page.locator("#Cmd1").waitFor({ state: "visible" });

    const start = await assertLook(page, screen, "the start");
    // The frame's caption and its options lie inside its edge, under the caption.
    const inFrame = await page.evaluate(() => {
      const frame = document.getElementById("Frm1").getBoundingClientRect();
      const caption = document.querySelector("#Frm1 legend").getBoundingClientRect();
      const first = document.getElementById("Opt1").getBoundingClientRect();
      return [caption, ...["Opt1", "Opt2", "Option3"].map((id) => document.getElementById(id).getBoundingClientRect())]
        .map((r) => ({ inside: r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom }))
        .concat([{ inside: caption.bottom <= first.top }]);
    });
    assert.deepEqual(inFrame.map((r) => r.inside), Array(5).fill(true), `${screen.name}: the caption and options inside the frame`);

    // The game menu under its entry, its rows as tall as the desktop's.
    await page.locator("#mnuGame").click();
    const menu = await page.evaluate(() => {
      const entry = document.getElementById("mnuGame").getBoundingClientRect();
      const popup = document.querySelector("#menubar .menu:not([hidden])").getBoundingClientRect();
      const rows = [...document.querySelectorAll("#menubar .menu:not([hidden]) .entry")].map((e) => e.getBoundingClientRect().height);
      return { entryLeft: entry.left, entryBottom: entry.bottom, popupLeft: popup.left, popupTop: popup.top, rows };
    });
    assert.ok(Math.abs(menu.popupLeft - menu.entryLeft) < 1 && Math.abs(menu.popupTop - menu.entryBottom) < 1.5,
              `${screen.name}: the menu opens under its entry (${JSON.stringify(menu)})`);
    assert.ok(menu.rows.length >= 5, `${screen.name}: the game menu's rows are shown`);
    for (const h of menu.rows) assert.ok(Math.abs(h - MENU_ROW * start.scale) < 1, `${screen.name}: a menu row ${h} px tall`);
    await page.keyboard.press("Escape");

    await page.locator("#Cmd1").click();
    await page.locator("#Lbl3").waitFor({ state: "visible" });
    const preview = await assertLook(page, screen, "the preview");
    // The preview list ends its caption with a line break: a blank line below its idioms, as on
    // the desktop, so it is one line taller than its rows.
    const list = preview.byId.get("Lbl3");
    const rows = list.text.split("\n").filter((line) => line.trim()).length;
    const lineHeight = await page.evaluate(() => {
      const probe = document.createElement("div");
      probe.className = "label";
      probe.style.cssText = `position: absolute; visibility: hidden; font: ${getComputedStyle(document.getElementById("Lbl3")).font}`;
      probe.textContent = "漢";
      document.getElementById("client").append(probe);
      const h = probe.getBoundingClientRect().height;
      probe.remove();
      return h;
    });
    const frameAndMargins = 4 * preview.scale;
    const linesDrawn = (list.box[3] - frameAndMargins) / (lineHeight - frameAndMargins);
    assert.ok(rows >= 4 && Math.abs(linesDrawn - (rows + 1)) < 0.1, `${screen.name}: the preview list is ${linesDrawn.toFixed(2)} lines tall for ${rows} rows`);
    assert.equal(preview.byId.get("Lbl5").text, "", "the clock's label is empty during the preview");

    await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
    await assertLook(page, screen, "a stage in play");
    await context.close();
  }
});

// The side windows' controls at their designed places (twips from the window's client area, the
// splash's from its frame), at the main window's scale.
const SIDE_PLACES = {
  splash: { ".splash-frame": [150, 60, 7080, 4050] },
  splashFrame: { ".splash-logo": [0, 120, 6855, 3705], ".splash-version": [720, 3600, 1815, 375] },
  commentary: { ".remark": [480, 120, 2535, 2280], ".picture": [3000, 0, 1815, 2535], ".ok": [1320, 2520, 1815, 615] },
  // The record table's list and button are partly placed in pixels: those are given in twips here.
  records: { ".table": [200, 360, 480 * TWIPS_PER_PX, 360 * TWIPS_PER_PX], ".ok": [200 * TWIPS_PER_PX, 385 * TWIPS_PER_PX, 2655, 615] },
  meaning: {
    ".prompt": [1080, 240, 2652, 852], ".typed": [1440, 1440, 1575, 420], ".list": [1440, 1920, 1575, 1644],
    ".meaning": [3480, 1320, 3375, 2775], ".ok": [3480, 4140, 1935, 735],
  },
};

async function assertSidePlaces(page, screen, window, container, places) {
  const seen = await page.evaluate(([container, selectors]) => {
    const within = document.querySelector(container);
    const origin = within.getBoundingClientRect();
    return {
      boxes: selectors.map((s) => {
        const r = within.querySelector(s).getBoundingClientRect();
        return [r.left - origin.left, r.top - origin.top, r.width, r.height];
      }),
    };
  }, [container, Object.keys(places)]);
  // The main window's scale: the largest at which it fits the screen.
  seen.scale = Math.min(screen.viewport.width / DESIGN_WIDTH, screen.viewport.height / DESIGN_HEIGHT);
  Object.entries(places).forEach(([selector, twips], n) => {
    ["left", "top", "width", "height"].forEach((name, i) => {
      const expected = twipsToPx(twips[i]) * seen.scale, got = seen.boxes[n][i];
      assert.ok(Math.abs(got - expected) <= 1,
                `${screen.name}, ${window}: ${selector} ${name} ${got.toFixed(2)}, its place says ${twipsToPx(twips[i])} × ${seen.scale.toFixed(3)}`);
    });
  });
}

test("each side window's controls are drawn at their designed places, at the main window's scale", async () => {
  for (const screen of SCREENS) {
    const { context, page } = await openOn(screen);
    // The main window's scale is set once the game has loaded; the splash waits for it.
    await page.waitForFunction(() => document.documentElement.style.getPropertyValue("--scale") !== "");
    await assertSidePlaces(page, screen, "the splash", "#splash", SIDE_PLACES.splash);
    await assertSidePlaces(page, screen, "the splash", "#splash .splash-frame", SIDE_PLACES.splashFrame);
    await page.locator("#splash-ok").click();
    await page.locator("#Cmd1").waitFor({ state: "visible" });

    await page.locator("#Cmd1").click();
    await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
    await page.locator("#Cmd2").click();
    await page.locator("#commentary").waitFor({ state: "visible" });
    await assertSidePlaces(page, screen, "the commentary", "#commentary .body", SIDE_PLACES.commentary);
    await page.keyboard.press("Escape");
    await page.locator("#input").waitFor({ state: "visible" });
    await page.locator("#input-text").fill("見た目");
    await page.locator('#input button[value="ok"]').click();
    await page.locator("#records").waitFor({ state: "visible" });
    await assertSidePlaces(page, screen, "the record table", "#records .body", SIDE_PLACES.records);
    await page.locator("#records .ok").click();

    await page.locator("#mnuJukugo").click();
    await page.locator("#meaning").waitFor({ state: "visible" });
    await assertSidePlaces(page, screen, "the meaning window", "#meaning .body", SIDE_PLACES.meaning);
    await context.close();
  }
});
