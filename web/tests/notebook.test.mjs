// The notebook (熟語帳) in Chromium: a quit stage's idioms counted as missed, the window with its
// rows, a filter and a chosen idiom's meaning; kept across a reload; carried to the desktop's
// file and back; and the practice choice under ゲーム.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serveSite, launch, openGame, idiomsOf, nativeBin } from "./harness.mjs";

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

// Starts stage 1 and quits it at once: the commentary closed with Esc, the name box answered if
// the score ranks, the record table closed. Returns the stage's idioms.
async function quitFirstStage() {
  await page.locator("#Cmd1").click();
  const idioms = idiomsOf(await page.locator("#Lbl3").textContent());
  await page.locator(".card:not([hidden])").first().waitFor({ timeout: 20000 });
  await page.locator("#Cmd2").click();
  await page.locator("#commentary").waitFor({ state: "visible" });
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => document.querySelector("#input[open], #records[open]"));
  if (await page.locator("#input").isVisible()) await page.locator('#input button[value="ok"]').click();
  await page.locator("#records").waitFor({ state: "visible" });
  await page.locator("#records .ok").click();
  return idioms;
}

async function openNotebook() {
  await page.keyboard.press("Alt+N");
  await page.locator("#notebook").waitFor({ state: "visible" });
}

const rows = () => page.$$eval("#notebook-rows option", (os) => os.map((o) => ({ text: o.textContent, spoken: o.getAttribute("aria-label") })));

async function filterBy(name) {
  await page.locator("#notebook-filter").selectOption({ label: name });
}

test("a quit stage's idioms are missed in the notebook, which filters and shows meanings, and survives a reload", async () => {
  await openGame(page, site.url);
  const idioms = await quitFirstStage();
  assert.equal(idioms.length, 10);

  await openNotebook();
  const all = await rows();
  assert.equal(all.length, 348);
  assert.equal(await page.locator("#notebook .summary").textContent(), "348 語中 0 語を覚えました（一度以上正解）");
  assert.match(all[0].spoken, /^.{4}、/u);

  await filterBy("前回取れなかった");
  const missed = await rows();
  assert.deepEqual(missed.map((r) => [...r.text].slice(2, 6).join("")).sort(), [...idioms].sort());
  for (const r of missed) {
    assert.match(r.text, /^×　/);
    assert.match(r.spoken, /まだ正解なし、出題1回、正解0回、取れず1回/);
  }
  // The first row is chosen: its reading and meaning show; another choice shows its own.
  const first = await page.locator("#notebook .meaning").inputValue();
  assert.match(first, /^（.+）/);
  await page.locator("#notebook-rows").focus();
  await page.keyboard.press("ArrowDown");
  await page.waitForFunction((before) => document.querySelector("#notebook .meaning").value !== before, first);

  await filterBy("まだ出ていない");
  assert.equal((await rows()).length, 338);
  await page.keyboard.press("Escape");
  await page.locator("#notebook").waitFor({ state: "hidden" });

  await page.reload();
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
  await openNotebook();
  await filterBy("苦手");
  assert.equal((await rows()).length, 10);
  await page.locator("#notebook .ok").click();
});

test("the practice choice is off at first, kept, and the notebook travels to the desktop and back", async () => {
  const practice = page.locator("#mnuPractice");
  assert.equal(await practice.getAttribute("aria-checked"), "false");
  await page.locator("#mnuGame").click();
  await practice.click();
  await page.waitForFunction(() => document.getElementById("mnuPractice").getAttribute("aria-checked") === "true");

  // Export: the page's file is what the desktop's reader and writer make of it, byte for byte.
  const folder = mkdtempSync(join(tmpdir(), "nemoka-notebook-"));
  await page.locator("#mnuRecords").click();
  await page.locator("#mnuExport").click();
  const exported = {};
  for (const [id, name] of [["export-best", "nemoka.log"], ["export-plays", "Kiroku.log"], ["export-notebook", "Jukugo.log"]]) {
    const download = page.waitForEvent("download");
    await page.locator(`#${id}`).click();
    await (await download).saveAs(join(folder, name));
    exported[name] = readFileSync(join(folder, name));
  }
  await page.locator("#transfer .ok").click();
  const notebook = exported["Jukugo.log"];
  assert.ok(notebook.subarray(0, 3).equals(Buffer.from("1\r\n")), "the choice comes first");
  assert.equal(notebook.toString("latin1").split("\r\n").filter((l) => l.startsWith('"')).length, 10);
  const rewritten = mkdtempSync(join(tmpdir(), "nemoka-native-"));
  execFileSync(join(nativeBin, "record_files_rewrite"), [folder, rewritten]);
  assert.deepEqual(readFileSync(join(rewritten, "Jukugo.log")), notebook);

  // Import a desktop notebook: the choice off, one idiom found once.
  const line = notebook.subarray(3, notebook.indexOf(10, 3) + 1);  // the first idiom's line
  const fields = line.toString("latin1").split(",");
  fields[2] = "1";  // found
  fields[3] = "0";  // missed
  fields[6] = "0\r\n";
  const desktop = join(folder, "desktop", "Jukugo.log");
  execFileSync("mkdir", ["-p", join(folder, "desktop")]);
  writeFileSync(desktop, Buffer.concat([Buffer.from("0\r\n"), Buffer.from(fields.join(","), "latin1")]));
  await page.locator("#import-files").setInputFiles([desktop]);
  await page.locator("#message").waitFor({ state: "visible" });
  assert.equal(await page.locator("#message .text").textContent(), "記録を読み込みました。");
  await page.locator("#message button").click();

  await page.reload();
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
  assert.equal(await page.locator("#mnuPractice").getAttribute("aria-checked"), "false");
  await openNotebook();
  assert.equal(await page.locator("#notebook .summary").textContent(), "348 語中 1 語を覚えました（一度以上正解）");
  await page.locator("#notebook-sort").selectOption({ label: "しるしの順" });
  assert.match((await rows())[347].text, /^・/);
  assert.match((await rows())[0].text, /^◎/);
});

test("no console error and no page error during the whole run", () => {
  assert.deepEqual(browser.problems, []);
});
