// The program's page in headless Chromium (scripts/test-web), against belemchek-sim on the same files:
// - the sample bank's page shows the title screen and, after Space, the menu, as belemchek-sim's shots;
// - on a page with a UTF-8 bank, a whole test taken with keys shows the bank's first question as
//   belemchek-sim does and leaves in the browser's storage the same rezf.txt bytes; the record is
//   still there after a reload; a second test taken with clicks adds the same bytes as belemchek-sim;
// - the page idles while the title waits (its waits end at most 20 times a second);
// - a bank the server does not have ends with the program's own message, one too large to be a bank
//   with the page's.
//   node page_check.mjs CHROMIUM SAMPLE_URL UTF8_URL MISSING_URL HUGE_URL EXPECTED_DIR OUT_DIR
// EXPECTED_DIR holds belemchek-sim's shots (title.png, menu.png, question.png) and logs (keys.txt,
// keys-clicks.txt). The canvas as the browser showed it is kept in OUT_DIR, with the pages' console
// in OUT_DIR/console.log. Exits non-zero, saying why, when the page fails.
import { appendFileSync, writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const [chromium, sampleUrl, utf8Url, missingUrl, hugeUrl, expectedDir, outDir] = process.argv.slice(2);
const kScreenWidth = 640, kScreenHeight = 480;
// How long the page has to come to a picture or a wait: starting the program takes seconds under load.
const kPatience_ms = 60000;
// Not a multiple of the screen: the picture is laid out sharp, a whole factor and then smoothed.
const kViewport = { width: 1500, height: 1100 };

// The mouse's arrow, which belemchek-sim's shots leave out, covers at most a square this wide.
const kCursorBox = 16;

// Where the program lays its picture out in the canvas (platform/sdl/scaling.cpp, sharp).
function pictureRect(width, height) {
  const m = Math.max(1, Math.min(Math.floor(width / 4), Math.floor(height / 3)));
  return { left: Math.floor((width - 4 * m) / 2), top: Math.floor((height - 3 * m) / 2), width: 4 * m, height: 3 * m };
}

// The page's point in the middle of screen pixel (x, y).
function pagePoint(x, y) {
  const r = pictureRect(kViewport.width, kViewport.height);
  return { x: r.left + ((x + 0.5) * r.width) / kScreenWidth, y: r.top + ((y + 0.5) * r.height) / kScreenHeight };
}

// Screen pixels of the shot that the canvas shows otherwise, the arrow aside: each screen pixel is
// looked at in the middle of where the picture shows it.
function differingPixels(shot, canvas) {
  const r = pictureRect(canvas.width, canvas.height);
  let count = 0, first = '';
  let left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (let y = 0; y < kScreenHeight; ++y) {
    const row = r.top + Math.floor(((y + 0.5) * r.height) / kScreenHeight);
    for (let x = 0; x < kScreenWidth; ++x) {
      const shown = canvas.pixels[row * canvas.width + r.left + Math.floor(((x + 0.5) * r.width) / kScreenWidth)];
      const expected = shot.pixels[y * kScreenWidth + x];
      if (shown === expected) continue;
      if (count++ === 0) {
        first = `first at (${x}, ${y}): #${shown.toString(16).padStart(6, '0')} instead of ` +
                `#${expected.toString(16).padStart(6, '0')}`;
      }
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  }
  if (count > 0 && right - left < kCursorBox && bottom - top < kCursorBox) count = 0;
  return { count, what: count === 0 ? 'the same' : `${count} screen pixels differ from (${left}, ${top}) to ` +
                                                   `(${right}, ${bottom}), ${first}` };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitToShow(page, name, kept = name) {
  const shot = readPng(readFileSync(join(expectedDir, name)));
  const canvas = await page.$('#canvas');
  const deadline = Date.now() + kPatience_ms;
  let last = { count: -1, what: 'no picture' };
  let picture = null;
  while (Date.now() < deadline) {
    picture = await canvas.screenshot({ type: 'png' });
    last = differingPixels(shot, readPng(picture));
    if (last.count === 0) break;
    await sleep(200);
  }
  if (picture !== null) writeFileSync(join(outDir, kept), picture);
  if (last.count !== 0) {
    throw new Error(`the page did not come to show ${name} (kept in ${outDir}, with the page's console): ${last.what}`);
  }
  console.log(`page-check: the page shows ${name}, as belemchek-sim draws it`);
}

// Until the program has begun a new wait for the pupil after what was given: it has taken the key or
// the click and drawn what follows, as belemchek-sim's `wait` does.
async function inputWaits(page) {
  return page.evaluate(() => (typeof Module === 'undefined' ? -1 : (Module.belemchekInputWaits ?? -1)));
}
async function settle(page, before) {
  // Two: the first may have begun as the key came, before the program had taken it.
  await page.waitForFunction((n) => Module.belemchekInputWaits > n + 1, { timeout: kPatience_ms, polling: 20 }, before);
}
async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekInputWaits > 0,
                             { timeout: kPatience_ms, polling: 50 });
}

// What a line of belemchek-sim's script does, done on the page: key NAME, type TEXT, click X Y.
async function act(page, step) {
  const before = await inputWaits(page);
  const [what, ...rest] = step.split(' ');
  if (what === 'key') await page.keyboard.press(rest[0] === 'Space' ? ' ' : rest[0] === 'Up' ? 'ArrowUp' : rest[0] === 'Down' ? 'ArrowDown' : rest[0]);
  else if (what === 'type') await page.keyboard.type(rest.join(' '), { delay: 30 });
  else if (what === 'click') {
    const at = pagePoint(Number(rest[0]), Number(rest[1]));
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await sleep(10);
    await page.mouse.up();
  } else throw new Error(`no such step: ${step}`);
  await settle(page, before);
}

async function resultsLog(page) {
  return Buffer.from(await page.evaluate(() => window.belemchek.resultsLog()));
}

function sameBytes(shown, expectedFile, what) {
  const expected = readFileSync(join(expectedDir, expectedFile));
  writeFileSync(join(outDir, expectedFile), shown);
  if (!shown.equals(expected)) {
    throw new Error(`${what}: rezf.txt in the browser's storage (kept in ${outDir}/${expectedFile}) is not ` +
                    `belemchek-sim's ${expectedFile} (${shown.length} bytes against ${expected.length})`);
  }
  console.log(`page-check: ${what}: rezf.txt has belemchek-sim's bytes`);
}

// The steps of the tests, as scripts/test-web gives belemchek-sim the same ones.
const toQuestions = ['key Space', 'key Enter', 'type Әлфия', 'key Enter', 'type 7', 'key Enter'];
const byKeys = ['key Enter', 'key Down', 'key Enter', 'key Down', 'key Enter'];
const byClicks = ['click 220 256', 'click 220 256', 'click 220 256', 'click 220 256', 'click 220 256', 'click 220 256'];

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // As root (a CI machine) Chromium runs only without its sandbox. Colours as the page gives them.
  args: ['--no-sandbox', '--force-color-profile=srgb'],
});
const pageErrors = [];
const consoleLog = join(outDir, 'console.log');
writeFileSync(consoleLog, '');
// The page's buttons lie over the picture's corner; the pictures are compared without them.
async function hideTools(page) {
  await page.addStyleTag({ content: '#tools { display: none; }' });
}
async function openPage(url) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.said = [];
  page.on('console', (message) => {
    page.said.push(message.text());
    appendFileSync(consoleLog, `${message.type()}: ${message.text()}\n`);
  });
  await page.goto(url, { waitUntil: 'load' });
  await hideTools(page);
  return page;
}

let failure = null;
try {
  // The sample bank: the title, the menu, and the page idling on the title meanwhile.
  const sample = await openPage(sampleUrl);
  await waitToShow(sample, 'title.png');
  const [waits0, t0] = [await sample.evaluate(() => Module.belemchekWaits), Date.now()];
  await sleep(2000);
  const [waits1, t1] = [await sample.evaluate(() => Module.belemchekWaits), Date.now()];
  const perSecond = ((waits1 - waits0) * 1000) / (t1 - t0);
  if (perSecond > 20) throw new Error(`the title screen does not idle: ${perSecond.toFixed(0)} wakeups a second`);
  console.log(`page-check: the title idles (${perSecond.toFixed(1)} wakeups a second)`);
  await sample.keyboard.press(' ');
  await waitToShow(sample, 'menu.png');
  await sample.close();

  // The UTF-8 bank: a test by keys, a reload, a test by clicks.
  let page = await openPage(utf8Url);
  await started(page);
  for (const step of toQuestions) await act(page, step);
  await waitToShow(page, 'question.png');
  for (const step of byKeys) await act(page, step);
  await page.waitForFunction(() => window.belemchek.recordsStored() === 1, { timeout: kPatience_ms });
  sameBytes(await resultsLog(page), 'keys.txt', 'a test taken with keys');
  await page.reload({ waitUntil: 'load' });
  await hideTools(page);
  await started(page);
  sameBytes(await resultsLog(page), 'keys.txt', 'after a reload');
  for (const step of [...toQuestions, ...byClicks]) await act(page, step);
  await page.waitForFunction(() => window.belemchek.recordsStored() === 1, { timeout: kPatience_ms });
  sameBytes(await resultsLog(page), 'keys-clicks.txt', 'a second test taken with clicks');
  await page.close();

  // Banks the page cannot give the program.
  for (const [url, what, programSays] of [[missingUrl, 'a bank the server does not have', true],
                                          [hugeUrl, 'a bank too large', false]]) {
    page = await openPage(url);
    if (programSays) {
      const said = page.said;
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekInputWaits > 0,
                                 { timeout: kPatience_ms });
      const line = said.find((text) => text.includes('test4.TXT'));
      if (line === undefined) throw new Error(`${what}: the program said nothing of test4.TXT (${said.join(' | ')})`);
      console.log(`page-check: ${what}: the program says "${line}"`);
    } else {
      await page.waitForFunction(() => !document.getElementById('status').hidden &&
                                 document.getElementById('status').textContent.includes('test4.TXT'),
                                 { timeout: kPatience_ms });
      console.log(`page-check: ${what}: "${await page.$eval('#status', (e) => e.textContent)}"`);
    }
    await page.close();
  }
  if (pageErrors.length > 0) throw new Error(`the page's script failed: ${pageErrors.join('; ')}`);
} catch (error) {
  failure = error;
  // What the last page showed when it failed.
  for (const open of await browser.pages()) {
    await open.screenshot({ path: join(outDir, 'failure.png') }).catch(() => {});
  }
} finally {
  await browser.close();
}
if (failure !== null) {
  console.error(`page-check: ${failure.message}`);
  process.exit(1);
}
