// The benchmarks' tools: a copy of the site served by tools/web/serve.py (which logs the bytes of
// every answer), Debian's Chromium started headless with a fresh profile, and the CPU time of
// Chromium's whole process tree.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

export const benchDir = dirname(fileURLToPath(import.meta.url));
export const rootDir = join(benchDir, '..', '..');
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const mid = Math.floor(v.length / 2);
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

export async function tempDir(name) {
  return mkdtemp(join(tmpdir(), `nemoka-bench-${name}-`));
}

// A copy of the built site to serve (the build folder is left alone while it is measured); with
// stub, the bench's stand-in page is its index.html (to check the harness before the page exists).
export async function siteCopy(siteDir, { stub = false } = {}) {
  if (!existsSync(join(siteDir, 'sw.js'))) {
    throw new Error(`${siteDir} is not a built site: run cmake --preset web && cmake --build --preset web`);
  }
  const dir = await tempDir('site');
  await cp(siteDir, dir, { recursive: true });
  if (stub) {
    await cp(join(benchDir, 'pages', 'stub.html'), join(dir, 'index.html'));
    // The service worker's list, made again with the stand-in page in it.
    const make = spawn(python, [join(rootDir, 'tools', 'web', 'make_sw.py'), '--site', dir,
      '--template', join(rootDir, 'web', 'offline', 'sw.js.in')], { stdio: ['ignore', 'ignore', 'inherit'] });
    const [code] = await once(make, 'exit');
    if (code !== 0) throw new Error('make_sw.py failed');
  }
  if (!existsSync(join(dir, 'index.html'))) {
    throw new Error(`${siteDir} has no index.html yet (the page); --stub measures the stand-in page`);
  }
  return dir;
}

// The floor pages (idle, and the game's screen work without the game) with the picture they move.
export async function floorPages(siteDir) {
  const dir = await tempDir('floor');
  for (const name of await readdir(join(benchDir, 'pages'))) {
    if (name !== 'stub.html') await cp(join(benchDir, 'pages', name), join(dir, name));
  }
  await cp(join(siteDir, 'data', 'balloons.png'), join(dir, 'balloons.png'));
  return dir;
}

async function firstLine(stream, test, what, ms = 20000) {
  const lines = createInterface({ input: stream });
  const timer = setTimeout(() => lines.close(), ms);
  for await (const line of lines) {
    const found = test(line);
    if (found) {
      clearTimeout(timer);
      return found;
    }
  }
  throw new Error(`no ${what}`);
}

async function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
  await once(child, 'exit');
  clearTimeout(timer);
}

// The site server: its address, its log of answers, and how to stop it.
export async function serve(dir) {
  const log = join(await tempDir('log'), 'answers.log');
  await writeFile(log, '');
  const child = spawn(python, [join(rootDir, 'tools', 'web', 'serve.py'), '--directory', dir, '--port', '0', '--log', log],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await firstLine(child.stdout, (line) => (line.startsWith('http://') ? line.trim() : null), 'address from serve.py');
  return {
    url,
    // The answers logged since the last call: { method, path, status, bytes }.
    async answers() {
      const text = await readFile(log, 'utf8');
      await writeFile(log, '');
      return text.split('\n').filter(Boolean).map((line) => {
        const [method, path, status, bytes] = line.split(' ');
        return { method, path: decodeURIComponent(path), status: Number(status), bytes: Number(bytes) };
      });
    },
    stop: () => stopProcess(child),
  };
}

export const chromiumPath = process.env.CHROMIUM ??
  (existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium' : 'chromium');

// Chromium headless with a fresh profile (an empty cache, no service worker), driven over the
// DevTools protocol. Started here rather than by playwright, so that its flags are only these
// and its process is known.
export async function launch({ width = 1280, height = 900 } = {}) {
  const profile = await tempDir('profile');
  const child = spawn(chromiumPath, [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', `--window-size=${width},${height}`,
    'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  const ws = await firstLine(child.stderr, (line) => line.match(/DevTools listening on (ws:\S+)/)?.[1], 'DevTools address from Chromium');
  child.stderr.resume(); // its later chatter is not read
  const browser = await chromium.connectOverCDP(ws);
  const context = browser.contexts()[0];
  const page = context.pages()[0] ?? (await context.newPage());
  return {
    pid: child.pid,
    browser,
    context,
    page,
    async close() {
      await browser.close().catch(() => {});
      await stopProcess(child);
      // Its helpers may write a moment longer than the browser lives.
      await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
}

async function children() {
  const parentOf = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, 'utf8');
      // The fields after the command's closing parenthesis: state, then the parent's pid.
      parentOf.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // the process ended meanwhile
    }
  }
  return parentOf;
}

// Nanoseconds on a CPU of each process of the tree under pid, summed over each one's threads
// (as bench/startup.sh counts the desktop program).
export async function treeCpu(pid) {
  const parentOf = await children();
  const tree = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [child, parent] of parentOf) {
      if (tree.has(parent) && !tree.has(child)) {
        tree.add(child);
        grew = true;
      }
    }
  }
  const ns = new Map();
  for (const p of tree) {
    try {
      let sum = 0;
      for (const task of await readdir(`/proc/${p}/task`)) {
        const text = await readFile(`/proc/${p}/task/${task}/schedstat`, 'utf8').catch(() => '0');
        sum += Number(text.split(' ')[0]);
      }
      ns.set(p, sum);
    } catch {
      // the process ended meanwhile
    }
  }
  return ns;
}

// Percent of one core used by the tree over the window between two treeCpu snapshots.
export function cpuPercent(before, after, seconds) {
  let ns = 0;
  for (const [p, t] of after) ns += t - (before.get(p) ?? 0);
  return (100 * ns) / 1e9 / seconds;
}

export const fmt = (v, digits = 1) => (v === null || v === undefined || Number.isNaN(v) ? '—' : v.toFixed(digits));
