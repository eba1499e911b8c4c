// Reading captured sound and finding its stretches.
#include "tests/sdl/sound_capture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace sdltest {

using testing_support::monotonic_s;

// Throws when the file cannot be opened. The bytes are taken as floats in the machine's own
// layout, with no header skipped, and an empty file gives no samples.
std::vector<float> readFloatSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The division drops an incomplete sample at the end, which a capture still being written may
    // have: 4099 bytes give 1024 samples.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::vector<SoundRun> soundRuns(std::span<const float> samples, std::int64_t minGap, float threshold) {
    std::vector<SoundRun> runs;
    std::int64_t quietFor = minGap;  // the capture starts in silence
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(samples.size()); ++i) {
        if (std::abs(samples[static_cast<std::size_t>(i)]) < threshold) {
            ++quietFor;
            continue;
        }
        // Quiet shorter than minGap stays inside a stretch, so the wave's own zero crossings do
        // not cut it. With minGap 8 and sound at samples 10, 11 and 19, the 7 quiet samples
        // between give one stretch [10, 20); with the last sound at 20 there are 8, and it opens a
        // second stretch.
        if (quietFor >= minGap || runs.empty()) runs.push_back({i, i + 1});
        else runs.back().end = i + 1;
        quietFor = 0;
    }
    return runs;
}

double measuredFrequency_hz(std::span<const float> samples, const SoundRun& run, int rate_hz) {
    // The middle of the stretch, clear of the ramps; between the first and last crossing in it.
    const std::int64_t margin = run.length() / 10;
    std::int64_t first = -1, last = -1;
    int crossings = 0;
    // The extra 1 keeps the sample before, which each step looks back at, inside the margin too.
    for (std::int64_t i = run.start + margin + 1; i < run.end - margin; ++i) {
        const bool was = samples[static_cast<std::size_t>(i - 1)] < 0, is = samples[static_cast<std::size_t>(i)] < 0;
        if (was == is) continue;
        // The first crossing only opens the span, so crossings counts the half cycles between
        // first and last. At 48000 Hz, a 1000 Hz tone crosses every 24 samples: 10 more crossings
        // span 240 samples, and 10 / 2 * 48000 / 240 gives 1000.
        if (first < 0) first = i;
        else ++crossings;
        last = i;
    }
    // Too few half cycles to measure. This also keeps the division below from a zero span, and
    // compareRuns sees the 0 as a wrong pitch.
    if (crossings < 2) return 0.0;
    return crossings / 2.0 * rate_hz / static_cast<double>(last - first);
}

std::vector<ExpectedRun> expectedRuns(const std::vector<platform::Tone>& tones) {
    std::vector<ExpectedRun> runs;
    double lastEnd_s = -1.0;
    bool sounding = false;
    for (std::size_t index = 0; index < tones.size(); ++index) {
        const platform::Tone& tone = tones[index];
        // A tone without length neither ends a stretch nor moves lastEnd_s, but it still counts in
        // index, so toneIndices keep matching the timeline given.
        if (tone.duration_units <= 0) continue;
        // A log writes its times to a tenth of a millisecond; the speaker never leaves a gap that short.
        const bool joined = std::abs(tone.start_s - lastEnd_s) < 1e-3;
        lastEnd_s = tone.end_s();
        if (tone.frequency_hz <= 0) {
            sounding = false;
            continue;
        }
        // A tone right after a silence is joined in time, yet it opens a new stretch because
        // sounding is false. As sounding turns true only after a stretch was added, runs.back()
        // always exists below.
        if (!(joined && sounding)) runs.push_back({tone.start_s, 0, {}, {}, {}});
        runs.back().units += tone.duration_units;
        runs.back().frequencies_hz.push_back(tone.frequency_hz);
        runs.back().toneUnits.push_back(tone.duration_units);
        runs.back().toneIndices.push_back(index);
        sounding = true;
    }
    return runs;
}

namespace {

// Rounds to the nearest sample. Callers pass the sum of the units, so the rounding of single tones
// does not add up over a long stretch.
std::int64_t samplesOfUnits(std::int64_t units, int rate_hz) {
    return static_cast<std::int64_t>(static_cast<double>(units) * rate_hz * platform::kUnitSeconds + 0.5);
}

// The end (exclusive) of the piece of `run` from tone `from` on that a captured stretch of `length`
// samples holds, or 0 when no whole number of tones is that long.
std::size_t pieceEnd(const ExpectedRun& run, std::size_t from, std::int64_t length, int rate_hz) {
    std::int64_t units = 0;
    std::size_t best = 0;
    for (std::size_t k = from; k < run.toneUnits.size(); ++k) {
        units += run.toneUnits[k];
        // A later match replaces an earlier one, so the longest fitting piece wins. If the tones
        // end at 100, 300 and 600 samples, a length of 296 gives 2 and a length of 310 gives 0.
        if (std::abs(static_cast<double>(samplesOfUnits(units, rate_hz) - length)) <= kEdgeSlack_samples) best = k + 1;
    }
    return best;
}

}  // namespace

RunComparison compareRuns(std::span<const float> samples, const std::vector<ExpectedRun>& expected, int rate_hz,
                          int allowedBreaks, const std::vector<bool>& excusedBefore) {
    const std::vector<SoundRun> runs = soundRuns(samples);
    RunComparison result;
    std::size_t j = 0;
    auto fail = [&](const std::string& why) {
        result.message = why;
        return result;
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedRun& e = expected[i];
        // Each pass uses up one captured stretch (j) and one or more tones (from). An expected
        // stretch that came apart therefore takes several passes.
        for (std::size_t from = 0; from < e.toneUnits.size(); ++j) {
            std::ostringstream where;
            where << "the timeline's stretch " << i << " (at " << e.start_s << " s, " << e.toneUnits.size()
                  << " tones from " << e.frequencies_hz.front() << " Hz, " << e.units << " units), from its tone "
                  << from;
            if (j >= runs.size()) return fail("the capture ends before " + where.str());
            const SoundRun& run = runs[j];
            const std::size_t to = pieceEnd(e, from, run.length(), rate_hz);
            // Any real piece ends past from, so 0 can stand for no match; going on with it would
            // never finish the tones.
            if (to == 0) {
                std::ostringstream why;
                why << "the capture's stretch " << j << " at " << static_cast<double>(run.start) / rate_hz << " s is "
                    << run.length() << " samples, no whole number of tones of " << where.str();
                return fail(why.str());
            }
            // The captured stretch ended before the timeline's did, so the break lies before tone
            // `to`. Its index in the whole timeline decides whether it is excused; an index beyond
            // the end of excusedBefore is not.
            if (to < e.toneUnits.size()) {
                const bool excused = to < e.toneIndices.size() && e.toneIndices[to] < excusedBefore.size() &&
                                     excusedBefore[e.toneIndices[to]];
                if (!excused) ++result.breaks;
            }
            const bool onePitch = std::all_of(e.frequencies_hz.begin() + static_cast<std::ptrdiff_t>(from),
                                              e.frequencies_hz.begin() + static_cast<std::ptrdiff_t>(to),
                                              [&](int f) { return f == e.frequencies_hz[from]; });
            const double f = e.frequencies_hz[from];
            // Only a piece of at least 4 cycles is measured, which at 440 Hz and 48000 samples a
            // second means 437 samples. Shorter or mixed pieces are held to their length alone and
            // do not count in pitchesChecked.
            if (onePitch && static_cast<double>(run.length()) * f / rate_hz >= 4) {
                const double measured = measuredFrequency_hz(samples, run, rate_hz);
                if (std::abs(measured - f) > 0.01 * f) {
                    return fail("the capture's stretch " + std::to_string(j) + " sounds at " + std::to_string(measured) +
                                " Hz, not " + std::to_string(f) + " Hz, in " + where.str());
                }
                ++result.pitchesChecked;
            }
            from = to;
        }
    }
    // j never passes runs.size(), as the loop returns first, so the subtraction cannot wrap.
    if (j != runs.size()) return fail("the capture has " + std::to_string(runs.size() - j) + " stretches more");
    if (result.breaks > allowedBreaks) {
        return fail(std::to_string(result.breaks) + " runs of joined tones came apart; at most " +
                    std::to_string(allowedBreaks) + " may");
    }
    result.matches = true;
    return result;
}

bool awaitCaptured(const std::filesystem::path& capture, std::size_t stretches, double after_s, double timeout_s) {
    const auto after = static_cast<std::int64_t>(after_s * kCaptureRate_hz);
    const double deadline = monotonic_s() + timeout_s;
    // Looks at least once, even with no time to wait, and reads the whole capture again on each
    // pass.
    do {
        std::error_code ignored;
        // The capture may not exist yet, and readFloatSamples would throw.
        if (std::filesystem::exists(capture, ignored)) {
            const std::vector<float> samples = readFloatSamples(capture);
            const std::vector<SoundRun> runs = soundRuns(samples);
            // The time is counted in samples written since the last stretch found so far, so a new
            // stretch starts the count again.
            if (runs.size() >= stretches && (runs.empty() || static_cast<std::int64_t>(samples.size()) - runs.back().start >= after)) {
                return true;
            }
        }
        usleep(20'000);
    } while (monotonic_s() < deadline);
    return false;
}

bool awaitPlayedOut(const std::filesystem::path& capture, const std::vector<platform::Tone>& tones, double timeout_s) {
    const std::vector<ExpectedRun> expected = expectedRuns(tones);
    // A timeline of silences alone needs no capture file.
    if (expected.empty()) return true;
    double end_s = 0;
    for (const platform::Tone& tone : tones) end_s = std::max(end_s, tone.end_s());
    constexpr double kBeyondTheLead_s = 0.1;
    // If the last stretch starts at 2.0 s and the timeline ends at 2.5 s, the capture must reach
    // 0.6 s past that start. Silences at the end of the timeline count too.
    return awaitCaptured(capture, expected.size(), end_s - expected.back().start_s + kBeyondTheLead_s, timeout_s);
}

std::vector<platform::Tone> readToneLog(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<platform::Tone> tones;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        platform::Tone tone;
        std::string frequency;
        // Skips a line without all three fields, such as an empty one.
        if (!(fields >> tone.start_s >> frequency >> tone.duration_units)) continue;
        tone.beep = frequency == "beep";
        // std::stoi throws when the field is neither "beep" nor starts with a number.
        tone.frequency_hz = tone.beep ? platform::kBeepFrequencyHz : std::stoi(frequency);
        tones.push_back(tone);
    }
    return tones;
}

}  // namespace sdltest
