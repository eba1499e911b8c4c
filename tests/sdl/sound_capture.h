// The sound a test captured with SDL's disk audio driver (raw 32-bit float samples, one channel), cut
// into stretches of sound between silences, and the stretches a speaker timeline should give.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace sdltest {

// The program's output rate, which the disk driver keeps as it is.
inline constexpr int kCaptureRate_hz = 48000;

std::vector<float> readFloatSamples(const std::filesystem::path& path);

// How far a measured stretch's ends may lie from the tone's edges, in samples: the edge ramps start
// and end below the silence threshold, and the more so where the wave itself crosses zero there.
inline constexpr double kEdgeSlack_samples = 6.0;

struct SoundRun {
    std::int64_t start = 0, end = 0;  // samples [start, end)
    [[nodiscard]] std::int64_t length() const { return end - start; }
};

// Stretches of sound parted by at least `minGap` samples of silence. The output is exactly 0 where
// no tone is, and an edge ramp begins below `threshold`.
std::vector<SoundRun> soundRuns(std::span<const float> samples, std::int64_t minGap = 8, float threshold = 1e-4F);

// The pitch of a stretch holding one tone, from its zero crossings (the edges left out).
double measuredFrequency_hz(std::span<const float> samples, const SoundRun& run, int rate_hz);

// What a timeline should sound like: joined tones with a pitch run on as one stretch; a silence or a
// gap ends it.
struct ExpectedRun {
    double start_s = 0;
    std::int64_t units = 0;
    std::vector<int> frequencies_hz;  // of its tones, in order
    std::vector<int> toneUnits;       // and their lengths
    std::vector<std::size_t> toneIndices;  // and where they stand in the timeline given
    [[nodiscard]] std::int64_t samples(int rate_hz) const {
        return static_cast<std::int64_t>(static_cast<double>(units) * rate_hz * platform::kUnitSeconds + 0.5);
    }
};
std::vector<ExpectedRun> expectedRuns(const std::vector<platform::Tone>& tones);

// Captured stretches held against the timeline's, tone by tone: each as long as its tones (within
// the edge slack) and, where it holds one pitch long enough to count its cycles, at that pitch (1 %).
// A stretch of joined tones may come apart at a tone boundary at most `allowedBreaks` times: where
// the program itself works between two tones for longer than the speaker waits to join them. Besides
// those, it may come apart before a tone of the timeline whose index `excusedBefore` marks.
struct RunComparison {
    bool matches = false;
    std::string message;  // what differs first, when not
    int breaks = 0;
    int pitchesChecked = 0;
};
RunComparison compareRuns(std::span<const float> samples, const std::vector<ExpectedRun>& expected, int rate_hz,
                          int allowedBreaks, const std::vector<bool>& excusedBefore = {});

// Waits, at most timeout_s, until a capture still being written holds at least `stretches` stretches
// of sound and `after_s` seconds from the start of its last; whether it came to. The output may lag
// behind the program on a busy machine, so what the program has played is known from the capture.
bool awaitCaptured(const std::filesystem::path& capture, std::size_t stretches, double after_s, double timeout_s);
// The same for the whole timeline: its stretches, and from the start of its last to its end, and a
// little more for the output's lead: the program has played the timeline out.
bool awaitPlayedOut(const std::filesystem::path& capture, const std::vector<platform::Tone>& tones, double timeout_s);

// The tone log of belemchek-sim --tones: a line per sound, "start_s<TAB>frequency_hz<TAB>units".
std::vector<platform::Tone> readToneLog(const std::filesystem::path& path);

}  // namespace sdltest
