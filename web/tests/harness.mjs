// What the browser tests share: the site served on loopback, Debian's Chromium driven over
// the DevTools protocol, every console error and page error of the run collected, and the
// moves of a player who reads the page (never the module's state).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

// import.meta.dirname is newer than Debian 12's Node.js 18.
const root = resolve(fileURLToPath(new URL(".", import.meta.url)), "../..");
export const siteDir = process.env.NEMOKA_SITE ?? join(root, "build/web/site");
export const nativeBin = process.env.NEMOKA_NATIVE_BIN ?? join(root, "build/release/bin");

export async function serveSite() {
  const server = spawn("python3", [join(root, "tools/web/serve.py"), "--directory", siteDir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((ok, fail) => {
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) ok(m[0]);
    });
    server.on("exit", (code) => fail(new Error(`the server ended (${code})`)));
  });
  return { url, close: () => server.kill() };
}

// Debian's Chromium, and its switches for a machine with no way out: without the networking
// ones it keeps calling hosts it cannot reach.
export const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";
export const chromiumArgs = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// A headless browser whose windows a test makes itself (a context per screen).
export function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
}

// Collects a page's console errors and page errors into problems, each led by prefix.
export function watchErrors(page, problems, prefix = "") {
  page.on("console", (m) => { if (m.type() === "error") problems.push(`${prefix}console: ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`${prefix}page error: ${e.message}`));
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "nemoka-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1024, height: 768 },
    hasTouch: true,
    acceptDownloads: true,
    locale: "ja-JP",
    args: chromiumArgs,
  });
  const problems = [];
  const watch = (page) => watchErrors(page, problems);
  context.on("page", watch);
  for (const page of context.pages()) watch(page);
  return {
    context,
    problems,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the game and dismisses the splash with a click, as a player does.
export async function openGame(page, url) {
  await page.goto(url);
  await page.locator("#splash-ok").click();
  await page.locator("#Cmd1").waitFor({ state: "visible" });
}

export const text = (page, id) => page.locator(`#${id}`).textContent();

export async function score(page) {
  const caption = await text(page, "Lbl1");
  const m = caption.match(/現在の得点[＝\s]*(-?\d+)点/);
  return m ? Number(m[1]) : null;
}

// The cards as the page shows them: kanji, whether they can be taken, where they are.
export function shownCards(page) {
  // A card is named "八、2段目、取れる": its kanji, its layer, whether it can be taken.
  return page.$$eval(".card:not([hidden])", (cards) => cards.map((c) => ({
    n: Number(c.dataset.n),
    kanji: c.getAttribute("aria-label").split("、")[0],
    free: c.getAttribute("aria-label").endsWith("取れる"),
  })));
}

// A point on card n that a press reaches: not under a card above it nor under the balloons.
export async function pointOn(page, n) {
  for (let tries = 0; tries < 200; ++tries) {
    const point = await page.evaluate((n) => {
      const card = document.getElementById(`Pic2-${n}`);
      const r = card.getBoundingClientRect();
      const sprite = document.querySelector("#Pic1 > .sprite").getBoundingClientRect();
      let best = null;
      for (let i = 1; i < 8; ++i)
        for (let j = 1; j < 8; ++j) {
          const x = r.left + (r.width * i) / 8, y = r.top + (r.height * j) / 8;
          if (document.elementFromPoint(x, y)?.closest(".card") !== card) continue;
          const away = Math.max(sprite.left - x, x - sprite.right, sprite.top - y, y - sprite.bottom);
          if (away > 4 && (!best || away > best.away)) best = { x, y, away };
        }
      return best;
    }, n);
    if (point) return point;
    await page.waitForTimeout(100);  // the balloons move on (a few pixels a tick)
  }
  throw new Error(`card ${n} cannot be reached`);
}

export async function pressCard(page, n, button = "left") {
  const p = await pointOn(page, n);
  await page.mouse.click(p.x, p.y, { button });
}

// The stage's idioms as the preview lists them.
export function idiomsOf(caption) {
  return caption.split(/\s+/).filter((w) => [...w].length === 4);
}

export { root };
