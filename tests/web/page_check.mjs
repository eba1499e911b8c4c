// The program's page in headless Chromium (scripts/test-web): it shows the title screen as
// belemchek-sim draws it, and a key pressed on the page reaches the program (Space leaves the title
// for the menu, as belemchek-sim's menu shot shows it).
//   node page_check.mjs URL CHROMIUM SHOTS_DIR OUT_DIR
// SHOTS_DIR holds belemchek-sim's title.png and menu.png; the canvas as the browser showed it is kept
// in OUT_DIR (title.png, menu.png) to be looked at, and what the page wrote on its console in
// OUT_DIR/console.log. Exits non-zero, saying why, when the page fails.
import { appendFileSync, writeFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { readPng } from './png.mjs';

const [url, chromium, shotsDir, outDir] = process.argv.slice(2);
const kScreenWidth = 640, kScreenHeight = 480;
// How long the page has to show a picture: starting the program takes a few seconds under load.
const kPatience_ms = 30000;

// The mouse's arrow, which belemchek-sim's shots leave out, covers at most a square this wide. A
// page cannot move the pointer to where the program puts its arrow, as the window does, so the arrow
// is wherever the program has it: differences that all fit in one such square are the arrow.
const kCursorBox = 16;

// Screen pixels of the shot that the canvas shows otherwise, the arrow aside: the canvas is the screen
// enlarged by a whole factor (each screen pixel is looked at in the middle of its square).
function differingPixels(shot, canvas) {
  const factor = canvas.width / kScreenWidth;
  if (!Number.isInteger(factor) || canvas.height !== kScreenHeight * factor) {
    return { count: -1, what: `a canvas of ${canvas.width} x ${canvas.height}, not the screen enlarged` };
  }
  let count = 0, first = '';
  let left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (let y = 0; y < kScreenHeight; ++y) {
    for (let x = 0; x < kScreenWidth; ++x) {
      const shown = canvas.pixels[(y * factor + (factor >> 1)) * canvas.width + x * factor + (factor >> 1)];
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

async function waitToShow(page, name) {
  const shot = readPng(readFileSync(join(shotsDir, name)));
  const canvas = await page.$('#canvas');
  const deadline = Date.now() + kPatience_ms;
  let last = { count: -1, what: 'no picture' };
  let picture = null;
  while (Date.now() < deadline) {
    picture = await canvas.screenshot({ type: 'png' });
    last = differingPixels(shot, readPng(picture));
    if (last.count === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  if (picture !== null) writeFileSync(join(outDir, name), picture);
  if (last.count !== 0) {
    throw new Error(`the page did not come to show ${name} (kept in ${outDir}, with the page's console): ${last.what}`);
  }
  console.log(`page-check: the page shows ${name}, as belemchek-sim draws it`);
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // As root (a CI machine) Chromium runs only without its sandbox. Colours as the page gives them.
  args: ['--no-sandbox', '--force-color-profile=srgb'],
});
let failure = null;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  const consoleLog = join(outDir, 'console.log');
  writeFileSync(consoleLog, '');
  page.on('console', (message) => appendFileSync(consoleLog, `${message.type()}: ${message.text()}\n`));
  await page.goto(url, { waitUntil: 'load' });

  await waitToShow(page, 'title.png');
  await page.keyboard.press('Space');
  await waitToShow(page, 'menu.png');
  if (pageErrors.length > 0) throw new Error(`the page's script failed: ${pageErrors.join('; ')}`);
} catch (error) {
  failure = error;
} finally {
  await browser.close();
}
if (failure !== null) {
  console.error(`page-check: ${failure.message}`);
  process.exit(1);
}
