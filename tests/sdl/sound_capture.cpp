// Reading captured sound and finding its stretches.
#include "tests/sdl/sound_capture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace sdltest {

std::vector<float> readFloatSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    for (std::int64_t i = run.start + margin + 1; i < run.end - margin; ++i) {
        const bool was = samples[static_cast<std::size_t>(i - 1)] < 0, is = samples[static_cast<std::size_t>(i)] < 0;
        if (was == is) continue;
        if (first < 0) first = i;
        else ++crossings;
        last = i;
    }
    if (crossings < 2) return 0.0;
    return crossings / 2.0 * rate_hz / static_cast<double>(last - first);
}

std::vector<ExpectedRun> expectedRuns(const std::vector<platform::Tone>& tones) {
    std::vector<ExpectedRun> runs;
    double lastEnd_s = -1.0;
    bool sounding = false;
    for (const platform::Tone& tone : tones) {
        if (tone.duration_units <= 0) continue;
        // A log writes its times to a tenth of a millisecond; the speaker never leaves a gap that short.
        const bool joined = std::abs(tone.start_s - lastEnd_s) < 1e-3;
        lastEnd_s = tone.end_s();
        if (tone.frequency_hz <= 0) {
            sounding = false;
            continue;
        }
        if (!(joined && sounding)) runs.push_back({tone.start_s, 0, {}});
        runs.back().units += tone.duration_units;
        runs.back().frequencies_hz.push_back(tone.frequency_hz);
        sounding = true;
    }
    return runs;
}

std::string firstDifference(const std::vector<SoundRun>& runs, const std::vector<ExpectedRun>& expected, int rate_hz) {
    const std::size_t n = std::min(runs.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double off = std::abs(static_cast<double>(runs[i].length() - expected[i].samples(rate_hz)));
        if (off <= kEdgeSlack_samples) continue;
        std::ostringstream text;
        text << "stretch " << i << " at " << static_cast<double>(runs[i].start) / rate_hz << " s of the capture is "
             << runs[i].length() << " samples; the timeline's stretch " << i << " at " << expected[i].start_s
             << " s has " << expected[i].units << " units (" << expected[i].samples(rate_hz) << " samples) of "
             << expected[i].frequencies_hz.size() << " tones from " << expected[i].frequencies_hz.front() << " Hz";
        return text.str();
    }
    return "the first " + std::to_string(n) + " stretches agree";
}

std::vector<platform::Tone> readToneLog(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<platform::Tone> tones;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        platform::Tone tone;
        std::string frequency;
        if (!(fields >> tone.start_s >> frequency >> tone.duration_units)) continue;
        tone.beep = frequency == "beep";
        tone.frequency_hz = tone.beep ? platform::kBeepFrequencyHz : std::stoi(frequency);
        tones.push_back(tone);
    }
    return tones;
}

}  // namespace sdltest
