// The page against the desktop window in one run (bench/web_bench.sh): how long each takes to its
// first picture and its complete title screen, and how long a whole short test takes, key by key,
// the runs of the two taken in turn so that the machine's load falls on both alike.
//   node web_timing.mjs --chromium PATH --sample-url URL --test-url URL --title-shot PNG
//                       --expected-record FILE --window-timing PATH --belemchek-bench PATH
//                       --test-data DIR --answers N [--starts N] [--tests N] [--between-keys MS]
//                       [--raw FILE]
// The window's figures come from window-test-timing (bench/window_test_timing.cpp), which runs
// belemchek-bench on a virtual display of its own. The page's come from headless Chromium, one
// browser with a profile of its own for each run, measured inside the page with what the page
// offers (Module.belemchekInputWaits, Module.belemchekAppended, window.belemchek.recordsStored())
// and with the canvas's putImageData timed: the program shows each picture with one putImageData
// on the page's canvas, and the browser shows it in the next animation frame.
import { execFileSync } from 'node:child_process';
import { appendFileSync, readFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const options = parseOptions(process.argv.slice(2));
const kPatience_ms = 120000;
// As the desktop window opens on a 1280 x 1024 screen: the same picture, twice the screen's size.
const kViewport = { width: 1280, height: 960 };
const kScreenWidth = 640, kScreenHeight = 480;
// The title screen stands complete once the program has waited for input this long with nothing
// new shown, as belemchek-bench tells it in the window.
const kTitleQuiet_ms = 500;
const kFrame_ms = 1000 / 60;

function parseOptions(args) {
  const o = { starts: 5, tests: 3, betweenKeys: 100, raw: null };
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, '').replace(/-(.)/g, (_, c) => c.toUpperCase());
    if (!args[i].startsWith('--') || args[i + 1] === undefined) throw new Error(`bad option ${args[i]}`);
    o[name] = ['starts', 'tests', 'answers', 'betweenKeys'].includes(name) ? Number(args[i + 1]) : args[i + 1];
  }
  for (const needed of ['chromium', 'sampleUrl', 'testUrl', 'titleShot', 'expectedRecord', 'windowTiming',
                        'belemchekBench', 'testData', 'answers']) {
    if (o[needed] === undefined) throw new Error(`--${needed.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)} is missing`);
  }
  return o;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// As window-test-timing waits before the key with this index (from 1): --between-keys and a part of
// a frame more, another for each key, so that the keys come at all points of a refresh.
function betweenKeys(index) {
  return options.betweenKeys <= 0 ? 0 : options.betweenKeys + ((7 * index) % 17);
}

function keepRaw(line) {
  if (options.raw !== null) appendFileSync(options.raw, `${line}\n`);
}

// ---- what the page is watched with, put into it before its own scripts run ----

function watchPage() {
  const bench = { puts: [], firstNonBlack: null, keys: [], waits: [], appended: null, stored: null, checks: [] };
  window.belemchekBench = bench;
  const recheck = () => { bench.checks = bench.checks.filter((check) => !check()); };
  bench.recheck = recheck;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let framePending = false;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    // The page puts the last picture back at a resize that left the canvas its size (Chromium resizes
    // the page for a screenshot, and the program for its start); that is no picture of the program's.
    if (this.canvas.id !== 'canvas' || window.event?.type === 'resize') return;
    const entry = { t: performance.now(), frame: null, black: false };
    bench.puts.push(entry);
    if (bench.firstNonBlack === null) {
      // Until the first picture with a colour: the time of this scan is the page's too.
      const pixels = new Uint32Array(image.data.buffer, image.data.byteOffset, image.data.length / 4);
      entry.black = true;
      for (let i = 0; i < pixels.length; ++i) {
        if ((pixels[i] & 0xffffff) !== 0) {
          entry.black = false;
          bench.firstNonBlack = entry;
          break;
        }
      }
    }
    if (!framePending) {
      framePending = true;
      requestAnimationFrame(() => {
        framePending = false;
        const now = performance.now();
        for (let i = bench.puts.length - 1; i >= 0 && bench.puts[i].frame === null; --i) bench.puts[i].frame = now;
        recheck();
      });
    }
  };
  window.addEventListener('keydown', (event) => bench.keys.push(event.timeStamp), true);
}

// Once the program runs: each input wait timed as it begins, and the record as it is appended and
// as the page has stored it.
function watchProgram() {
  const bench = window.belemchekBench;
  let waits = Module.belemchekInputWaits;
  Object.defineProperty(Module, 'belemchekInputWaits', {
    configurable: true,
    enumerable: true,
    get: () => waits,
    set: (n) => {
      waits = n;
      bench.waits.push(performance.now());
      bench.recheck();
    },
  });
  const appended = Module.belemchekAppended;
  Module.belemchekAppended = (file, record) => {
    appended(file, record);
    if (!file.endsWith('/rezf.txt') || bench.appended !== null) return;
    bench.appended = performance.now();
    const stored = setInterval(() => {
      if (window.belemchek.recordsStored() < 1) return;
      bench.stored = performance.now();
      clearInterval(stored);
      bench.recheck();
    }, 1);
    bench.recheck();
  };
}

// ---- the page ----

async function openBrowser() {
  // As root (a CI machine) Chromium runs only without its sandbox. Colours as the page gives them.
  const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true,
                                           args: ['--no-sandbox', '--force-color-profile=srgb'] });
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(watchPage);
  return { browser, page, errors };
}

// Until the title screen has stood for kTitleQuiet_ms with the program waiting for input.
async function titleStands(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekInputWaits > 0,
                             { timeout: kPatience_ms, polling: 20 });
  const deadline = Date.now() + kPatience_ms;
  for (;;) {
    const quiet = await page.evaluate(() => {
      const last = window.belemchekBench.puts.at(-1);
      return last === undefined ? 0 : performance.now() - last.t;
    });
    if (quiet >= kTitleQuiet_ms) return;
    if (Date.now() > deadline) throw new Error('the title screen never stood still');
    await sleep(Math.max(20, kTitleQuiet_ms - quiet));
  }
}

// Screen pixels of the shot that the canvas shows otherwise, the mouse's arrow aside (at most a
// square this wide), each looked at in the middle of where the picture shows it.
const kCursorBox = 16;
function differingPixels(shot, canvas) {
  const m = Math.max(1, Math.min(Math.floor(canvas.width / 4), Math.floor(canvas.height / 3)));
  const r = { left: Math.floor((canvas.width - 4 * m) / 2), top: Math.floor((canvas.height - 3 * m) / 2),
              width: 4 * m, height: 3 * m };
  let count = 0;
  let left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (let y = 0; y < kScreenHeight; ++y) {
    const row = r.top + Math.floor(((y + 0.5) * r.height) / kScreenHeight);
    for (let x = 0; x < kScreenWidth; ++x) {
      const shown = canvas.pixels[row * canvas.width + r.left + Math.floor(((x + 0.5) * r.width) / kScreenWidth)];
      if (shown === shot.pixels[y * kScreenWidth + x]) continue;
      ++count;
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  }
  if (count > 0 && right - left < kCursorBox && bottom - top < kCursorBox) return 0;
  return count;
}

// From the start of the navigation (the page's time 0): the first picture, the first one not all
// black, and the last one of the complete title screen, each as put on the canvas and as the frame
// that showed it; the program's WebAssembly fetched.
async function pageStart(page, url, reload) {
  if (reload) {
    await page.reload({ waitUntil: 'load' });
  } else {
    await page.goto(url, { waitUntil: 'load' });
  }
  await titleStands(page);
  const figures = await page.evaluate(() => {
    const bench = window.belemchekBench;
    const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
    return { first: bench.puts[0], nonBlack: bench.firstNonBlack, title: bench.puts.at(-1),
             wasm: wasm === undefined ? NaN : wasm.responseEnd, puts: bench.puts.length };
  });
  // The picture then on the canvas must be belemchek-sim's title screen; the page's buttons lie over
  // its corner and are left out of the comparison.
  await page.addStyleTag({ content: '#tools { display: none; }' });
  const shown = readPng(await (await page.$('#canvas')).screenshot({ type: 'png' }));
  const differing = differingPixels(readPng(readFileSync(options.titleShot)), shown);
  if (differing !== 0) throw new Error(`the page's title screen is not belemchek-sim's: ${differing} screen pixels differ`);
  return figures;
}

const kSteps = ['Space, title screen', 'Enter, main menu', 'a, name', 'b, name', 'c, name', 'd, name',
                'Enter, name', '7, class', 'Enter, class'];
const kKeys = [' ', 'Enter', 'a', 'b', 'c', 'd', 'Enter', '7', 'Enter'];

// The node clock's offset to the page's: from the round trip that took the least of a few.
async function clockOffset(page) {
  let best = null;
  for (let i = 0; i < 9; ++i) {
    const before = performance.now();
    const inPage = await page.evaluate(() => performance.now());
    const after = performance.now();
    if (best === null || after - before < best.trip) best = { trip: after - before, offset: inPage - (before + after) / 2 };
  }
  return best.offset;
}

// One test on the page, as window-test-timing takes it in the window: each key sent once the
// program has taken the one before, shown what it did and begun to wait for the next, and
// betweenKeys later.
async function pageTest(page, run) {
  await page.goto(options.testUrl, { waitUntil: 'load' });
  await titleStands(page);
  await page.evaluate(watchProgram);
  const offset = await clockOffset(page);
  const steps = [];
  for (let q = 1; q <= options.answers; ++q) steps.push([`Enter, question ${q}`, 'Enter']);
  const all = [...kSteps.map((name, i) => [name, kKeys[i]]), ...steps];
  let firstSent = 0, lastDone = 0, driver = 0, done = null;
  const figures = [];
  for (const [index, [name, key]] of all.entries()) {
    const last = index === all.length - 1;
    if (index > 0) await sleep(lastDone + betweenKeys(index) - (performance.now() + offset));
    const keysBefore = await page.evaluate(() => window.belemchekBench.keys.length);
    const sent = performance.now() + offset;
    if (index === 0) firstSent = sent;
    const driverStep = index === 0 ? 0 : sent - lastDone;
    driver += driverStep;
    await page.keyboard.press(key);
    done = await page.evaluate((keyIndex, last, patience) => new Promise((resolve, reject) => {
      const bench = window.belemchekBench;
      const timer = setTimeout(() => reject(new Error('the step did not end')), patience);
      bench.checks.push(() => {
        const key = bench.keys[keyIndex];
        if (key === undefined) return false;
        const put = bench.puts.find((entry) => entry.t > key);
        if (put === undefined || put.frame === null) return false;
        const wait = last ? bench.stored : bench.waits.find((t) => t > key);
        if (wait === undefined || wait === null) return false;
        clearTimeout(timer);
        resolve({ key, put: put.t, frame: put.frame, wait: last ? bench.appended : wait, stored: bench.stored });
        return true;
      });
      bench.recheck();
    }), keysBefore, last, kPatience_ms);
    lastDone = Math.max(done.wait, done.frame);
    const step = { name, picture: done.frame - sent, inPage: done.put - done.key, wait: done.wait - sent };
    figures.push(step);
    keepRaw(['page-step', run, index + 1, name, step.picture.toFixed(2), step.inPage.toFixed(2), step.wait.toFixed(2),
             driverStep.toFixed(2)].join('\t'));
  }
  const record = Buffer.from(await page.evaluate(() => window.belemchek.resultsLog()));
  return { total: (done.wait - firstSent) / 1000, stored: (done.stored - firstSent) / 1000, driver: driver / 1000, record,
           steps: figures, keys: all.length };
}

// ---- the window ----

function windowRun(args) {
  const output = execFileSync(options.windowTiming, [...args, options.belemchekBench], { encoding: 'utf8' });
  return output.trim().split('\n').map((line) => line.split('\t'));
}

// ---- the figures ----

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const mid = Math.floor(v.length / 2);
  return v.length % 2 === 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}
function spread(values, digits) {
  if (values.length === 0) return 'not measured';
  return `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)})`;
}

const expectedRecord = readFileSync(options.expectedRecord);
const windowStarts = { first: [], title: [] };
const pageStarts = { cold: [], warm: [] };
const windowTests = [], pageTests = [];
const windowSteps = new Map(), pageSteps = new Map();  // name -> { picture: [], wait: [], inPage: [] }
const stepOf = (map, name) => {
  if (!map.has(name)) map.set(name, { picture: [], wait: [], inPage: [] });
  return map.get(name);
};

for (let run = 1; run <= options.starts; ++run) {
  for (const [, , first, title] of windowRun(['--starts', '1'])) {
    windowStarts.first.push(Number(first));
    windowStarts.title.push(Number(title));
    keepRaw(`window-start\t${run}\t${first}\t${title}`);
  }
  const { browser, page, errors } = await openBrowser();
  try {
    for (const [kind, reload] of [['cold', false], ['warm', true]]) {
      const figures = await pageStart(page, options.sampleUrl, reload);
      pageStarts[kind].push(figures);
      keepRaw(`page-start-${kind}\t${run}\t${JSON.stringify(figures, (_, v) => (typeof v === 'number' ? Math.round(v * 10) / 10 : v))}`);
    }
    if (errors.length > 0) throw new Error(`the page's script failed: ${errors.join('; ')}`);
  } finally {
    await browser.close();
  }
  console.error(`web_timing: start ${run} of ${options.starts} done`);
}

for (let run = 1; run <= options.tests; ++run) {
  const lines = windowRun(['--tests', '1', '--answers', String(options.answers), '--between-keys',
                           String(options.betweenKeys), '--test-data', options.testData]);
  for (const fields of lines) {
    keepRaw(fields.join('\t').replace(/\t[0-9a-f]{40,}$/, '\t(record)'));
    if (fields[0] === 'step') {
      const step = stepOf(windowSteps, fields[3]);
      step.picture.push(Number(fields[4]));
      step.wait.push(Number(fields[5]));
    } else if (fields[0] === 'test') {
      const record = Buffer.from(fields[4], 'hex');
      if (!record.equals(expectedRecord)) throw new Error(`the window's rezf.txt is not belemchek-sim's (run ${run})`);
      windowTests.push({ total: Number(fields[2]), driver: Number(fields[3]), keys: lines.filter((f) => f[0] === 'step').length });
    }
  }
  const { browser, page, errors } = await openBrowser();
  try {
    const test = await pageTest(page, run);
    if (!test.record.equals(expectedRecord)) throw new Error(`the page's rezf.txt is not belemchek-sim's (run ${run})`);
    if (errors.length > 0) throw new Error(`the page's script failed: ${errors.join('; ')}`);
    pageTests.push(test);
    for (const { name, picture, inPage, wait } of test.steps) {
      const step = stepOf(pageSteps, name);
      step.picture.push(picture);
      step.inPage.push(inPage);
      step.wait.push(wait);
    }
  } finally {
    await browser.close();
  }
  console.error(`web_timing: test ${run} of ${options.tests} done`);
}

const row = (cells, widths) => cells.map((cell, i) => (i === 0 ? String(cell).padEnd(widths[0]) : String(cell).padStart(widths[i]))).join('  ');

console.log('First picture, median (min to max) of each, in seconds');
console.log(`  the window, from starting the process (${windowStarts.first.length} starts):`);
console.log(`    first picture presented                ${spread(windowStarts.first, 3)}`);
console.log(`    complete title screen presented        ${spread(windowStarts.title, 3)}`);
for (const kind of ['cold', 'warm']) {
  const runs = pageStarts[kind];
  const s = (get) => spread(runs.map((r) => get(r) / 1000), 3);
  console.log(`  the page, from the start of the navigation, ${kind === 'cold' ? 'a new browser profile' : 'reloaded'} (${runs.length} runs):`);
  console.log(`    the program's WebAssembly fetched      ${s((r) => r.wasm)}`);
  console.log(`    first picture put on the canvas        ${s((r) => r.first.t)}`);
  console.log(`      the frame that showed it             ${s((r) => r.first.frame)}`);
  console.log(`    first picture not all black, shown     ${s((r) => (r.nonBlack === null ? NaN : r.nonBlack.frame))}`);
  console.log(`    complete title screen put              ${s((r) => r.title.t)}`);
  console.log(`      the frame that showed it             ${s((r) => r.title.frame)}`);
}
console.log('');
if (windowTests.length > 0) {
  const w = windowTests.map((t) => t.total - t.driver), p = pageTests.map((t) => t.total - t.driver);
  console.log(`A whole test of ${options.answers} questions, from sending the first key to the record in rezf.txt, ` +
              `each key ${options.betweenKeys} ms after the program had done with the one before;`);
  console.log('median (min to max), s');
  console.log(`  the window                                     ${spread(windowTests.map((t) => t.total), 3)}`);
  console.log(`    without the bench's time between keys        ${spread(w, 3)}`);
  console.log(`  the page, the record appended to rezf.txt      ${spread(pageTests.map((t) => t.total), 3)}`);
  console.log(`    without the bench's time between keys        ${spread(p, 3)}`);
  console.log(`    the record stored in the browser's IndexedDB ${spread(pageTests.map((t) => t.stored - t.total), 3)} later`);
  console.log(`  the page later than the window, run by run,`);
  console.log(`    without the bench's time between keys        ${spread(p.map((v, i) => v - w[i]), 3)}`);
  const pauses = (keys) => Array.from({ length: keys - 1 }, (_, i) => betweenKeys(i + 1)).reduce((a, b) => a + b, 0) / 1000;
  console.log(`  the bench's own time between keys, beyond its pauses: the window ` +
              `${spread(windowTests.map((t) => t.driver - pauses(t.keys)), 3)}, the page ` +
              `${spread(pageTests.map((t) => t.driver - pauses(t.keys)), 3)}`);
  console.log('');
  const widths = [20, 16, 16, 14, 13, 18, 18, 13];
  console.log('Each key, median (max) in ms: to the changed picture (the window: grabbed from the X server; the page:');
  console.log('the animation frame after the canvas took it), of it in the page from its keydown event to the canvas,');
  console.log('and to the program\'s next wait for input (the last key: to the record appended); how much later the');
  console.log('page was than the window, median (max) of the runs');
  console.log(row(['key', 'window: picture', 'page: picture', 'page: in page', 'page later', 'window: next wait',
                   'page: next wait', 'page later'], widths));
  const mm = (v) => (v.length === 0 ? '-' : `${median(v).toFixed(1)} (${Math.max(...v).toFixed(1)})`);
  const later = [];
  for (const [name, step] of windowSteps) {
    const page = pageSteps.get(name) ?? { picture: [], wait: [], inPage: [] };
    const picture = page.picture.map((v, i) => v - step.picture[i]);
    const wait = page.wait.map((v, i) => v - step.wait[i]);
    later.push({ name, picture: Math.max(...picture), wait: Math.max(...wait) });
    console.log(row([name, mm(step.picture), mm(page.picture), mm(page.inPage), mm(picture), mm(step.wait), mm(page.wait),
                     mm(wait)], widths));
  }
  const slower = (what) => later.filter((step) => step[what] > kFrame_ms).map((step) => step.name);
  const says = (keys, what) => (keys.length === 0
    ? `In no run did the page ${what} a frame (${kFrame_ms.toFixed(1)} ms) or more later than the window.`
    : `Keys where the page ${what} more than a frame (${kFrame_ms.toFixed(1)} ms) later than the window in some run: ${keys.join(', ')}.`);
  console.log(says(slower('picture'), 'showed a key\'s picture'));
  console.log(says(slower('wait'), 'came to its next wait after a key'));
}
