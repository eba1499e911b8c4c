// The page's idle against a blank page's, side by side in one run (bench/web_bench.sh): two headless
// Chromiums at once, one showing about:blank, one the program's page waiting on its title screen.
// For each, the processor time of its renderer processes (from /proc, user and system) over the same
// seconds; for the program, how many of its waits ended in that time (Module.belemchekWaits).
//   node web_idle.mjs URL CHROMIUM [SECONDS]
import { readFileSync, readdirSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

const [url, chromium, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg ?? 10);
const ticksPerSecond = 100;  // Linux's USER_HZ, in which /proc/PID/stat counts

function children() {
  const parentOf = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parentOf.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  return parentOf;
}

// The renderer processes below a browser's process, and their processor time so far in seconds.
function rendererCpu_s(browserPid) {
  const parentOf = children();
  const below = (pid) => { for (let p = parentOf.get(pid); p !== undefined; p = parentOf.get(p)) if (p === browserPid) return true; return false; };
  let ticks = 0;
  for (const pid of parentOf.keys()) {
    if (!below(pid)) continue;
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch { /* ended meanwhile */ }
  }
  return ticks / ticksPerSecond;
}

async function open(address) {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
                                           args: ['--no-sandbox', '--force-color-profile=srgb'] });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(address, { waitUntil: 'load' });
  return { browser, page, pid: browser.process().pid };
}

const blank = await open('about:blank');
const program = await open(url);
try {
  // The title screen stands once the program waits for a key; a few seconds more let start-up settle.
  const started = Date.now();
  await program.page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekWaits > 0,
                                     { timeout: 60000 });
  const firstWait_s = (Date.now() - started) / 1000;
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const waitsBefore = await program.page.evaluate(() => Module.belemchekWaits);
  const [blank0, program0, t0] = [rendererCpu_s(blank.pid), rendererCpu_s(program.pid), Date.now()];
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const [blank1, program1, t1] = [rendererCpu_s(blank.pid), rendererCpu_s(program.pid), Date.now()];
  const waitsAfter = await program.page.evaluate(() => Module.belemchekWaits);
  const span_s = (t1 - t0) / 1000;
  const percent = (cpu) => (100 * cpu / span_s).toFixed(2);
  console.log(`over ${span_s.toFixed(1)} s: blank page's renderer ${percent(blank1 - blank0)} % of a core, ` +
              `the program's on its title ${percent(program1 - program0)} %, ` +
              `${((waitsAfter - waitsBefore) / span_s).toFixed(1)} wakeups a second ` +
              `(first wait ${firstWait_s.toFixed(2)} s after the page was asked for)`);
} finally {
  await blank.browser.close();
  await program.browser.close();
}
