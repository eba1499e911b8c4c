// Fuzzing the music strings. The input is a few melodies, one a line, played in turn with Playmelody
// on one simulated machine, so that the music state carries over from one to the next as it does in
// the program. After every melody:
// - the music state is within its ranges (tempo 32-255, octave 0-6, length 1-64);
// - no sound starts before the one before it has ended, each lasts at least one unit, and every
//   pitch is one of the speaker's note table (seven octaves, each the one above halved);
// - a foreground melody has ended when Playmelody returns;
// - a melody written only with the commands of the music-string language as it is documented (no
//   blanks, sharps, flats or other extensions, every number in its range) gives exactly the sounds
//   and the state that a reading of that language of its own gives.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "platform/speaker.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kMelodiesPerInput = 8;

// The top octave of the note table, C to B; each lower octave halves it, rounded to nearest with
// halves up.
constexpr std::array<int, 12> kOctave6Hz = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

int tableHz(int octave, int semitone) {
    const double divisor = std::ldexp(1.0, 6 - octave);
    return static_cast<int>(std::floor(kOctave6Hz[static_cast<std::size_t>(semitone)] / divisor + 0.5));
}

const std::set<int>& noteTable() {
    static const std::set<int> table = [] {
        std::set<int> hz;
        for (int octave = 0; octave <= 6; ++octave) {
            for (int semitone = 0; semitone < 12; ++semitone) hz.insert(tableHz(octave, semitone));
        }
        return hz;
    }();
    return table;
}

struct Sound {
    int frequency_hz;
    int units;
    friend bool operator==(const Sound&, const Sound&) = default;
};

// The documented language only: nullopt as soon as the melody steps outside it.
class DocumentedMelody {
public:
    DocumentedMelody(std::string_view text, platform::MusicState state) : text_(text), state_(state) {}

    std::optional<std::vector<Sound>> read() {
        while (at_ < text_.size()) {
            const char c = lower(text_[at_++]);
            bool ok = true;
            if (c >= 'a' && c <= 'g') ok = note(c);
            else if (c == 'm') ok = foreground();
            else if (c == 't') ok = setting(state_.tempo, 32, 255);
            else if (c == 'o') ok = setting(state_.octave, 0, 6);
            else if (c == 'l') ok = setting(state_.length, 1, 64);
            else if (c == '<') state_.octave = std::max(0, state_.octave - 1);
            else if (c == '>') state_.octave = std::min(6, state_.octave + 1);
            else if (c == 'p') ok = rest();
            else ok = false;
            if (!ok) return std::nullopt;
        }
        return sounds_;
    }
    [[nodiscard]] const platform::MusicState& state() const { return state_; }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

    std::optional<int> number() {
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return std::nullopt;
        long long n = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            n = std::min(n * 10 + (text_[at_++] - '0'), 1000000LL);
        }
        return static_cast<int>(n);
    }

    bool foreground() {
        if (at_ >= text_.size() || lower(text_[at_++]) != 'f') return false;
        state_.foreground = true;
        return true;
    }

    bool setting(int& field, int lo, int hi) {
        const auto n = number();
        if (!n || *n < lo || *n > hi) return false;
        field = *n;
        return true;
    }

    int lengthUnits(int n) const { return 96000 / (state_.tempo * n); }

    bool note(char letter) {
        static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        int n = state_.length;
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            const auto given = number();
            if (*given < 1 || *given > 64) return false;
            n = *given;
        }
        int units = lengthUnits(n);
        // Each dot adds half of what the part before it added.
        for (int added = units; at_ < text_.size() && text_[at_] == '.'; ++at_) {
            added /= 2;
            units += added;
        }
        sounds_.push_back({tableHz(state_.octave, kSemitone[letter - 'a']), std::max(1, 7 * units / 8)});
        if (units / 8 > 0) sounds_.push_back({0, units / 8});
        return true;
    }

    bool rest() {
        const auto n = number();
        if (!n || *n < 1 || *n > 64) return false;
        if (at_ < text_.size() && text_[at_] == '.') return false;  // a dotted rest is not documented
        sounds_.push_back({0, lengthUnits(*n)});
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    platform::MusicState state_;
    std::vector<Sound> sounds_;
};

std::string describe(const platform::MusicState& s) {
    return "tempo " + std::to_string(s.tempo) + " octave " + std::to_string(s.octave) + " length " +
           std::to_string(s.length) + (s.foreground ? " foreground" : " background");
}

std::string describe(const std::vector<Sound>& sounds) {
    std::string s;
    for (const auto& sound : sounds) s += std::to_string(sound.frequency_hz) + "/" + std::to_string(sound.units) + " ";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Long melodies take hours of virtual time; none of it is waited for in real time.
    platform::sim::SimBackend backend({.limit_s = 1e12});
    platform::Machine machine(backend);
    platform::CurrentMachine current(machine);

    for (std::size_t melodies = 0; melodies < kMelodiesPerInput && !input.empty(); ++melodies) {
        const std::size_t cut = std::min(input.find('\n'), input.size());
        const std::string_view melody = input.substr(0, cut);
        input.remove_prefix(std::min(cut + 1, input.size()));

        DocumentedMelody documented(melody, machine.music);
        const auto expected = documented.read();
        const std::size_t firstTone = backend.tones().size();
        platform::Playmelody(melody);

        const platform::MusicState& state = machine.music;
        FUZZ_EXPECT(state.tempo >= 32 && state.tempo <= 255 && state.octave >= 0 && state.octave <= 6 &&
                        state.length >= 1 && state.length <= 64,
                    "music state out of range: " + describe(state));
        const auto& tones = backend.tones();
        std::vector<Sound> sounds;
        for (std::size_t i = firstTone; i < tones.size(); ++i) {
            const platform::Tone& tone = tones[i];
            sounds.push_back({tone.frequency_hz, tone.duration_units});
            FUZZ_EXPECT(tone.duration_units >= 1, "a sound of " + std::to_string(tone.duration_units) + " units");
            FUZZ_EXPECT(tone.frequency_hz == 0 || noteTable().contains(tone.frequency_hz),
                        std::to_string(tone.frequency_hz) + " Hz is not in the note table");
            FUZZ_EXPECT(i == 0 || tone.start_s >= tones[i - 1].end_s(),
                        "a sound starts at " + std::to_string(tone.start_s) + " s, before the one before it ends at " +
                            std::to_string(tones[i - 1].end_s()) + " s");
            FUZZ_EXPECT(!tone.beep, "a melody beeped");
        }
        if (state.foreground) {
            FUZZ_EXPECT(machine.speaker.busyUntil_s() <= backend.now_s(), "a foreground melody still sounds");
        }
        if (expected) {
            FUZZ_EXPECT(sounds == *expected, "'" + std::string(melody) + "' sounds " + describe(sounds) +
                                                 "; documented: " + describe(*expected));
            FUZZ_EXPECT(state == documented.state(),
                        "'" + std::string(melody) + "' leaves " + describe(state) + "; documented: " +
                            describe(documented.state()));
        }
    }
    return 0;
}
