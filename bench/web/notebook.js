#!/usr/bin/env node
// How long the browser build's 熟語帳 dialog takes to open with the 348 idioms of the list, two
// thirds of them met: from the menu entry's press to the next frame drawn, the first opening
// and the median of the later ones, in wall time and in the CPU time of the page's main thread
// (which other programs on a busy machine do not inflate). Goal: under 50 ms. Not a test: it
// prints figures.
//
// Usage: node bench/web/notebook.js [--openings N (default 21)] [--site DIR (default build/web/site)]
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { selectors } from './page.js';
import { fmt, launch, median, rootDir, serve } from './lib.js';

const { values: opts } = parseArgs({
  options: {
    openings: { type: 'string', default: '21' },
    site: { type: 'string', default: join(rootDir, 'build', 'web', 'site') },
  },
});

// A stored notebook as the game keeps it (the file's text): two thirds of the list met.
async function storedNotebook() {
  const list = new TextDecoder('shift_jis').decode(await readFile(join(opts.site, 'data', 'ネモカ.txt')));
  const idioms = list.split(/\r?\n/).map((line) => line.split(',')[0].replace(/"/g, '').trim())
    .filter((idiom) => [...idiom].length === 4);
  const lines = ['0'];
  idioms.forEach((idiom, i) => {
    if (i % 3 === 2) return;
    const found = i % 5, missed = i % 4;
    lines.push(`"${idiom}",${found + missed + 1},${found},${missed},"2026/01/01","2026/12/${10 + (i % 18)}",${i % 7 === 0 ? 1 : 0}`);
  });
  return { text: lines.join('\r\n') + '\r\n', idioms: idioms.length };
}

const server = await serve(opts.site);
const browser = await launch();
try {
  const { page } = browser;
  const notebook = await storedNotebook();
  await page.addInitScript((text) => localStorage.setItem('nemoka/Jukugo.log', text), notebook.text);
  await page.goto(server.url);
  await page.click(selectors.splashOk);
  await page.waitForSelector(selectors.start, { state: 'visible' });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime')?.value * 1000;
  const times = [], cpu = [];
  for (let n = 0; n < Number(opts.openings); ++n) {
    const cpuBefore = await threadTime();
    times.push(await page.evaluate(async () => {
      const start = performance.now();
      document.getElementById('mnuNotebook').click();
      // The frame that shows the dialog: its callbacks, then style, layout and paint, then this.
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      return performance.now() - start;
    }));
    cpu.push((await threadTime()) - cpuBefore);
    const rows = await page.$$eval('#notebook-rows option', (options) => options.length);
    if (rows !== notebook.idioms) throw new Error(`the dialog shows ${rows} rows, not ${notebook.idioms}`);
    await page.evaluate(() => document.getElementById('notebook').close());
  }
  const report = (what, v) => console.log(`熟語帳 with ${notebook.idioms} rows, ${what}: first opening ${fmt(v[0])} ms; ` +
    `later openings median ${fmt(median(v.slice(1)))} ms, slowest ${fmt(Math.max(...v.slice(1)))} ms (goal: under 50 ms)`);
  report('wall', times);
  report('main thread CPU', cpu);
} finally {
  await browser.close();
  await server.stop();
}
