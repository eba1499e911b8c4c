// The speaker's timeline of tones, and the music-string reader that turns a melody into sounds.
#include "platform/speaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/rounding.h"

namespace platform {

namespace {

// A duration is a 16-bit count of timer ticks at most; anything longer (or a NaN) is an absurd
// request, and this cap keeps every end time far inside an int of units.
constexpr double kMaxDurationTicks = 65535;

// The top octave of the PC speaker's note table; each lower octave halves it.
constexpr int kTopOctave = 6;
constexpr std::array<int, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};

// A whole note at tempo 1 in units: four quarter notes of a minute each, 240 s, at 18.2 x 22 (about
// 400) units per second.
constexpr int kWholeNoteUnitsAtTempo1 = 96000;

constexpr int kMinTempo = 32, kMaxTempo = 255;
constexpr int kMinOctave = 0, kMaxOctave = 6;
constexpr int kMinLength = 1, kMaxLength = 64;

// A number in a music string is read up to this value; more digits cannot bring it back into any
// command's range, so saturating here only keeps the reading from overflowing.
constexpr int kNumberCap = 100000;

bool inRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Semitone of a note letter within its octave: C 0 ... B 11.
int semitoneOf(char letter) {
    constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return kFromA[static_cast<std::size_t>(letter - 'a')];
}

// Blanks are ignored everywhere in a music string, also between a command and its number ("t 200",
// "c 8 .") or inside one, so a melody can be spaced out for reading.
std::string withoutBlanks(std::string_view music) {
    std::string text;
    for (const char c : music) {
        if (c != ' ' && c != '\t') text += c;
    }
    return text;
}

// Reads a music string one command at a time, updating the music state and collecting sounds.
class MusicReader {
public:
    MusicReader(std::string_view music, MusicState& state) : text_(withoutBlanks(music)), state_(state) {}

    std::vector<MusicSound> run() {
        while (pos_ < text_.size()) command(lower(text_[pos_++]));
        return std::move(sounds_);
    }

private:
    void command(char c) {
        if (c >= 'a' && c <= 'g') return note(c);
        switch (c) {
            case 'm': return mode();
            case 't': return setIfInRange(state_.tempo, kMinTempo, kMaxTempo);
            case 'o': return setIfInRange(state_.octave, kMinOctave, kMaxOctave);
            case 'l': return setIfInRange(state_.length, kMinLength, kMaxLength);
            case '<': state_.octave = std::max(state_.octave - 1, kMinOctave); return;
            case '>': state_.octave = std::min(state_.octave + 1, kMaxOctave); return;
            case 'p': return rest();
            default: return;  // characters the speaker does not know, and stray digits and dots
        }
    }

    // "mf" foreground, "mb" background; any other "m" and letter (articulation and the like) is
    // passed over, since the speaker always plays notes at 7/8 of their length.
    void mode() {
        if (pos_ >= text_.size()) return;
        const char c = lower(text_[pos_]);
        if (c < 'a' || c > 'z') return;
        ++pos_;
        if (c == 'f') state_.foreground = true;
        if (c == 'b') state_.foreground = false;
    }

    // A state command with a value out of its range (or no value) is ignored: the state stays as it
    // was, so a mistyped melody plays on in the tempo, octave or length it had.
    void setIfInRange(int& field, int lo, int hi) {
        const std::optional<int> n = number();
        if (n && inRange(*n, lo, hi)) field = *n;
    }

    // A note: its letter, then "#" or "+" for a semitone up, or "-" for a semitone down (a sharp or
    // flat on B or C reaches into the neighbouring octave, and stops at the ends of the table), then
    // its length and its dots. It sounds for 7/8 of its length and is silent for the rest, which is
    // what gives a run of equal notes its separate attacks.
    void note(char letter) {
        int semitone = semitoneOf(letter);
        if (pos_ < text_.size()) {
            const char accidental = text_[pos_];
            const int step = (accidental == '#' || accidental == '+') ? 1 : accidental == '-' ? -1 : 0;
            if (step != 0) {
                semitone += step;
                ++pos_;
            }
        }
        const int units = lengthWithDots();
        sounds_.push_back({pitchHz(state_.octave, semitone), std::max(1, 7 * units / 8)});
        if (units / 8 > 0) sounds_.push_back({0, units / 8});
    }

    // A rest: one silence of its whole length.
    void rest() { sounds_.push_back({0, lengthWithDots()}); }

    // The length of a note or rest in units: 1/n when n is given and from 1 to 64, otherwise the
    // default length; each dot adds half (rounded down) of what the addition before it added.
    int lengthWithDots() {
        const std::optional<int> n = number();
        const int divisor = (n && inRange(*n, kMinLength, kMaxLength)) ? *n : state_.length;
        int units = lengthUnits(state_.tempo, divisor);
        int added = units;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            added /= 2;
            units += added;
        }
        return units;
    }

    // The decimal number at the reading position, if one stands there; saturates at kNumberCap.
    std::optional<int> number() {
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
        int value = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            value = std::min(kNumberCap, value * 10 + (text_[pos_] - '0'));
            ++pos_;
        }
        return value;
    }

    std::string text_;
    std::size_t pos_ = 0;
    MusicState& state_;
    std::vector<MusicSound> sounds_;
};

}  // namespace

int durationUnits(double ticks) {
    if (!(ticks > 0)) return 0;  // also NaN
    return static_cast<int>(roundHalfEven(std::min(ticks, kMaxDurationTicks) * kUnitsPerTick));
}

Tone Speaker::start(double now_s, int frequency_hz, int duration_units, bool beep) {
    // The speaker cannot play two sounds at once; a sound asked for just after the previous one ended
    // is taken as its continuation, so a melody stays seamless whatever the wait's latency was.
    const bool joins = now_s <= busyUntil_s_ + kJoinTolerance_s;
    const Tone tone{joins ? busyUntil_s_ : now_s, frequency_hz, std::max(0, duration_units), beep};
    busyUntil_s_ = tone.end_s();
    return tone;
}

int pitchHz(int octave, int semitone) {
    // A semitone outside 0-11 (from a sharp or flat) moves into the neighbouring octave; beyond the
    // table's seven octaves the end notes are kept.
    const int clampedOctave = std::clamp(octave, kMinOctave, kMaxOctave);
    const int clampedSemitone = std::clamp(semitone, -12, 23);
    const int index = std::clamp(clampedOctave * 12 + clampedSemitone, 0, 12 * (kTopOctave + 1) - 1);
    const int shift = kTopOctave - index / 12;
    const int topHz = kTopOctaveHz[static_cast<std::size_t>(index % 12)];
    // Each octave down halves the top octave's frequency, rounded to nearest with halves up.
    return shift == 0 ? topHz : (topHz + (1 << (shift - 1))) >> shift;
}

int lengthUnits(int tempo, int n) {
    const long long divisor = static_cast<long long>(tempo) * n;
    if (divisor <= 0) return 0;
    return static_cast<int>(kWholeNoteUnitsAtTempo1 / divisor);
}

std::vector<MusicSound> parseMusic(std::string_view music, MusicState& state) {
    return MusicReader(music, state).run();
}

}  // namespace platform
