// What a page of the program sounded, against belemchek-sim's tone log of the same test. The page's
// audio is tapped where it reaches the browser's output; its samples are cut into notes where they
// fall silent or change pitch, and the notes long enough to measure (the melodies' and the results
// screen's) are held, in order, to the log's tones, joined as the speaker joins them.

// Notes shorter than this are not compared: the typing tones and the effects' sweeps last a few
// milliseconds each and run together.
const kShortest_s = 0.04;

// Run in the page before its scripts: every source connected to an output is heard by a tap too.
export async function listenInPage(page) {
  await page.evaluateOnNewDocument(() => {
    const heard = { rate: 0, runs: [] };
    window.belemchekHeard = heard;
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode && !this.belemchekTapped) {
        this.belemchekTapped = true;
        const context = this.context;
        const tap = context.createScriptProcessor(4096, 1, 1);
        const run = [];  // one per context: SDL makes a new one each time the device opens
        heard.runs.push(run);
        tap.onaudioprocess = (event) => {
          heard.rate = context.sampleRate;
          run.push(Float32Array.from(event.inputBuffer.getChannelData(0)));
          event.outputBuffer.getChannelData(0).fill(0);
        };
        connect.call(this, tap);
        connect.call(tap, target);
      }
      return connect.call(this, target, ...rest);
    };
  });
}

// The notes the page has sounded so far: { frequency_hz, duration_s }, found in the page.
export async function notesHeard(page, shortest_s = kShortest_s) {
  return page.evaluate((shortest) => {
    const { rate, runs } = window.belemchekHeard;
    const notes = [];
    // Half-periods of a note agree within this share; a silence is this long at least.
    const kSamePitch = 0.04, kSilence_s = 0.002;
    for (const chunks of runs) {
      const length = chunks.reduce((sum, chunk) => sum + chunk.length, 0);
      const samples = new Float32Array(length);
      let at = 0;
      for (const chunk of chunks) {
        samples.set(chunk, at);
        at += chunk.length;
      }
      // The zero crossings of each sounding stretch; a note ends where the half-period changes.
      let quiet = 0, lastCrossing = -1, noteStart = -1, halfPeriods = [], halfSum = 0;
      const endNote = (end) => {
        if (noteStart >= 0 && halfPeriods.length >= 2) {
          const mean = halfSum / halfPeriods.length;
          const duration = (end - noteStart) / rate;
          if (duration >= shortest) notes.push({ frequency_hz: rate / (2 * mean), duration_s: duration });
        }
        noteStart = -1;
        halfPeriods = [];
        halfSum = 0;
        lastCrossing = -1;
      };
      for (let i = 1; i < samples.length; ++i) {
        if (samples[i] === 0) {
          if (++quiet >= kSilence_s * rate) endNote(i - quiet);
          continue;
        }
        quiet = 0;
        if (noteStart < 0) noteStart = i;
        if ((samples[i] > 0) === (samples[i - 1] > 0) || samples[i - 1] === 0) continue;
        if (lastCrossing >= 0) {
          const half = i - lastCrossing;
          const mean = halfPeriods.length > 0 ? halfSum / halfPeriods.length : half;
          if (Math.abs(half - mean) > kSamePitch * mean && halfPeriods.length >= 2) {
            const start = lastCrossing;
            endNote(lastCrossing);
            noteStart = start;
          }
          halfPeriods.push(half);
          halfSum += half;
        }
        lastCrossing = i;
      }
      endNote(samples.length);
    }
    return notes;
  }, shortest_s);
}

// belemchek-sim's tone log (lines "START_S FREQUENCY_HZ UNITS") as notes: a tone joined to the one
// before at the same pitch (it starts where that one ends) is one note with it, as the ear hears it.
export function notesOfToneLog(text, shortest_s = kShortest_s) {
  const kUnit_s = 1 / (22 * 18.2);
  const notes = [];
  let last = null;
  for (const line of text.split('\n')) {
    const [start, frequency, units] = line.trim().split(/\s+/).map(Number);
    if (!Number.isFinite(units)) continue;
    const duration = units * kUnit_s;
    if (last !== null && frequency === last.frequency_hz && frequency !== 0 && Math.abs(start - last.end_s) < 1e-3) {
      last.duration_s += duration;
      last.end_s += duration;
      continue;
    }
    last = { frequency_hz: frequency, duration_s: duration, end_s: start + duration };
    notes.push(last);
  }
  return notes.filter((note) => note.frequency_hz > 0 && note.duration_s >= shortest_s)
              .map(({ frequency_hz, duration_s }) => ({ frequency_hz, duration_s }));
}

// Notes of one pitch after one another as one: a note that a page too busy to keep up cut in two
// (a tone handed to the output late leaves a gap) is still the note.
function joinedByPitch(notes) {
  const joined = [];
  for (const note of notes) {
    const last = joined[joined.length - 1];
    if (last !== undefined && Math.abs(last.frequency_hz - note.frequency_hz) <= 0.02 * note.frequency_hz) {
      last.duration_s += note.duration_s;
    } else {
      joined.push({ ...note });
    }
  }
  return joined;
}

// Where the notes heard differ from those expected; null when they agree: the same pitches in the
// same order (within 2 %), and as long together (within 3 %). How long each note is depends on the
// tone schedule, which the native tests hold to the sample; here a busy machine may cut a note.
export function notesDiffer(heardNotes, expectedNotes) {
  const [heard, expected] = [joinedByPitch(heardNotes), joinedByPitch(expectedNotes)];
  const show = (notes) => notes.map((n) => `${n.frequency_hz.toFixed(0)} Hz ${(n.duration_s * 1000).toFixed(0)} ms`).join(', ');
  const both = `\n  heard    ${show(heard)}\n  expected ${show(expected)}`;
  if (heard.length !== expected.length) return `${heard.length} notes heard, ${expected.length} expected:${both}`;
  for (let i = 0; i < heard.length; ++i) {
    if (Math.abs(heard[i].frequency_hz - expected[i].frequency_hz) > 0.02 * expected[i].frequency_hz) {
      return `note ${i + 1}: heard ${show([heard[i]])}, expected ${show([expected[i]])}:${both}`;
    }
  }
  const total = (notes) => notes.reduce((sum, n) => sum + n.duration_s, 0);
  if (Math.abs(total(heard) - total(expected)) > 0.03 * total(expected)) {
    return `the notes last ${total(heard).toFixed(2)} s together, ${total(expected).toFixed(2)} s expected:${both}`;
  }
  return null;
}
