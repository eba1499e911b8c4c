// The program's page in headless Chromium (scripts/test-web), against belemchek-sim on the same files:
// - the sample bank's page shows the title screen and, after Space, the menu, as belemchek-sim's shots;
// - on a page with a UTF-8 bank, a whole test taken with keys shows the bank's first question as
//   belemchek-sim does, sounds the notes of belemchek-sim's tone log, and leaves in the browser's
//   storage the same rezf.txt bytes; the record is still there after a reload; a second test taken with clicks adds the same bytes as belemchek-sim;
// - the page idles while the title waits (its waits end at most 20 times a second);
// - a bank the server does not have ends with the program's own message, one too large to be a bank
//   with the page's.
//   node page_check.mjs CHROMIUM SAMPLE_URL UTF8_URL MISSING_URL HUGE_URL EXPECTED_DIR OUT_DIR
// EXPECTED_DIR holds belemchek-sim's shots (title.png, menu.png, question.png), logs (keys.txt,
// keys-clicks.txt) and the tone log of the test by keys (keys-tones.txt). The canvas as the browser showed it is kept in OUT_DIR, with the pages' console
// in OUT_DIR/console.log. Exits non-zero, saying why, when the page fails.
import {
  act, byClicks, byKeys, closeBrowser, hideTools, kPatience_ms, keepFailure, launch, openPage, pageErrors, resultsLog,
  sameBytes, sleep, started, toQuestions, waitToShow,
} from './page_steps.mjs';
import { listenInPage, notesDiffer, notesHeard, notesOfToneLog } from './heard.mjs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const [chromium, sampleUrl, utf8Url, missingUrl, hugeUrl, expectedDir, outDir] = process.argv.slice(2);
await launch(chromium, expectedDir, outDir);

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

  // The UTF-8 bank: a test by keys, heard as belemchek-sim logs its tones, a reload, a test by clicks.
  let page = await openPage(utf8Url, listenInPage);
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
  await keepFailure();
} finally {
  await closeBrowser();
}
if (failure !== null) {
  console.error(`page-check: ${failure.message}`);
  process.exit(1);
}
