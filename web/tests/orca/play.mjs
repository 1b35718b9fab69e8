// Stage 1 played in Chromium with the keyboard alone while Orca listens, in Orca's default mode
// (never Orca+A): each key goes through the X server, as a player's does, so that Orca sees it
// first. What Orca says is read from its debug log. Run by run.sh.
// Usage: node play.mjs <Orca's log> <work folder>
import { execFileSync, spawn } from "node:child_process";
import { readFileSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serveSite, idiomsOf } from "../harness.mjs";

const [logPath, work] = process.argv.slice(2);
const CARD_SAID = /^(.)、([12])段目、(取れる|下になっている)/u;

function fail(message) {
  throw new Error(message);
}

// What Orca has said (SPEECH OUTPUT) and shown for the live regions (BRAILLE LINE), in order.
class Heard {
  constructor(path) {
    this.path = path;
    this.lines = [];
  }
  read() {
    const found = [];
    for (const line of readFileSync(this.path, "utf8").split("\n")) {
      const m = line.match(/(?:SPEECH OUTPUT|BRAILLE LINE):\s+'(.*)'(?: voice=\S+)? ?(?:\{[^{}]*\})?\s*$/);
      if (m) found.push(m[1].trim());
    }
    this.lines = found;
  }
  mark() {
    this.read();
    return this.lines.length;
  }
  async wait(what, test, since, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      this.read();
      for (let i = since; i < this.lines.length; ++i) if (test(this.lines[i])) return this.lines[i];
      if (Date.now() > end) fail(`Orca did not say ${what} within ${seconds} s; last: ${JSON.stringify(this.lines.slice(-8))}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
}

const heard = new Heard(logPath);
const key = (name) => execFileSync("xdotool", ["key", "--delay", "40", name]);
const type = (text) => execFileSync("xdotool", ["type", "--delay", "60", text]);

const site = await serveSite();
const profile = join(work, "profile");
mkdirSync(profile, { recursive: true });
// Started by hand with the page on its command line, so that the page has the keyboard (not the
// address bar); the driver connects to it over the DevTools protocol.
const browserProcess = spawn("/usr/bin/chromium", [
  `--user-data-dir=${profile}`, "--remote-debugging-port=0", "--force-renderer-accessibility", "--no-first-run",
  "--disable-gpu", "--disable-quic", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--window-position=0,0", "--window-size=1280,1000", "--lang=ja", site.url,
], { env: { ...process.env, NO_AT_BRIDGE: "0", GTK_MODULES: "gail:atk-bridge" }, stdio: ["ignore", "ignore", "pipe"] });
const endpoint = await new Promise((ok, no) => {
  let err = "";
  browserProcess.stderr.on("data", (d) => {
    err += d;
    const m = err.match(/DevTools listening on (ws:\S+)/);
    if (m) ok(m[1]);
  });
  browserProcess.on("exit", (code) => no(new Error(`Chromium ended (${code}): ${err.slice(-2000)}`)));
});
const browser = await chromium.connectOverCDP(endpoint);
const context = browser.contexts()[0];
const problems = [];
try {
  // Opened from the command line, the page has the keyboard (not the address bar).
  let page = context.pages().find((p) => p.url().startsWith(site.url));
  if (!page) page = await context.waitForEvent("page", { predicate: (p) => p.url().startsWith(site.url), timeout: 20000 });
  page.on("pageerror", (e) => problems.push(e.message));
  // No window manager here: the window is given the keyboard as one would give it.
  const win = execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--class", "chromium"]).toString().split("\n")[0];
  execFileSync("xdotool", ["windowfocus", "--sync", win]);

  // What has the focus; on the board, the card under its cursor.
  const focused = () => page.evaluate(() => {
    let el = document.activeElement;
    if (el?.id === "Pic1") el = el.querySelector(".card.cursor") ?? el;
    const r = el?.getBoundingClientRect();
    return { id: el?.id ?? "", name: el?.getAttribute("aria-label") ?? el?.textContent ?? "", x: r?.x, y: r?.y };
  });
  const until = async (what, test, seconds = 20) => {
    const end = Date.now() + seconds * 1000;
    while (!(await test())) {
      if (Date.now() > end) fail(`${what} did not come within ${seconds} s`);
      await page.waitForTimeout(50);
    }
  };

  // The splash, answered with Enter once Orca has read it.
  await heard.wait("the splash", (t) => t.includes("Ver.1.3.4"), 0, 30);
  await until("the splash's focus", async () => (await focused()).id === "splash-ok");
  key("Return");
  await page.locator("#Cmd1").waitFor({ state: "visible" });

  // Tab to the start button, heard, then Enter.
  for (let i = 0; i < 12 && (await focused()).id !== "Cmd1"; ++i) key("Tab");
  if ((await focused()).id !== "Cmd1") fail("Tab does not reach the start button");
  let since = heard.mark();
  key("Return");
  const preview = await heard.wait("the preview", (t) => t.includes("< 今回出るネモカ"), since);
  const idioms = idiomsOf(await page.locator("#Lbl3").textContent());
  for (const idiom of idioms) if (!preview.includes(idiom)) fail(`the preview did not say ${idiom}: ${preview}`);

  // The deal: the line, and the card the cursor starts on, read once as the focus.
  await heard.wait("the deal", (t) => t.includes("第 1面 開始。持ち時間"), since, 25);
  const start = (await focused()).name.split("、")[0];
  await heard.wait(`the first card ${start}`, (t) => t.startsWith(`${start}、`) && CARD_SAID.test(t), since);

  const cards = () => page.$$eval(".card:not([hidden])", (cs) => cs.map((c) => {
    const r = c.getBoundingClientRect();
    const [kanji, , freedom] = c.getAttribute("aria-label").split("、");
    return { id: c.id, kanji, free: freedom === "取れる", x: r.x, y: r.y, n: Number(c.dataset.n) };
  }));
  let landed = 0;
  // Arrows toward the target, each card landed on heard by its kanji.
  async function goTo(target) {
    for (let i = 0; i < 40; ++i) {
      const here = await focused();
      if (here.id === target.id) return;
      const dx = target.x - here.x, dy = target.y - here.y;
      const arrow = Math.abs(dy) > 1 ? (dy < 0 ? "Up" : "Down") : dx < 0 ? "Left" : "Right";
      const mark = heard.mark();
      key(arrow);
      await until("the cursor's move", async () => (await focused()).id !== here.id, 5);
      const now = await focused();
      const kanji = now.name.split("、")[0];
      await heard.wait(`the card ${kanji}`, (t) => t.startsWith(`${kanji}、`) && CARD_SAID.test(t), mark);
      landed += 1;
    }
    fail(`the cursor did not reach ${target.kanji}`);
  }
  async function pick(target) {
    await goTo(target);
    const mark = heard.mark();
    key("Return");
    return mark;
  }

  // A refused card.
  const covered = (await cards()).find((c) => !c.free);
  if (!covered) fail("no covered card");
  since = await pick(covered);
  await heard.wait("the refusal", (t) => t.includes("取れません。"), since);

  // Idioms taken one by one, the first with a give-back and the summary after it.
  const planFor = (idiom, shown) => {
    const spare = [...shown], chosen = [];
    for (const k of idiom) {
      const c = spare.filter((s) => s.kanji === k && s.free).sort((a, b) => b.n - a.n)[0];
      if (!c) return null;
      chosen.push(c);
      spare.splice(spare.indexOf(c), 1);
    }
    return chosen;
  };
  let left = [...idioms];
  let gaveBack = false;
  let score = 0;
  while (left.length) {
    const shown = await cards();
    const idiom = left.find((i) => planFor(i, shown));
    if (!idiom) fail(`stuck with ${left}`);
    for (const [i, card] of planFor(idiom, shown).entries()) {
      since = await pick(card);
      await page.locator(`#${card.id}`).waitFor({ state: "hidden", timeout: 10000 });
      if (i < 3) await heard.wait(`the pick of ${idiom.slice(0, i + 1)}`, (t) => t.startsWith(idiom.slice(0, i + 1)), since);
    }
    left = left.filter((i) => i !== idiom);
    score = Math.max(0, score) + 10;
    if (!left.length) break;
    await heard.wait(`the verdict on ${idiom}`, (t) => t.includes(`正　　解　！！ ${idiom} ＋10点`), since);
    if (!gaveBack) {
      gaveBack = true;
      const one = (await cards()).find((c) => c.free && !left.some((i) => i.includes(c.kanji)));
      if (one) {
        await pick(one);
        await page.locator(`#${one.id}`).waitFor({ state: "hidden", timeout: 10000 });
        since = heard.mark();
        key("BackSpace");
        await heard.wait("the give-back", (t) => t.includes("やり直しです。!! －2点"), since);
        score -= 2;
        since = heard.mark();
        key("s");
        await heard.wait("the summary", (t) => t.includes(`現在の得点＝ ${score}点`), since);
      }
    }
  }
  // The clear: the commentary's remark is heard.
  await page.locator("#commentary").waitFor({ state: "visible", timeout: 10000 });
  await heard.wait("the commentary's remark", (t) => t.includes("1面クリア！"), since, 15);
  since = heard.mark();
  key("Return");
  await heard.wait("the clear", (t) => t.includes("第 1面クリア"), since, 15);

  // Stage 2 started and quit: the commentary closed by Esc, a name, the record table.
  await until("the start button", async () => (await page.locator("#Cmd1").isVisible()));
  for (let i = 0; i < 12 && (await focused()).id !== "Cmd1"; ++i) key("Tab");
  key("Return");
  await heard.wait("stage 2's deal", (t) => t.includes("第 2面 開始。持ち時間"), heard.mark() - 1, 30);
  for (let i = 0; i < 12 && (await focused()).id !== "Cmd2"; ++i) key("Tab");
  if ((await focused()).id !== "Cmd2") fail("Tab does not reach the quit button");
  since = heard.mark();
  key("Return");
  await heard.wait("the quit's remark", (t) => t.includes("中途終了です。"), since, 15);
  key("Escape");
  await page.locator("#input").waitFor({ state: "visible" });
  await heard.wait("the name box", (t) => t.includes("名前"), since, 15);
  type("orca");
  key("Return");
  await page.locator("#records").waitFor({ state: "visible" });
  await heard.wait("the record table", (t) => t.includes("orca"), since, 15);
  key("Escape");
  await heard.wait("the quit's news", (t) => t.includes("中途終了です。") && t.includes("新規スタート"), since, 15);
  if (problems.length) fail(`page errors: ${problems}`);
  console.log(`orca in chromium: ok (the preview's ${idioms.length} idioms, ${landed} cards landed on and heard, ` +
              "the refusal, every verdict, the give-back, the summary, the clear's remark, the quit and the record table)");
} finally {
  await browser.close().catch(() => {});
  browserProcess.kill();
  site.close();
}
