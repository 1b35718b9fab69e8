// The menu bar as a screen reader meets it: captions spaced out for the eye are named without
// their blanks, a menu opened with Alt and its letter is a named menu of named entries, and
// the practice choice is a checkable entry whose tick is not part of its name.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serveSite, launch, openGame } from "./harness.mjs";

let site, browser, page;

before(async () => {
  site = await serveSite();
  browser = await launch();
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await openGame(page, site.url);
});

after(async () => {
  await browser?.close();
  site?.close();
});

test("the bar's entries are named as said, in the design's order with the notebook and the page's own", async () => {
  const bar = page.getByRole("menubar");
  const names = await bar.locator(":scope > [role='menuitem']").evaluateAll((els) =>
    els.filter((el) => !el.hidden).map((el) => el.getAttribute("aria-label")));
  assert.deepEqual(names, ["ゲーム G", "成績一覧 S", "熟語の意味 J", "熟語帳 N", "ヘルプ H", "バージョン情報 V", "記録 K"]);
  // The accessible name a tool computes is that name.
  for (const name of names) await page.getByRole("menuitem", { name, exact: true }).waitFor();
});

test("Alt+G opens ゲーム as a named menu of its entries, the practice choice a checkbox", async () => {
  await page.locator("#Pic1").focus();
  await page.keyboard.press("Alt+G");
  const menu = page.getByRole("menu", { name: "ゲーム G", exact: true });
  await menu.waitFor();
  const entries = await menu.locator(".entry:not([hidden])").evaluateAll((els) =>
    els.map((el) => [el.getAttribute("role"), el.getAttribute("aria-label")]));
  assert.deepEqual(entries, [
    ["menuitem", "初級 F"], ["menuitem", "中級 M"], ["menuitem", "上級 U"], ["menuitem", "ゲームスタート S"],
    ["menuitemcheckbox", "苦手な熟語を多めに出す P"], ["menuitem", "やめる"],
  ]);
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "初級 F");

  await menu.getByRole("menuitemcheckbox", { name: "苦手な熟語を多めに出す P", exact: true, checked: false }).waitFor();

  // Chosen by its letter, the choice is ticked for the eye and checked for a tool; its name stays.
  await page.keyboard.press("p");
  const practice = page.locator("#mnuPractice");
  assert.equal(await practice.getAttribute("aria-checked"), "true");
  assert.equal(await practice.getAttribute("aria-label"), "苦手な熟語を多めに出す P");
  assert.match(await practice.textContent(), /^✓ 苦手な熟語を多めに出す/);
  await page.keyboard.press("Alt+G");
  await page.keyboard.press("p");
  assert.equal(await practice.getAttribute("aria-checked"), "false");
  assert.doesNotMatch(await practice.textContent(), /✓/);
});

test("the naming rule keeps a shown \"&\" and a blank beside Latin letters", async () => {
  const said = await page.evaluate(async () => {
    const { spokenCaption } = await import(new URL("menu_bar.js", document.querySelector("script[type=module]").src).href);
    return ["R&&D\tノート", "  ", "&", "初　級 &F"].map(spokenCaption);
  });
  assert.deepEqual(said, ["R&D ノート", "", "", "初級 F"]);
});
