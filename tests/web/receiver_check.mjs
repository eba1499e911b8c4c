// The page served by the teachers' receiver (scripts/test-web), `belemchek-teacher serve` on 127.0.0.1:
// - a whole test taken on it in headless Chromium lands in the folder's rezf.txt with belemchek-sim's
//   bytes, and `belemchek-teacher results` counts it, by its pupil in its table;
// - with the receiver stopped, the next test's record stays on the device and the page says so in
//   Tatar and Russian; started again on the same address, it gets the record, once, and the notice goes;
//   a reload then sends nothing more.
//   node receiver_check.mjs CHROMIUM TEACHER FOLDER WEB_DIR EXPECTED_DIR OUT_DIR
// FOLDER holds the bank and the font the receiver serves (the test-web UTF-8 bank); EXPECTED_DIR
// belemchek-sim's logs of the same tests (keys.txt, keys-clicks.txt). Exits non-zero, saying why.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  act, byClicks, byKeys, closeBrowser, hideTools, kPatience_ms, keepFailure, launch, openPage, pageErrors,
  sleep, started, toQuestions,
} from './page_steps.mjs';

const [chromium, teacher, folder, webDir, expectedDir, outDir] = process.argv.slice(2);
const log = join(folder, 'rezf.txt');
const say = (text) => console.log(`receiver-check: ${text}`);

// The receiver on the loopback, at the port given (0: any free one, read from what it prints).
let receiversStarted = 0;
async function startReceiver(port) {
  const run = ++receiversStarted;
  const child = spawn(teacher, ['serve', folder, '--bind', '127.0.0.1', '--port', String(port), '--web', webDir],
                      { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, LANGUAGE: 'en' } });
  let printed = '';
  const ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the receiver printed no address: ${printed}`)), kPatience_ms);
    const read = (chunk) => {
      printed += chunk;
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(printed);
      if (found) {
        clearTimeout(timer);
        resolve(found[0]);
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    ended.then(() => reject(new Error(`the receiver ended at start: ${printed}`)));
  });
  return { child, ended, address, run, port: Number(new URL(address).port), printed: () => printed };
}

// Ctrl+C, as a teacher ends it: it must end cleanly.
async function stopReceiver(receiver) {
  receiver.child.kill('SIGINT');
  const { code, signal } = await receiver.ended;
  writeFileSync(join(outDir, `receiver-${receiver.run}.log`), receiver.printed());
  if (code !== 0) throw new Error(`the receiver ended with ${code ?? signal} on Ctrl+C: ${receiver.printed()}`);
}

function logBytes() {
  return existsSync(log) ? readFileSync(log) : Buffer.alloc(0);
}

function logIs(expectedFile, what) {
  const expected = readFileSync(join(expectedDir, expectedFile));
  const written = logBytes();
  if (!written.equals(expected)) {
    writeFileSync(join(outDir, `receiver-${expectedFile}`), written);
    throw new Error(`${what}: the receiver's rezf.txt (kept in ${outDir}/receiver-${expectedFile}) is not ` +
                    `belemchek-sim's ${expectedFile} (${written.length} bytes against ${expected.length})`);
  }
  say(`${what}: the receiver's rezf.txt has belemchek-sim's bytes`);
}

async function waitFor(page, what, test, ...args) {
  try {
    await page.waitForFunction(test, { timeout: kPatience_ms, polling: 100 }, ...args);
  } catch (error) {
    throw new Error(`${what}: not within ${kPatience_ms / 1000} s (${error.message})`);
  }
}

const noticeShown = () => !document.getElementById('unsent').hidden;

await launch(chromium, expectedDir, outDir);
let failure = null;
let receiver = null;
try {
  receiver = await startReceiver(0);
  say(`the receiver serves the page at ${receiver.address}`);
  let page = await openPage(receiver.address);
  await started(page);
  if ((await page.evaluate(() => window.belemchek.receiver())) === null) {
    throw new Error('the page served by the receiver did not find it');
  }

  // A test taken while the receiver is there: its record is on the receiver's disk at once.
  for (const step of [...toQuestions, ...byKeys]) await act(page, step);
  await waitFor(page, 'the record sent', () => window.belemchek.recordsStored() === 1 && window.belemchek.unsent().length === 0);
  logIs('keys.txt', 'a test taken on the page');
  const table = join(outDir, 'receiver-results.csv');
  const summary = execFileSync(teacher, ['results', log, '-o', table], { env: { ...process.env, LANGUAGE: 'en' } }).toString();
  if (!summary.includes('1 result of 1 test') || !readFileSync(table, 'utf8').includes('Әлфия')) {
    throw new Error(`belemchek-teacher results does not show the pupil's record: ${summary}`);
  }
  say('belemchek-teacher results counts it, and its table names the pupil');

  // The receiver gone: the record waits on the device, and the page says so.
  await stopReceiver(receiver);
  for (const step of [...toQuestions, ...byClicks]) await act(page, step);
  await waitFor(page, 'the second record stored', () => window.belemchek.recordsStored() === 2);
  await waitFor(page, 'the page telling that a record waits', noticeShown);
  await page.screenshot({ path: join(outDir, 'receiver-unsent.png') });  // the page as the pupil sees it then
  const notice = await page.$eval('#unsent', (element) => element.textContent);
  if (!notice.includes('укытучыга') || !notice.includes('учителю')) throw new Error(`the notice is not the page's: ${notice}`);
  if ((await page.evaluate(() => window.belemchek.unsent().length)) !== 1) throw new Error('the record is not kept to be sent');
  logIs('keys.txt', 'with the receiver stopped');
  say('with the receiver stopped, the record waits on the device and the page says so');

  // Started again at the same address: the page's next try brings the record, once.
  receiver = await startReceiver(receiver.port);
  await waitFor(page, 'the waiting record sent', () => window.belemchek.unsent().length === 0);
  await waitFor(page, 'the notice gone', () => document.getElementById('unsent').hidden);
  logIs('keys-clicks.txt', 'the receiver started again');
  await page.reload({ waitUntil: 'load' });
  await hideTools(page);
  await started(page);
  await page.evaluate(() => window.belemchek.sendNow());
  await sleep(1000);
  logIs('keys-clicks.txt', 'after a reload');
  if (pageErrors.length > 0) throw new Error(`the page's script failed: ${pageErrors.join('; ')}`);
  await page.close();
} catch (error) {
  failure = error;
  await keepFailure();
} finally {
  await closeBrowser();
  if (receiver !== null && receiver.child.exitCode === null && receiver.child.signalCode === null) {
    await stopReceiver(receiver).catch((error) => { failure ??= error; });
  }
}
if (failure !== null) {
  console.error(`receiver-check: ${failure.message}`);
  process.exit(1);
}
