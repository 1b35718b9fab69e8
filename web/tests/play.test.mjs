// A stage played in Chromium by a player who reads the page: clicks, a right click and a long
// press, the keyboard, what a screen reader is given, a game ranked and its records kept,
// carried to the desktop's format and back, one copy at a time, and play without a network.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serveSite, launch, openGame, text, score, shownCards, pressCard, pointOn, idiomsOf, nativeBin } from "./harness.mjs";

let site, browser, page;

before(async () => {
  site = await serveSite();
  browser = await launch();
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
});

after(async () => {
  await browser?.close();
  site?.close();
});

async function startStage() {
  await page.locator("#Cmd1").click();
  const preview = await page.locator("#Lbl3").textContent();
  const dora = await text(page, "Lbl4");
  // The cards are dealt when the preview's countdown ends.
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  return { idioms: idiomsOf(preview), dora };
}

// The page answers a press once the module has run its handler: wait for what it shows.
async function shows(id, expected) {
  await page.waitForFunction(([id, expected]) => document.getElementById(id)?.textContent === expected,
                              [id, expected], { timeout: 10000 });
  return expected;
}

async function taken(n) {
  await page.locator(`#Pic2-${n}`).waitFor({ state: "hidden", timeout: 10000 });
}

// Picks the four cards of an idiom in order, each read from the page when it is its turn.
// "taken"; or, when a kanji lies under another card, "untouched" or "given back" (by a right
// click, which costs two points).
async function pickIdiom(idiom) {
  const picked = [];
  for (const kanji of idiom) {
    // Of two cards with the kanji, the upper one: taking it frees the cards under it.
    const card = (await shownCards(page)).filter((c) => c.kanji === kanji && c.free).sort((a, b) => b.n - a.n)[0];
    if (!card) {
      if (!picked.length) return "untouched";
      await rightClickBoard();
      for (const n of picked) await page.locator(`#Pic2-${n}`).waitFor({ state: "visible", timeout: 10000 });
      return "given back";
    }
    await pressCard(page, card.n);
    await taken(card.n);
    picked.push(card.n);
  }
  return "taken";
}

// On the board's empty corner, where no card lies.
async function boardCorner() {
  const box = await page.locator("#Pic1").boundingBox();
  return { x: box.x + box.width - 20, y: box.y + box.height - 20 };
}

async function rightClickBoard() {
  const corner = await boardCorner();
  await page.mouse.click(corner.x, corner.y, { button: "right" });
}

// The idioms in the order worth trying: most of their kanji free now first.
function byFreeKanji(idioms, cards) {
  const free = cards.filter((c) => c.free).map((c) => c.kanji);
  const count = (idiom) => [...idiom].filter((k) => free.includes(k)).length;
  return [...idioms].sort((a, b) => count(b) - count(a));
}

test("stored records the game cannot read are kept aside, told, and never overwritten", async () => {
  const damaged = "😀 not a record file\r\n";
  // The running game stores its records as its page closes; the damage comes after that.
  await page.close();
  page = await browser.context.newPage();
  // Damaged before the page's own scripts run, once.
  await page.addInitScript((text) => {
    if (sessionStorage.getItem("damaged")) return;
    sessionStorage.setItem("damaged", "1");
    localStorage.setItem("nemoka/nemoka.log", text);
  }, damaged);
  await page.goto(site.url);
  await page.locator("#message").waitFor({ state: "visible" });
  assert.match(await page.locator("#message .text").textContent(), /nemoka\.log: .*\n?.*unreadable-\d{8}/s);
  await page.locator("#message button").click();
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes(".unreadable-")));
  assert.equal(kept.length, 1);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), kept[0]), damaged);
  // The game goes on with an empty table, which the next store writes afresh.
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
});

test("stage 1 played to its clear by clicks, with a refused card, a right click and a long press", async () => {
  await openGame(page, site.url);
  const { idioms, dora } = await startStage();
  assert.equal(idioms.length, 10, `the preview lists ten idioms: ${idioms}`);
  assert.match(dora, /^今回のドラ＝/);

  // What a screen reader is given: the 40 cards named by their kanji first.
  const cdp = await browser.context.newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const cardNames = nodes.filter((n) => n.role?.value === "button" && /^.、\d段目、/u.test(n.name?.value ?? ""));
  const cards = await shownCards(page);
  assert.equal(cards.length, 40);
  assert.deepEqual(cardNames.map((n) => n.name.value.split("、")[0]).sort(), cards.map((c) => c.kanji).sort());

  let expected = 0;
  let left = [...idioms];
  let first = true;
  while (left.length) {
    let idiom = null;
    for (const candidate of byFreeKanji(left, await shownCards(page))) {
      const picked = await pickIdiom(candidate);
      if (picked === "taken") {
        idiom = candidate;
        break;
      }
      if (picked === "given back") expected = Math.max(0, expected - 2);
    }
    assert.ok(idiom, `an idiom can be taken among ${left}`);
    expected += 10;
    left = left.filter((w) => w !== idiom);
    if (!left.length) break;  // the stage is cleared: the commentary opens
    await shows("Lbl2", "正　　解　！！");  // or the wait fails
    assert.equal(await score(page), expected, `the score after ${idiom}`);

    if (first) {
      first = false;
      // A covered card is refused with the desktop's message and costs two points.
      const covered = (await shownCards(page)).find((c) => !c.free);
      assert.ok(covered, "stage 1 has cards under the upper layer");
      await pressCard(page, covered.n);
      await shows("Lbl2", "取れません。");  // or the wait fails
      expected = Math.max(0, expected - 2);  // shown with the next verdict's score
      // The verdict is where a screen reader hears it as it changes, with what it cost.
      assert.equal(await page.locator("#news").getAttribute("aria-live"), "polite");
      assert.match(await page.locator("#news").textContent(), /取れません。/);

      // A right click gives the attempt back; so does a long press with a finger.
      for (const giveBack of ["right click", "long press"]) {
        const card = (await shownCards(page)).find((c) => c.free);
        await pressCard(page, card.n);
        await taken(card.n);  // the picked card leaves the board
        const corner = await boardCorner();
        if (giveBack === "right click") {
          await page.mouse.click(corner.x, corner.y, { button: "right" });
        } else {
          const touch = corner;
          await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [touch] });
          await page.waitForTimeout(700);
          await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        }
        await page.locator(`#Pic2-${card.n}`).waitFor({ state: "visible" });
        expected = Math.max(0, expected - 2);
      }
    }
  }
  // The stage is cleared: the commentary, then the start button offers stage 2.
  await page.locator("#commentary").waitFor({ state: "visible" });
  await page.locator("#commentary .ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
  assert.match(await text(page, "Cmd1"), /2/);
  // The bonuses are as the page shows them, and the score adds them up.
  const bonus = (await text(page, "Lbl5")).match(/ドラ:\s*(\d+)点 時間:\s*(\d+)点/);
  assert.ok(bonus, "the stage bonus is shown");
  assert.equal(await score(page), expected + Number(bonus[1]) + Number(bonus[2]));
});

let exported;

test("a game ended and ranked, its records kept across a reload, exported and imported", async () => {
  // Quit mid-stage: the commentary (closed with Esc carries on), the name box, the record table.
  await startStage();
  const finalScore = await score(page);
  await page.locator("#Cmd2").click();
  await page.locator("#commentary").waitFor({ state: "visible" });
  await page.keyboard.press("Escape");
  await page.locator("#input").waitFor({ state: "visible" });
  await page.locator("#input-text").fill("ブラウザ");
  await page.locator('#input button[value="ok"]').click();
  await page.locator("#records").waitFor({ state: "visible" });
  assert.match(await page.locator("#records .table").textContent(), /ブラウザ/);
  await page.locator("#records .ok").click();

  await page.reload();
  await page.locator("#splash-ok").click();
  await page.keyboard.press("Alt+S");  // the record table from its menu entry
  await page.locator("#records").waitFor({ state: "visible" });
  const table = await page.locator("#records .table").textContent();
  assert.match(table, /ブラウザ/);
  assert.match(table, new RegExp(String(finalScore)));
  await page.locator("#records .ok").click();

  // Export: both files, which the desktop's reader reads and its writer makes again byte for byte.
  const folder = mkdtempSync(join(tmpdir(), "nemoka-export-"));
  exported = {};
  await page.locator("#mnuRecords").click();
  await page.locator("#mnuExport").click();
  for (const [id, name] of [["export-best", "nemoka.log"], ["export-plays", "Kiroku.log"]]) {
    const download = page.waitForEvent("download");
    await page.locator(`#${id}`).click();
    const file = join(folder, name);
    await (await download).saveAs(file);
    exported[name] = readFileSync(file);
  }
  await page.locator("#transfer .ok").click();
  const rewritten = mkdtempSync(join(tmpdir(), "nemoka-native-"));
  execFileSync(join(nativeBin, "record_files_rewrite"), [folder, rewritten]);
  for (const name of ["nemoka.log", "Kiroku.log"])
    assert.deepEqual(readFileSync(join(rewritten, name)), exported[name], `${name} as the desktop writes it`);
  assert.ok(exported["nemoka.log"].includes(Buffer.from([0x83, 0x75])), "the name in CP932 (ブ is 83 75)");

  // A bad import is refused and replaces nothing; a good one is taken.
  const bad = join(folder, "nemoka.log.txt");
  writeFileSync(bad, "これは記録ではありません\n");
  await page.locator("#import-files").setInputFiles([join(folder, "Kiroku.log"), bad]);
  await page.locator("#message").waitFor({ state: "visible" });
  assert.match(await page.locator("#message .text").textContent(), /nemoka\.log\.txt: 記録ファイルではありません/);
  await page.locator("#message button").click();
  // Another play count, still a well-formed file.
  const good = join(folder, "Kiroku.log");
  writeFileSync(good, Buffer.concat([Buffer.from("7777"), exported["Kiroku.log"].subarray(exported["Kiroku.log"].indexOf(13))]));
  await page.locator("#import-files").setInputFiles([good]);
  await page.locator("#message").waitFor({ state: "visible" });
  assert.equal(await page.locator("#message .text").textContent(), "記録を読み込みました。");
  await page.locator("#message button").click();
  const stored = await page.evaluate(() => localStorage.getItem("nemoka/Kiroku.log"));
  assert.ok(stored.startsWith("7777\r\n"), "the imported play count is kept");
  assert.match(await page.evaluate(() => localStorage.getItem("nemoka/nemoka.log")), /ブラウザ/, "the refused import replaced nothing");
});

test("a second tab is refused; after the first visit the game starts without a network", async () => {
  const second = await browser.context.newPage();
  await second.goto(site.url);
  await second.locator("#message").waitFor({ state: "visible" });
  assert.equal(await second.locator("#message .text").textContent(), "ネモカⅢは起動してます。");
  assert.equal(await second.locator("#window").isHidden(), true);
  await second.close();

  await page.evaluate(() => navigator.serviceWorker.ready);
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.locator("#splash-ok").click();
    await page.locator("#Cmd1").waitFor({ state: "visible" });
    assert.equal(await text(page, "Cmd1"), "第 1面 開始");
  } finally {
    await browser.context.setOffline(false);
  }
});

test("the keyboard plays as on the desktop: arrows move over the cards, Enter picks, Backspace gives back", async () => {
  await page.goto(site.url);
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
  await page.locator("#Cmd1").focus();
  await page.keyboard.press("Enter");
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  // The dealt board holds the focus, its cursor on a card of the upper layer.
  const focused = () => page.evaluate(() => {
    const el = document.activeElement;
    return (el?.closest(".card") ?? (el?.id === "Pic1" ? el.querySelector(".card.cursor") : null))?.dataset.n ?? null;
  });
  const start = await focused();
  assert.notEqual(start, null);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowLeft");
  const moved = await focused();
  assert.notEqual(moved, start);
  const free = (await shownCards(page)).find((c) => String(c.n) === moved).free;
  await page.keyboard.press("Enter");
  if (free) {
    await taken(moved);
    await page.keyboard.press("Backspace");
    await page.locator(`#Pic2-${moved}`).waitFor({ state: "visible" });
  } else {
    await shows("Lbl2", "取れません。");  // or the wait fails
  }
  // The summary key: what a sighted player sees at a glance, said on demand.
  await page.keyboard.press("s");
  await page.waitForTimeout(100);
  assert.match(await page.locator("#news").textContent(), /得点/);
});

test("the clock counts on while the quit question waits for the player", async () => {
  const width = async () => (await page.locator("#Shape2").boundingBox()).width;
  const secondWidth = (await page.locator("#Shape1").boundingBox()).width / 239;
  const before = await width();
  await page.keyboard.press("Alt+G");
  await page.locator("#mnuEnd").click();
  await page.locator("#question").waitFor({ state: "visible" });
  await page.waitForTimeout(3500);
  await page.locator('#question button[value="no"]').click();
  await page.waitForTimeout(300);
  assert.ok(before - (await width()) >= 2.5 * secondWidth, "three seconds went while the question was open");
  assert.equal(await page.locator("#question").isHidden(), true);
});

test("no console error and no page error during the whole run", () => {
  assert.deepEqual(browser.problems, []);
});
