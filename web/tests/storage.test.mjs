// The records in the browser's storage against what a browser may do to it: full, blocked, a
// stored value holding any character. Each fault is told before the splash and play goes on.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serveSite, launch } from "./harness.mjs";

let site;

before(async () => { site = await serveSite(); });
after(() => site?.close());

// A fresh browser (its own storage) with script run in the page before the page's own.
async function pageWith(script, arg) {
  const browser = await launch();
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.addInitScript(script, arg);
  return { browser, page };
}

// Best-games text as the page stores it: twelve rows, row 1's name given.
function bestGames(name) {
  const rows = [",0,,,\"\""];
  rows.push(`1234,5,"中","${name}","2026/12/13"`);
  for (let i = 2; i <= 10; ++i) rows.push(`${100 - i},1,"初","row ${String(i).padEnd(8)}","2026/12/01"`);
  rows.push("77,2,\"中\",\"eleven      \",\"x\"");
  return rows.map((r) => r + "\r\n").join("");
}

async function toldBeforeSplash(page) {
  await page.locator("#message").waitFor({ state: "visible" });
  const told = await page.locator("#message .text").textContent();
  await page.locator("#message button").click();
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
  return told;
}

test("storage full with an unreadable stored record: told before the splash, the record left, play goes on", async () => {
  const damaged = "😀 not a record file\r\n";
  const { browser, page } = await pageWith((text) => {
    localStorage.setItem("nemoka/nemoka.log", text);
    Storage.prototype.setItem = function () { throw new DOMException("full", "QuotaExceededError"); };
  }, damaged);
  try {
    await page.goto(site.url);
    const told = await toldBeforeSplash(page);
    assert.match(told, /nemoka\.log: /);
    assert.match(told, /そのままにしておきます/);
    assert.match(told, /保存できる場所がいっぱいです/);
    assert.equal(await page.evaluate(() => localStorage.getItem("nemoka/nemoka.log")), damaged);
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});

test("storage blocked by the browser: told before the splash, play goes on", async () => {
  const { browser, page } = await pageWith(() => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("blocked", "SecurityError"); },
    });
  });
  try {
    await page.goto(site.url);
    const told = await toldBeforeSplash(page);
    assert.match(told, /記録を保存できません（ブラウザーの設定で保存が止められています）/);
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});

test("a NUL inside a stored value costs no row: the page stores every row again", async () => {
  const { browser, page } = await pageWith((text) => {
    if (!sessionStorage.getItem("stored")) localStorage.setItem("nemoka/nemoka.log", text);
    sessionStorage.setItem("stored", "1");
  }, bestGames("ab\u0000cd       "));
  try {
    await page.goto(site.url);
    await page.locator("#splash-ok").click();
    await page.locator("#Cmd1").waitFor({ state: "visible" });
    // The page stores the records as it is hidden.
    await page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
    const stored = await page.evaluate(() => localStorage.getItem("nemoka/nemoka.log"));
    // The NUL becomes a blank, as in a desktop save; every later row keeps its place.
    assert.equal(stored, bestGames("ab cd       "));
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});

test("an IndexedDB that never answers holds up neither the start nor the end", async () => {
  const { browser, page } = await pageWith(() => {
    IDBFactory.prototype.open = function () { return {}; };  // no event ever comes
  });
  try {
    await page.goto(site.url);
    await page.locator("#splash-ok").click();
    await page.locator("#Cmd3").click();
    await page.locator("#ended").waitFor({ state: "visible", timeout: 15000 });
    // The quick copy still took the records, so nothing is said against the save.
    assert.equal(await page.locator("#ended p").textContent(), "ネモカⅢを終了しました。");
    assert.ok(await page.evaluate(() => localStorage.getItem("nemoka/Kiroku.log")));
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
  }
});

// Chromium started here rather than by the driver, in a process group of its own, so that the
// test can kill it outright as a phone's system kills a hidden browser.
async function startChromium(profile) {
  const proc = spawn(process.env.CHROMIUM ?? "/usr/bin/chromium",
    ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
     "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--remote-debugging-port=0",
     "about:blank"],
    { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const exited = new Promise((ok) => proc.on("exit", ok));
  const endpoint = await new Promise((ok, fail) => {
    let said = "";
    proc.stderr.on("data", (d) => {
      said += d;
      const m = said.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) ok(m[1]);
    });
    proc.on("exit", (code) => fail(new Error(`Chromium ended (${code}): ${said}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] ?? (await context.newPage());
  return { page, kill: async () => { process.kill(-proc.pid, "SIGKILL"); await exited; } };
}

test("a save survives Chromium killed 200 ms after it", async () => {
  const profile = mkdtempSync(join(tmpdir(), "nemoka-killed-"));
  try {
    const first = await startChromium(profile);
    // A count of its own, so the save is told from a first run's empty records.
    await first.page.goto(site.url);
    await first.page.evaluate(() => localStorage.setItem("nemoka/Kiroku.log", "41\r\n"));
    await first.page.reload();
    await first.page.locator("#splash-ok").click();
    await first.page.locator("#Cmd3").click();  // quit: the records are saved
    await first.page.locator("#ended").waitFor({ state: "visible" });
    await new Promise((ok) => setTimeout(ok, 200));
    await first.kill();

    const second = await startChromium(profile);
    try {
      await second.page.goto(site.url);
      await second.page.locator("#splash-ok").click();
      await second.page.locator("#Cmd1").waitFor({ state: "visible" });
      const kept = await second.page.evaluate(() => localStorage.getItem("nemoka/Kiroku.log"));
      assert.ok(kept?.startsWith("41\r\n0\r\n") && kept.split("\r\n").length === 1003, `kept: ${kept?.slice(0, 20)}`);
    } finally {
      await second.kill();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});
