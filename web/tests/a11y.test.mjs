// What a screen reader is given in the browser: the board as a toolbar of cards each named
// whole, the cursor that is the focus, the keys that reach the game there, the dialogs that say
// themselves as they open and keep the focus, and the news held while they are open.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serveSite, launch, openGame, text, score, shownCards, idiomsOf } from "./harness.mjs";

let site, browser, page, cdp;

before(async () => {
  site = await serveSite();
  browser = await launch();
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  cdp = await browser.context.newCDPSession(page);
});

after(async () => {
  await browser?.close();
  site?.close();
});

const CARD_NAME = /^.、[12]段目、(取れる|下になっている)$/u;

const focused = () => page.evaluate(() => {
  const el = document.activeElement;
  return { id: el?.id ?? "", name: el?.getAttribute("aria-label") ?? "", dialog: el?.closest("dialog")?.id ?? "" };
});

const news = () => page.locator("#news").textContent();

// The card under the cursor: the only card Tab reaches.
async function cursorCard() {
  const found = await page.$$eval(".card[tabindex='0']", (cs) => cs.map((c) => ({ id: c.id, name: c.getAttribute("aria-label") })));
  assert.equal(found.length, 1);
  return found[0];
}

async function newsHas(part) {
  await page.waitForFunction((part) => document.getElementById("news").textContent.includes(part), part,
                             { timeout: 10000 });
}

// A screen reader moves the focus onto a card of its own accord; Enter then picks that card.
async function pickByKeyboard(n) {
  await page.locator(`#Pic2-${n}`).focus();
  await page.keyboard.press("Enter");
  await page.locator(`#Pic2-${n}`).waitFor({ state: "hidden", timeout: 10000 });
}

let idioms = [];

test("the board is a toolbar of cards named by kanji, layer and freedom; the deal says where the cursor is", async () => {
  await openGame(page, site.url);
  assert.equal(await page.locator("html").getAttribute("lang"), "ja");
  assert.equal(await page.locator("html").getAttribute("translate"), "no");

  await page.locator("#Cmd1").click();
  idioms = idiomsOf(await text(page, "Lbl3"));
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  await newsHas("開始");

  // The keys belong to the board once dealt: its cursor's card has the focus, the only card Tab
  // reaches; a screen reader reads it as the focus, so the deal's news does not name it again.
  const cursor = await cursorCard();
  assert.equal((await focused()).id, cursor.id);
  assert.match(cursor.name, CARD_NAME);
  const said = await news();
  assert.match(said, /^第 ?1面 開始。/);
  assert.ok(!said.includes("カーソルは"), said);

  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const board = nodes.find((n) => n.role?.value === "toolbar");
  assert.equal(board?.name?.value, "盤");
  assert.match(board.description?.value ?? "", /矢印キー.*Enter.*Backspace/);
  const cards = nodes.filter((n) => n.role?.value === "button" && CARD_NAME.test(n.name?.value ?? ""));
  assert.equal(cards.length, 40);
  assert.ok(cards.every((n) => !n.description?.value), "a card says everything in its name");
});

test("Enter picks the card with the focus, whoever moved it; Backspace gives back; S sums up", async () => {
  // An idiom taken by the keyboard alone: each kanji's free card focused, then Enter.
  let taken = null;
  for (const idiom of idioms) {
    const picked = [];
    for (const kanji of idiom) {
      const card = (await shownCards(page)).filter((c) => c.kanji === kanji && c.free).sort((a, b) => b.n - a.n)[0];
      if (!card) break;
      await pickByKeyboard(card.n);
      picked.push(card.n);
    }
    if (picked.length === 4) {
      taken = idiom;
      break;
    }
    if (picked.length) {
      await page.keyboard.press("Backspace");
      for (const n of picked) await page.locator(`#Pic2-${n}`).waitFor({ state: "visible", timeout: 10000 });
    }
  }
  assert.ok(taken, `an idiom can be taken among ${idioms}`);
  await newsHas(`正　　解　！！ ${taken} ＋10点`);
  assert.equal(await score(page), 10);

  // A pick given back costs two points, and is said with them.
  const card = (await shownCards(page)).find((c) => c.free);
  await pickByKeyboard(card.n);
  // The focus stays on the board when its card is taken; the pick's news names where the cursor went.
  assert.equal((await focused()).id, "Pic1");
  await newsHas(`カーソルは ${(await cursorCard()).name}`);
  await page.keyboard.press("Backspace");
  await page.locator(`#Pic2-${card.n}`).waitFor({ state: "visible", timeout: 10000 });
  await newsHas("やり直しです。!! －2点");

  // An arrow moves the cursor on, and the focus with it to its card.
  const before = (await cursorCard()).id;
  for (const key of ["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"]) {
    await page.keyboard.press(key);
    if ((await focused()).id !== before && (await focused()).id !== "Pic1") break;
  }
  const moved = await focused();
  assert.notEqual(moved.id, before);
  assert.equal((await cursorCard()).id, moved.id);

  await page.keyboard.press("s");
  await newsHas("現在の得点＝ 8点");
});

// What the dialog says a moment after it opens, through its own live region.
async function spokenBy(id) {
  const region = page.locator(`#${id} > .spoken`);
  await page.waitForFunction((id) => document.querySelector(`#${id} > .spoken`)?.textContent, id, { timeout: 5000 });
  assert.equal(await region.getAttribute("aria-live"), "polite");
  return region.textContent();
}

async function tabStaysIn(id, presses = 4) {
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press(i % 2 ? "Shift+Tab" : "Tab");
    assert.equal((await focused()).dialog, id, `Tab ${i + 1} stays in #${id}`);
  }
}

test("the quit's windows say their title and text, keep the focus, and the news waits for them", async () => {
  await page.locator("#Cmd2").click();
  const commentary = page.locator("#commentary");
  await commentary.waitFor({ state: "visible" });
  const title = await commentary.locator(".title").textContent();
  const remark = await commentary.locator(".remark").textContent();
  assert.ok(remark.length > 0);
  // After a quit its button ends the game at once: the button says so, and so does the opening.
  const buttonHelp = await commentary.locator(".ok").getAttribute("aria-description");
  assert.match(buttonHelp, /ネモカⅢを終了します.*Esc/);
  assert.equal(await spokenBy("commentary"), `${title}　${remark}　${buttonHelp}`);
  // Named by its title and described by the remark.
  const labelledBy = await commentary.getAttribute("aria-labelledby");
  assert.equal(await page.locator(`#${labelledBy}`).textContent(), title);
  assert.equal(await page.locator(`#${await commentary.getAttribute("aria-describedby")}`).textContent(), remark);
  await tabStaysIn("commentary");
  // The quit's news is held while the windows are open.
  assert.ok(!(await news()).includes("中途終了です。"));

  await page.keyboard.press("Escape");
  await page.locator("#input").waitFor({ state: "visible" });
  const prompt = await page.locator("#input .prompt").textContent();
  assert.ok((await spokenBy("input")).includes(prompt));
  await tabStaysIn("input");
  await page.locator("#input-text").focus();
  await page.keyboard.type("読み上げ");
  await page.keyboard.press("Enter");

  await page.locator("#records").waitFor({ state: "visible" });
  const table = await spokenBy("records");
  assert.ok(table.startsWith(await page.locator("#records .title").textContent()));
  assert.match(table, /読み上げ/);
  await tabStaysIn("records");
  assert.ok(!(await news()).includes("中途終了です。"));
  await page.keyboard.press("Escape");
  await page.locator("#records").waitFor({ state: "hidden" });

  // Said once the last window has closed.
  await newsHas("中途終了です。");
  assert.match(await news(), /以上取れなかった熟語.*新規スタート/);
});

test("the help says itself, Esc closes it and the focus goes back where it was", async () => {
  await page.locator("#Cmd1").focus();
  await page.keyboard.press("Alt+H");
  await page.locator("#help").waitFor({ state: "visible" });
  assert.equal(await spokenBy("help"), "ヘルプ");
  await tabStaysIn("help");
  await page.keyboard.press("Escape");
  await page.locator("#help").waitFor({ state: "hidden" });
  assert.equal((await focused()).id, "Cmd1");
});
