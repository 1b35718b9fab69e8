#!/usr/bin/env node
// Benchmarks of the browser build in Debian's Chromium (headless), each against its goal:
//   first-frame  the splash drawn within 300 ms of navigating to the local server, empty cache
//   weight       everything the first game loads, at most 2 MB; and the first visit with the
//                offline copy the service worker makes (then a reload with the network off)
//   cpu          Chromium's processes while a stage is played, over 20 s, within 1.2 × the
//                browser's floor for the same screen work (bench/web/pages/floor.html), with
//                an idle page beside it; all in the same run, on a laptop's window, an iPad and
//                a phone (each emulated: size, pixel ratio, touch)
// Not a test: it prints figures. The desktop's are bench/startup.sh's.
//
// Usage: node bench/web/bench.js [first-frame|weight|cpu|all] [--runs N] [--seconds S]
//          [--site DIR (default build/web/site)] [--stub (the bench's stand-in page)] [--list]
import { join } from 'node:path';
import { rm } from 'node:fs/promises';
import { parseArgs } from 'node:util';
import { selectors, startStage } from './page.js';
import {
  cpuPercent, floorPages, fmt, launch, median, rootDir, serve, siteCopy, sleep, treeCpu,
} from './lib.js';

const { values: opts, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    runs: { type: 'string' },
    seconds: { type: 'string', default: '20' },
    settle: { type: 'string', default: '6' },
    site: { type: 'string', default: join(rootDir, 'build', 'web', 'site') },
    stub: { type: 'boolean', default: false },
    list: { type: 'boolean', default: false },
  },
});
const what = positionals[0] ?? 'all';
if (!['first-frame', 'weight', 'cpu', 'all'].includes(what)) {
  console.error(`unknown benchmark ${what}: first-frame, weight, cpu or all`);
  process.exit(2);
}

// Runs in the page from its first byte. Every element of the splash is marked for the browser's
// element timing as it is inserted (before its first paint), so that the browser reports when
// each picture and each text of the splash is presented on screen; text waiting for its face is
// reported when it is drawn in it. The splash is drawn when the last of them is. Also: when the
// splash became visible in the page, and the first contentful paint.
function splashProbe(splashSelector) {
  const probe = { shown: null, settled: false, painted: [], fcp: null };
  window.__splashProbe = probe;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (entry.name === 'first-contentful-paint') probe.fcp = entry.startTime;
  }).observe({ type: 'paint', buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.identifier === 'bench-splash') probe.painted.push(entry.renderTime || entry.loadTime);
    }
  }).observe({ type: 'element', buffered: true });
  const mark = (node) => {
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    const inside = node.closest(splashSelector) ? [node] : [];
    for (const element of [...inside, ...node.querySelectorAll(`${splashSelector}, ${splashSelector} *`)]) {
      element.setAttribute('elementtiming', 'bench-splash');
    }
  };
  const visible = () => {
    const splash = document.querySelector(splashSelector);
    return splash && splash.getClientRects().length > 0 && getComputedStyle(splash).visibility !== 'hidden';
  };
  const check = () => {
    if (probe.shown !== null || !visible()) return;
    probe.shown = performance.now();
    // Asking for its boxes has laid it out, which starts the loads of the faces it uses; once
    // they are in, two frames later everything of it has been presented.
    document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
      setTimeout(() => { probe.settled = true; }, 200);
    })));
  };
  new MutationObserver((records) => {
    for (const record of records) record.addedNodes.forEach(mark);
    check();
  }).observe(document, { subtree: true, childList: true, attributes: true });
  document.addEventListener('DOMContentLoaded', check);
}

async function firstFrame(site, runs) {
  const drawn = [], shown = [], fcp = [];
  for (let i = 0; i < runs; i++) {
    const chrome = await launch();
    try {
      await chrome.context.addInitScript(splashProbe, selectors.splash);
      await chrome.page.goto(site.url, { waitUntil: 'commit' });
      await chrome.page.waitForFunction(() => window.__splashProbe?.settled, null, { timeout: 15000 });
      const probe = await chrome.page.evaluate(() => window.__splashProbe);
      if (!probe.painted.length) throw new Error(`the browser reported no paint of ${selectors.splash}'s contents`);
      drawn.push(Math.max(...probe.painted));
      shown.push(probe.shown);
      if (probe.fcp !== null) fcp.push(probe.fcp);
    } finally {
      await chrome.close();
    }
  }
  await site.answers();
  const m = median(drawn);
  console.log(`first frame (${runs} runs, fresh profile each, median): splash drawn ${fmt(m)} ms ` +
    `(min ${fmt(Math.min(...drawn))}, max ${fmt(Math.max(...drawn))}; goal <= 300) ${m <= 300 ? 'ok' : 'OVER'}`);
  console.log(`  each run: ${drawn.map((v) => fmt(v, 0)).join(', ')} ms; splash in the page ${fmt(median(shown))} ms; ` +
    `first contentful paint ${fcp.length ? fmt(median(fcp)) : '—'} ms`);
}

function kind(path) {
  if (path.endsWith('/')) return 'HTML';
  if (path.endsWith('.txt') && !path.startsWith('/data/')) return 'other';
  const ext = path.split('?')[0].split('.').pop().toLowerCase();
  return { wasm: 'wasm', js: 'JavaScript', woff2: 'fonts', css: 'CSS', jpg: 'pictures', png: 'pictures',
    svg: 'pictures', wav: 'sounds', txt: 'word files', hlp: 'help', html: 'HTML', webmanifest: 'manifest' }[ext] ?? 'other';
}

function weigh(answers, title) {
  const byKind = new Map();
  let total = 0;
  for (const a of answers) {
    const k = kind(a.path);
    byKind.set(k, (byKind.get(k) ?? 0) + a.bytes);
    total += a.bytes;
  }
  const parts = [...byKind].sort((a, b) => b[1] - a[1]).map(([k, b]) => `${k} ${fmt(b / 1e3, 0)} kB`).join(', ');
  console.log(`${title}: ${fmt(total / 1e6, 3)} MB in ${answers.length} answers (${parts})`);
  if (opts.list) {
    for (const a of [...answers].sort((x, y) => y.bytes - x.bytes)) console.log(`    ${String(a.bytes).padStart(8)}  ${a.status}  ${a.path}`);
  }
  return total;
}

async function weight(site) {
  // The first game: loaded, the splash dismissed, a stage started and played a few seconds;
  // service workers blocked, so that the offline copy's downloads are not counted here.
  let chrome = await launch();
  try {
    await chrome.context.route('**/sw.js', (route) => route.abort());
    await site.answers();
    await chrome.page.goto(site.url);
    await chrome.page.waitForSelector(selectors.splash, { state: 'visible' });
    await startStage(chrome.page);
    await sleep(8000);
    const total = weigh(await site.answers(), 'weight of the first game (no service worker)');
    console.log(`  goal <= 2 MB: ${total <= 2e6 ? 'ok' : 'OVER'}`);
  } finally {
    await chrome.close();
  }

  // The first visit as a player makes it: the page, then the worker's copy of the whole site.
  chrome = await launch();
  try {
    await site.answers();
    await chrome.page.goto(site.url);
    await chrome.page.waitForSelector(selectors.splash, { state: 'visible' });
    await chrome.page.evaluate(async () => {
      if (!navigator.serviceWorker) throw new Error('no service worker support');
      await navigator.serviceWorker.ready;
    });
    await sleep(500);
    weigh(await site.answers(), 'first visit with the offline copy (page and service worker)');
    // With the network cut off, a reload must still show the splash.
    await chrome.context.setOffline(true);
    await chrome.page.reload();
    await chrome.page.waitForSelector(selectors.splash, { state: 'visible', timeout: 10000 });
    const served = await site.answers();
    console.log(`  reload with the network off: the splash shows (${served.length} answers from the server) ok`);
  } finally {
    await chrome.close();
  }
}

// The screens the CPU is measured on: a laptop's browser window (a mouse), an iPad in landscape
// and a phone in landscape (touch: the phone gets the compact arrangement).
const SCREENS = [
  { name: 'laptop window 1366 × 625', width: 1366, height: 625, deviceScaleFactor: 1, touch: false },
  { name: 'iPad landscape 1024 × 704', width: 1024, height: 704, deviceScaleFactor: 2, touch: true },
  { name: 'phone landscape 844 × 390', width: 844, height: 390, deviceScaleFactor: 3, touch: true },
];

// The page drawn as on the screen: its size, pixel ratio and, for a touch screen, touch.
async function emulate(chrome, screen) {
  const cdp = await chrome.context.newCDPSession(chrome.page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor, mobile: screen.touch,
  });
  if (screen.touch) await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

// One page's CPU: a fresh Chromium opens it, lets it settle (the game: its stage starts), then
// its process tree's scheduler time over the window.
async function pageCpu(url, prepare, screen) {
  const chrome = await launch({ width: screen.width, height: screen.height });
  try {
    await emulate(chrome, screen);
    await chrome.page.goto(url);
    if (prepare) await prepare(chrome.page);
    await sleep(Number(opts.settle) * 1000);
    const seconds = Number(opts.seconds);
    const before = await treeCpu(chrome.pid);
    await sleep(seconds * 1000);
    return cpuPercent(before, await treeCpu(chrome.pid), seconds);
  } finally {
    await chrome.close();
  }
}

async function cpu(site, runs) {
  const floorDir = await floorPages(opts.site);
  const floor = await serve(floorDir);
  const results = [];
  try {
    const game = async (page) => {
      await page.waitForSelector(selectors.splash, { state: 'visible' });
      await startStage(page);
    };
    const pages = [
      ['idle', `${floor.url}idle.html`, null],
      ['floor', `${floor.url}floor.html`, null],
      ['game', site.url, game],
    ];
    for (const screen of SCREENS) {
      const figures = { idle: [], floor: [], game: [] };
      for (let i = 0; i < runs; i++) {
        // Each round in another order, so that a slow spell of the machine falls on each in turn.
        const order = pages.map((_, k) => pages[(k + i) % pages.length]);
        for (const [name, url, prepare] of order) {
          const p = await pageCpu(url, prepare, screen);
          figures[name].push(p);
          console.log(`  ${screen.name}, round ${i + 1}: ${name} ${fmt(p, 2)} %`);
        }
      }
      results.push([screen, median(figures.idle), median(figures.floor), median(figures.game)]);
    }
  } finally {
    await floor.stop();
    await rm(floorDir, { recursive: true, force: true });
  }
  console.log(`CPU of all Chromium's processes over ${opts.seconds} s, % of one core (${runs} rounds, median):`);
  for (const [screen, idle, fl, gm] of results) {
    console.log(`  ${screen.name}: game in play ${fmt(gm, 2)}   floor (picture 10/s, text 1/s) ${fmt(fl, 2)}   idle page ${fmt(idle, 2)}`);
    console.log(`    game / floor ${fmt(gm / fl, 2)} (goal <= 1.2) ${gm <= 1.2 * fl ? 'ok' : 'OVER'}`);
  }
  console.log('  the desktop program in play: bench/startup.sh (bench/web/run.sh --desktop prints it beside these)');
}

const dir = await siteCopy(opts.site, { stub: opts.stub });
const site = await serve(dir);
try {
  if (opts.stub) console.log('(the bench\'s stand-in page, not the game)');
  if (what === 'first-frame' || what === 'all') await firstFrame(site, Number(opts.runs ?? 7));
  if (what === 'weight' || what === 'all') await weight(site);
  if (what === 'cpu' || what === 'all') await cpu(site, Number(opts.runs ?? 3));
} finally {
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
