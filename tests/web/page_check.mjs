// The program's page in headless Chromium (scripts/test-web), against belemchek-sim on the same files:
// - the sample bank's page shows the title screen and, after Space, the menu, as belemchek-sim's shots;
// - on a page with a UTF-8 bank, a whole test taken with keys shows the bank's first question as
//   belemchek-sim does, sounds the notes of belemchek-sim's tone log, and leaves in the browser's
//   storage the same rezf.txt bytes; the record is still there after a reload, and not in the log of
//   the page of another folder of the same site; a second test taken with clicks adds the same bytes as belemchek-sim;
// - the page idles while the title waits (its waits end at most 20 times a second);
// - a bank the server does not have, an empty one and a web page served as one end with the
//   program's own message, as belemchek-sim's on the same file; one too large to be a bank with the
//   page's.
//   node page_check.mjs CHROMIUM SITES_URL EXPECTED_DIR OUT_DIR
// SITES_URL/NAME/index.html is the page with each bank: sample, utf8, missing, empty, webpage, huge.
// EXPECTED_DIR holds belemchek-sim's shots (title.png, menu.png, question.png), logs (keys.txt,
// keys-clicks.txt), the tone log of the test by keys (keys-tones.txt) and what it says on the bad
// banks (NAME-said.txt). The canvas as the browser showed it is kept in OUT_DIR, with the pages' console
// in OUT_DIR/console.log. Exits non-zero, saying why, when the page fails.
import {
  act, byClicks, byKeys, closeBrowser, hideTools, kPatience_ms, keepFailure, launch, openPage, pageErrors, resultsLog,
  sameBytes, sleep, started, toQuestions, waitToShow,
} from './page_steps.mjs';
import { listenInPage, notesDiffer, notesHeard, notesOfToneLog } from './heard.mjs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const [chromium, siteUrl, expectedDir, outDir] = process.argv.slice(2);
await launch(chromium, expectedDir, outDir);

let failure = null;
try {
  // The sample bank: the title, the menu, and the page idling on the title meanwhile.
  const sample = await openPage(`${siteUrl}/sample/index.html`);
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

  // The UTF-8 bank: a test by keys, heard as belemchek-sim logs its tones, a reload, a test by clicks.
  let page = await openPage(`${siteUrl}/utf8/index.html`, listenInPage);
  await started(page);
  for (const step of toQuestions) await act(page, step);
  await waitToShow(page, 'question.png');
  for (const step of byKeys) await act(page, step);
  await page.waitForFunction(() => window.belemchek.recordsStored() === 1, { timeout: kPatience_ms });
  sameBytes(await resultsLog(page), 'keys.txt', 'a test taken with keys');
  // The results screen waits: every tone has been given to the output, which plays the last out.
  const expectedNotes = notesOfToneLog(readFileSync(join(expectedDir, 'keys-tones.txt'), 'utf8'));
  let heard = [];
  for (const deadline = Date.now() + kPatience_ms; Date.now() < deadline; await sleep(500)) {
    heard = await notesHeard(page);
    if (heard.length >= expectedNotes.length) break;
  }
  const differ = notesDiffer(heard, expectedNotes);
  if (differ !== null) throw new Error(`the page's sound is not belemchek-sim's tones: ${differ}`);
  console.log(`page-check: the page sounded belemchek-sim's ${expectedNotes.length} notes (the melodies and the results' run)`);
  await page.reload({ waitUntil: 'load' });
  await hideTools(page);
  await started(page);
  sameBytes(await resultsLog(page), 'keys.txt', 'after a reload');
  for (const step of [...toQuestions, ...byClicks]) await act(page, step);
  await page.waitForFunction(() => window.belemchek.recordsStored() === 1, { timeout: kPatience_ms });
  sameBytes(await resultsLog(page), 'keys-clicks.txt', 'a second test taken with clicks');
  await page.close();
  // Another folder of the same site keeps a log of its own, as another copy of the program's folder.
  page = await openPage(`${siteUrl}/sample/`);
  await started(page);
  const otherLog = await resultsLog(page);
  if (otherLog.length !== 0) throw new Error(`the sample folder's page shows the UTF-8 folder's records (${otherLog.length} bytes)`);
  console.log("page-check: the sample folder's page, on the same site, keeps a log of its own (empty)");
  await page.close();

  // Banks the page cannot give the program, or that are none: the program says what belemchek-sim
  // says on the same file (NAME-said.txt), a file too large the page.
  for (const [site, what] of [['missing', 'a bank the server does not have'], ['empty', 'an empty bank'],
                              ['webpage', 'a web page served as the bank'], ['huge', 'a bank too large']]) {
    page = await openPage(`${siteUrl}/${site}/index.html`);
    const programSays = site !== 'huge';
    if (programSays) {
      const said = page.said;
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.belemchekInputWaits > 0,
                                 { timeout: kPatience_ms });
      const simSaid = readFileSync(join(expectedDir, `${site}-said.txt`), 'utf8').split('\n').filter((line) => line !== '');
      if (simSaid.length === 0) throw new Error(`${what}: belemchek-sim said nothing to compare with`);
      const unsaid = simSaid.filter((line) => !said.some((text) => text.trim() === line.trim()));
      if (unsaid.length > 0) {
        throw new Error(`${what}: the program did not say "${unsaid.join(' / ')}" as belemchek-sim does (it said: ${said.join(' | ')})`);
      }
      console.log(`page-check: ${what}: the program says "${simSaid.join(' / ')}", as belemchek-sim does`);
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
  await keepFailure();
} finally {
  await closeBrowser();
}
if (failure !== null) {
  console.error(`page-check: ${failure.message}`);
  process.exit(1);
}
