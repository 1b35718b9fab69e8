// The game on the screens players hold, each device's viewport, pixel ratio and touch emulated:
// the window and every side window whole on the screen at one scale, the focus never left on
// the page, the clock moving under the quit question, a stage cleared by taps on a phone, and an
// offline copy that takes every changed file of a new version.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serveSite, launchBrowser, watchErrors, siteDir, root, shownCards, pointOn, idiomsOf } from "./harness.mjs";

const SCREENS = [
  { name: "laptop window 1366 × 625", viewport: { width: 1366, height: 625 }, deviceScaleFactor: 1, hasTouch: false },
  { name: "iPad landscape 1024 × 704", viewport: { width: 1024, height: 704 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: "phone landscape 844 × 390", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: "phone portrait 390 × 844", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: "200 % zoom 960 × 540", viewport: { width: 960, height: 540 }, deviceScaleFactor: 2, hasTouch: false },
  { name: "1920 × 1080", viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1, hasTouch: false },
  { name: "smallest 320 × 320", viewport: { width: 320, height: 320 }, deviceScaleFactor: 1, hasTouch: false },
  { name: "largest 3840 × 2160", viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 1, hasTouch: false },
];
const LAPTOP = SCREENS[0];
const PHONE_LANDSCAPE = SCREENS[2];
const PHONE_PORTRAIT = SCREENS[3];
// On phones the compact arrangement: cards of at least these CSS pixels.
const MIN_CARD = new Map([[PHONE_LANDSCAPE, 40], [PHONE_PORTRAIT, 34]]);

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

async function openOn(screen, url = site.url, init = null) {
  const { name, ...options } = screen;
  const context = await browser.newContext({ ...options, locale: "ja-JP" });
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  watchErrors(page, problems, `${name}: `);
  await page.goto(url);
  return { context, page };
}

// Presses as the screen's player does: a tap on a touch screen, a click elsewhere.
async function press(page, screen, selector) {
  const target = page.locator(selector);
  if (screen.hasTouch) await target.tap();
  else await target.click();
}

async function dismissSplash(page, screen) {
  await press(page, screen, "#splash-ok");
  await page.locator("#Cmd1").waitFor({ state: "visible" });
}

// What is drawn on the page: each shown control of the main window and each open window, its
// box on the screen and its scale (its drawn width over its laid-out width).
function drawn(page) {
  return page.evaluate(() => {
    const shown = (el) => el.checkVisibility() && el.getClientRects().length > 0;
    const parts = [...document.querySelectorAll("#window, #window .command, #window .label, #window .frame, #window .option, #window .shape, #window .board, #menubar .entry, .card, dialog[open]")];
    return parts.filter(shown).map((el) => {
      const r = el.getBoundingClientRect();
      return { what: el.id || el.className, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               scale: r.width / el.offsetWidth };
    });
  });
}

async function assertWhollyOnScreen(page, screen, moment) {
  const { width, height } = screen.viewport;
  const parts = await drawn(page);
  const main = parts.find((p) => p.what === "window");
  assert.ok(main, `${screen.name}, ${moment}: the window is shown`);
  for (const p of parts) {
    const where = `${screen.name}, ${moment}: ${p.what} at ${p.left.toFixed(1)},${p.top.toFixed(1)}–${p.right.toFixed(1)},${p.bottom.toFixed(1)}`;
    assert.ok(p.left >= -0.5 && p.top >= -0.5 && p.right <= width + 0.5 && p.bottom <= height + 0.5, `${where} lies on the screen`);
  }
  // Fitted and centred: one side of the window touches the screen's edges, the other is centred.
  const gapX = main.left, gapY = main.top;
  assert.ok(Math.min(gapX, gapY) < 1, `${screen.name}: the window fills the screen one way (${gapX}, ${gapY})`);
  assert.ok(Math.abs(gapX - (width - main.right)) < 1 && Math.abs(gapY - (height - main.bottom)) < 1, `${screen.name}: centred`);
  // Side windows at the main window's scale, or as large as the screen allows where that
  // would not fit.
  for (const p of parts.filter((q) => q.what !== "window" && q.what.match(/^(splash|records|meaning|question|help|message|input|commentary)$/))) {
    const fills = p.right - p.left > width - 1 || p.bottom - p.top > height - 1;
    assert.ok(Math.abs(p.scale - main.scale) < 0.01 || (p.scale < main.scale && fills),
              `${screen.name}: ${p.what} drawn at ${p.scale}, the window at ${main.scale}`);
  }
  return main.scale;
}

// The compact arrangement's promises: cards of the screen's size, no text under 12 CSS px, every
// control a target of at least 32 CSS px.
async function assertCompact(page, screen, moment) {
  const seen = await page.evaluate(() => {
    const shown = (el) => el.checkVisibility() && el.getClientRects().length > 0;
    const scale = document.getElementById("window").getBoundingClientRect().width / document.getElementById("window").offsetWidth;
    const box = (el) => { const r = el.getBoundingClientRect(); return { what: el.id || el.className, width: r.width, height: r.height }; };
    const texts = [...document.querySelectorAll("#window .label, #window .command, #window legend, #window .option, #menubar .entry")]
      .filter((el) => shown(el) && el.textContent.trim())
      .map((el) => ({ what: el.id || el.textContent.trim(), px: parseFloat(getComputedStyle(el).fontSize) * scale }));
    const targets = [...document.querySelectorAll("#window .command, #window .option, #menubar .entry")].filter(shown).map(box);
    const cards = [...document.querySelectorAll(".card")].filter(shown).map(box);
    return { texts, targets, cards };
  });
  const where = `${screen.name}, ${moment}`;
  assert.ok(seen.texts.length > 3 && seen.targets.length > 3, `${where}: texts and targets are shown`);
  for (const t of seen.texts) assert.ok(t.px >= 12 - 0.01, `${where}: the text of ${t.what} is ${t.px.toFixed(1)} px`);
  for (const t of seen.targets) assert.ok(t.width >= 32 - 0.01 && t.height >= 32 - 0.01, `${where}: ${t.what} is ${t.width.toFixed(1)} × ${t.height.toFixed(1)} px`);
  for (const c of seen.cards) assert.ok(c.width >= MIN_CARD.get(screen) - 0.01, `${where}: card ${c.what} is ${c.width.toFixed(1)} px`);
  return seen.cards.length;
}

const focusOnPage = (page) => page.evaluate(() => document.activeElement === document.body || !document.activeElement);

async function chooseMenu(page, screen, id) {
  const inMenu = await page.evaluate((id) => document.getElementById(id).closest(".menu")?.previousElementSibling?.id ?? "", id);
  if (inMenu) await press(page, screen, `#${inMenu}`);
  await press(page, screen, `#${id}`);
}

test("on every screen the window and each side window lie wholly on it, at one scale, and Esc never leaves the focus on the page", async () => {
  for (const screen of SCREENS) {
    const { context, page } = await openOn(screen);
    await page.locator("#splash-ok").waitFor({ state: "visible" });
    const splash = await page.evaluate(() => {
      const r = document.getElementById("splash").getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
    const { width, height } = screen.viewport;
    assert.ok(splash.left >= 0 && splash.top >= 0 && splash.right <= width && splash.bottom <= height, `${screen.name}: the splash on the screen`);
    await dismissSplash(page, screen);
    assert.equal(await focusOnPage(page), false, `${screen.name}: the focus after the splash`);
    await assertWhollyOnScreen(page, screen, "before a game");
    if (MIN_CARD.has(screen)) await assertCompact(page, screen, "before a game");
    if (screen.hasTouch) {
      // Menu rows a finger can hit: the bar's and an open menu's.
      await press(page, screen, "#mnuGame");
      const rows = await page.$$eval("#menubar .entry", (all) => all.filter((el) => el.checkVisibility())
        .map((el) => ({ id: el.id || el.textContent, height: el.getBoundingClientRect().height })));
      assert.ok(rows.length > 5, `${screen.name}: the bar and the open menu show their entries`);
      for (const row of rows) assert.ok(row.height >= 32 - 0.01, `${screen.name}: ${row.id} is ${row.height} px high`);
      await page.keyboard.press("Escape");
      await assertWhollyOnScreen(page, screen, "after a menu");
    }

    for (const [entry, dialog] of [["mnuRank", "records"], ["mnuJukugo", "meaning"], ["mnuHlp", "help"], ["mnuEnd", "question"], ["mnuVer", "splash"]]) {
      await chooseMenu(page, screen, entry);
      await page.locator(`#${dialog}`).waitFor({ state: "visible" });
      await assertWhollyOnScreen(page, screen, `${dialog} open`);
      if (dialog === "splash") await press(page, screen, "#splash-ok");
      else await page.keyboard.press("Escape");
      await page.locator(`#${dialog}`).waitFor({ state: "hidden" });
      await page.waitForFunction(() => document.activeElement && document.activeElement !== document.body, null, { timeout: 2000 })
        .catch(() => assert.fail(`${screen.name}: the focus rests on the page after ${dialog} closed`));
    }
    // A menu opened and closed with Esc.
    await page.keyboard.press("Alt+G");
    await page.keyboard.press("Escape");
    assert.equal(await focusOnPage(page), false, `${screen.name}: the focus after a menu closed with Esc`);
    await context.close();
  }
});

test("the splash lies on the screen before the game's scripts have run", async () => {
  const screen = SCREENS.find((s) => s.viewport.width === 320);
  const context = await browser.newContext({ viewport: screen.viewport });
  const page = await context.newPage();
  // The page's script held back: what shows is the page's first drawing.
  await page.route("**/main.js", () => {});
  await page.goto(site.url, { waitUntil: "commit" });
  await page.locator("#splash-ok").waitFor({ state: "visible" });
  const box = await page.locator("#splash").boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 320.5 && box.y + box.height <= 320.5, `the splash at ${JSON.stringify(box)}`);
  await context.close();
});

test("the board holds the focus through the preview, the play clock runs under the quit question, the sound rests between sounds", async () => {
  const { context, page } = await openOn(LAPTOP, site.url, () => {
    // The page's sound contexts, to see whether they run.
    const Native = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = class extends Native {
      constructor(...args) { super(...args); window.audioContexts.push(this); }
    };
  });
  await dismissSplash(page, LAPTOP);
  assert.equal(await page.evaluate(() => document.activeElement.id), "Pic1", "the board has the focus at the start");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "Cmd1", "Tab goes on to the start button");
  await page.keyboard.press("Enter");
  // Through the preview: the start button hid while it held the focus.
  const seen = new Set();
  while (!(await page.locator(".card:not([hidden])").first().isVisible())) {
    seen.add(await page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName));
    await page.waitForTimeout(250);
  }
  assert.deepEqual([...seen], ["Pic1"], "the focus through the preview");
  await page.waitForFunction(() => document.activeElement?.classList.contains("card"));
  // In play no sound is due: the audio thread is let go.
  await page.waitForFunction(() => window.audioContexts.length === 1 && window.audioContexts[0].state === "suspended",
                             null, { timeout: 5000 });

  const bar = () => page.evaluate(() => document.getElementById("Shape2").getBoundingClientRect().width);
  await chooseMenu(page, LAPTOP, "mnuEnd");
  await page.locator("#question").waitFor({ state: "visible" });
  const before = await bar();
  await page.waitForTimeout(3200);
  const under = await bar();
  assert.ok(under < before - 1, `the time bar moves under the question (${before} → ${under})`);
  await page.keyboard.press("n");
  await page.locator("#question").waitFor({ state: "hidden" });
  await page.waitForFunction(() => document.activeElement?.classList.contains("card"), null, { timeout: 2000 });
  // No burst of held-back seconds once the question has closed.
  assert.ok(Math.abs((await bar()) - under) < 3, "the bar did not catch up in a burst");

  // The help stays open beside the board, which is still played.
  await chooseMenu(page, LAPTOP, "mnuHlp");
  await page.locator("#help").waitFor({ state: "visible" });
  const [help, board] = await Promise.all(["#help", "#Pic1"].map((s) => page.locator(s).boundingBox()));
  assert.ok(help.x >= board.x + board.width, `the help (${help.x}) lies clear of the board (to ${board.x + board.width})`);
  const card = (await shownCards(page)).find((c) => c.free);
  const p = await pointOn(page, card.n);
  await page.mouse.click(p.x, p.y);
  await page.locator(`#Pic2-${card.n}`).waitFor({ state: "hidden" });
  assert.equal(await page.locator("#help").isVisible(), true, "the help is still open");
  await page.keyboard.press("Escape");
  await page.locator("#help").waitFor({ state: "hidden" });
  assert.equal(await focusOnPage(page), false, "the focus after the help closed");
  await context.close();
});

test("a refused second tab starts the game by its button once the first copy has closed", async () => {
  const first = await openOn(LAPTOP);
  await dismissSplash(first.page, LAPTOP);
  const second = await first.context.newPage();
  await second.goto(site.url);
  await second.locator("#message").waitFor({ state: "visible" });
  await second.keyboard.press("Enter");
  await second.locator("#again").waitFor({ state: "visible" });
  assert.equal(await second.evaluate(() => document.activeElement.id), "again");
  await first.page.close();
  await second.locator("#again").click();
  await dismissSplash(second, LAPTOP);
  await first.context.close();
});

// Picks an idiom's four kanji by taps, the upper of two equal free cards first; false when a
// kanji is not free now (what was picked is given back by a two-finger tap's stand-in, the
// long press).
async function tapIdiom(page, idiom) {
  const picked = [];
  for (const kanji of idiom) {
    const card = (await shownCards(page)).filter((c) => c.kanji === kanji && c.free).sort((a, b) => b.n - a.n)[0];
    if (!card) {
      if (picked.length) {
        const box = await page.locator("#Pic1").boundingBox();
        const cdp = await page.context().newCDPSession(page);
        const at = { x: box.x + box.width - 4, y: box.y + box.height - 4 };
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
        await page.waitForTimeout(700);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        for (const n of picked) await page.locator(`#Pic2-${n}`).waitFor({ state: "visible" });
      }
      return false;
    }
    const p = await pointOn(page, card.n);
    await page.touchscreen.tap(p.x, p.y);
    await page.locator(`#Pic2-${card.n}`).waitFor({ state: "hidden" });
    picked.push(card.n);
  }
  return true;
}

test("phone landscape: a stage played to its clear by taps; after its commentary the focus is on the next stage's button", async () => {
  const { context, page } = await openOn(PHONE_LANDSCAPE);
  await dismissSplash(page, PHONE_LANDSCAPE);
  await press(page, PHONE_LANDSCAPE, "#Cmd1");
  let left = idiomsOf(await page.locator("#Lbl3").textContent());
  assert.equal(left.length, 10);
  await assertCompact(page, PHONE_LANDSCAPE, "the preview");
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  await assertWhollyOnScreen(page, PHONE_LANDSCAPE, "in play");
  assert.equal(await assertCompact(page, PHONE_LANDSCAPE, "in play"), 40, "the forty cards are measured");
  while (left.length) {
    const free = (await shownCards(page)).filter((c) => c.free).map((c) => c.kanji);
    const order = [...left].sort((a, b) => [...b].filter((k) => free.includes(k)).length - [...a].filter((k) => free.includes(k)).length);
    let done = null;
    for (const idiom of order) if (await tapIdiom(page, idiom)) { done = idiom; break; }
    assert.ok(done, `an idiom can be taken among ${left}`);
    left = left.filter((w) => w !== done);
  }
  await page.locator("#commentary").waitFor({ state: "visible" });
  await assertWhollyOnScreen(page, PHONE_LANDSCAPE, "commentary open");
  await press(page, PHONE_LANDSCAPE, "#commentary .ok");
  await page.locator("#commentary").waitFor({ state: "hidden" });
  await page.waitForFunction(() => document.activeElement?.id === "Cmd1", null, { timeout: 2000 })
    .catch(async () => assert.fail(`the focus after the commentary: ${await page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName)}`));
  assert.match(await page.locator("#Cmd1").textContent(), /2/);
  await context.close();
});

test("phone portrait: the compact arrangement through the preview and play", async () => {
  const { context, page } = await openOn(PHONE_PORTRAIT);
  await dismissSplash(page, PHONE_PORTRAIT);
  await press(page, PHONE_PORTRAIT, "#Cmd1");
  await assertCompact(page, PHONE_PORTRAIT, "the preview");
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  await assertWhollyOnScreen(page, PHONE_PORTRAIT, "in play");
  assert.equal(await assertCompact(page, PHONE_PORTRAIT, "in play"), 40, "the forty cards are measured");
  await context.close();
});

test("a new version replaces a file changed within the same second in the offline copy", async () => {
  const copy = mkdtempSync(join(tmpdir(), "nemoka-site-"));
  cpSync(siteDir, copy, { recursive: true });
  const server = spawn("python3", [join(root, "tools/web/serve.py"), "--directory", copy, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  try {
    const url = await new Promise((ok, fail) => {
      let out = "";
      server.stdout.on("data", (d) => { out += d; const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//); if (m) ok(m[0]); });
      server.on("exit", (code) => fail(new Error(`the server ended (${code})`)));
    });
    const { context, page } = await openOn(LAPTOP, url);
    // The file as the offline copy keeps it, once one cache (other than `old`) holds the site.
    const kept = async (file, old) => {
      for (let tries = 0; tries < 100; ++tries) {
        const found = await page.evaluate(async ([file, old]) => {
          const names = (await caches.keys()).filter((n) => n.startsWith("nemoka "));
          if (names.length !== 1 || names[0] === old) return null;
          const hit = await (await caches.open(names[0])).match(file);
          return hit ? { cache: names[0], text: await hit.text() } : null;
        }, [file, old]);
        if (found) return found;
        await page.waitForTimeout(200);
      }
      assert.fail(`no offline copy of ${file} besides ${old}`);
    };
    const file = "manifest.webmanifest";
    const first = await kept(file, "");

    // The new version: one file's bytes changed, its time left in the same second.
    const path = join(copy, file);
    const { atime, mtime } = statSync(path);
    const changed = readFileSync(path, "utf8").replace("{", '{\n  "description": "新しい版",');
    writeFileSync(path, changed);
    utimesSync(path, atime, mtime);
    execFileSync("python3", [join(root, "tools/web/make_sw.py"), "--site", copy, "--template", join(root, "web/offline/sw.js.in")]);

    await page.reload();
    const second = await kept(file, first.cache);
    assert.equal(second.text, changed, "the offline copy holds the new bytes");
    await context.close();
  } finally {
    server.kill();
    rmSync(copy, { recursive: true, force: true });
  }
});
