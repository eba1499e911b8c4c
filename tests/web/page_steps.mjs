// What the checks of the program's page share (scripts/test-web): headless Chromium, pictures
// compared with belemchek-sim's shots, and the steps of a test taken on the page as belemchek-sim's
// script lines take them.
import { appendFileSync, writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

let browser = null, expectedDir = '', outDir = '', consoleLog = '';
// Messages of the pages' scripts that failed.
export const pageErrors = [];

export const kScreenWidth = 640, kScreenHeight = 480;
// How long the page has to come to a picture or a wait: starting the program takes seconds under load.
export const kPatience_ms = 60000;
// Not a multiple of the screen: the picture is laid out sharp, a whole factor and then smoothed.
export const kViewport = { width: 1500, height: 1100 };

// The mouse's arrow, which belemchek-sim's shots leave out, covers at most a square this wide.
const kCursorBox = 16;

// Where the program lays its picture out in the canvas (platform/sdl/scaling.cpp, sharp).
function pictureRect(width, height) {
  const m = Math.max(1, Math.min(Math.floor(width / 4), Math.floor(height / 3)));
  return { left: Math.floor((width - 4 * m) / 2), top: Math.floor((height - 3 * m) / 2), width: 4 * m, height: 3 * m };
}

// The page's point in the middle of screen pixel (x, y).
export function pagePoint(x, y) {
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

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitToShow(page, name, kept = name) {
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
export async function inputWaits(page) {
  return page.evaluate(() => (typeof Module === 'undefined' ? -1 : (Module.belemchekInputWaits ?? -1)));
}
export async function settle(page, before) {
  // Two: the first may have begun as the key came, before the program had taken it.
  await page.waitForFunction((n) => Module.belemchekInputWaits > n + 1, { timeout: kPatience_ms, polling: 20 }, before);
}
export async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekInputWaits > 0,
                             { timeout: kPatience_ms, polling: 50 });
}

// What a line of belemchek-sim's script does, done on the page: key NAME, type TEXT, click X Y.
export async function act(page, step) {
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

export async function resultsLog(page) {
  return Buffer.from(await page.evaluate(() => window.belemchek.resultsLog()));
}

export function sameBytes(shown, expectedFile, what) {
  const expected = readFileSync(join(expectedDir, expectedFile));
  writeFileSync(join(outDir, expectedFile), shown);
  if (!shown.equals(expected)) {
    throw new Error(`${what}: rezf.txt in the browser's storage (kept in ${outDir}/${expectedFile}) is not ` +
                    `belemchek-sim's ${expectedFile} (${shown.length} bytes against ${expected.length})`);
  }
  console.log(`page-check: ${what}: rezf.txt has belemchek-sim's bytes`);
}

export async function launch(chromium, expected, out) {
  [expectedDir, outDir] = [expected, out];
  consoleLog = join(outDir, 'console.log');
  appendFileSync(consoleLog, '');
  browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // As root (a CI machine) Chromium runs only without its sandbox. Colours as the page gives them.
  args: ['--no-sandbox', '--force-color-profile=srgb'],
  });
  return browser;
}
// The page's buttons lie over the picture's corner; the pictures are compared without them.
export async function hideTools(page) {
  await page.addStyleTag({ content: '#tools { display: none; }' });
}
// prepare(page), when given, runs before the page loads (scripts it must have before the page's own).
export async function openPage(url, prepare = null) {
  const page = await browser.newPage();
  if (prepare !== null) await prepare(page);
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


// The steps of the tests, as scripts/test-web gives belemchek-sim the same ones.
export const toQuestions = ['key Space', 'key Enter', 'type Әлфия', 'key Enter', 'type 7', 'key Enter'];
export const byKeys = ['key Enter', 'key Down', 'key Enter', 'key Down', 'key Enter'];
export const byClicks = ['click 220 256', 'click 220 256', 'click 220 256', 'click 220 256', 'click 220 256', 'click 220 256'];

export async function closeBrowser() {
  await browser.close();
}

// What the pages open at the moment showed when a check failed, into OUT_DIR/failure.png.
export async function keepFailure() {
  for (const open of await browser.pages()) {
    await open.screenshot({ path: join(outDir, 'failure.png') }).catch(() => {});
  }
}
