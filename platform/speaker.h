// The PC speaker: tones on a timeline, and the music strings with their state that lasts from one
// melody to the next. The machine waits and starts tones here; a backend plays the timeline.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Durations are counted in clock ticks of the PC timer (1/18.2 s) and held in whole units of 1/22 tick.
inline constexpr double kTickSeconds = 1.0 / 18.2;
inline constexpr int kUnitsPerTick = 22;
inline constexpr double kUnitSeconds = kTickSeconds / kUnitsPerTick;

// The system beep: 800 Hz for a quarter of a second, in whole units.
inline constexpr int kBeepFrequencyHz = 800;
inline constexpr int kBeepUnits = 100;

// One sound on the timeline. Frequency 0 is silence.
struct Tone {
    double start_s = 0;
    int frequency_hz = 0;
    int duration_units = 0;
    bool beep = false;
    [[nodiscard]] double end_s() const { return start_s + duration_units * kUnitSeconds; }
    friend bool operator==(const Tone&, const Tone&) = default;
};

// Ticks to whole units, halves to even: 0.1 tick is 2 units, 0.2 tick 4.
int durationUnits(double ticks);

// The speaker plays one sound at a time: a new one starts when the one before has ended.
class Speaker {
public:
    // A tone that starts this close behind the end of the one before is joined to it, so that the
    // latency of a real wait does not put gaps into a melody.
    static constexpr double kJoinTolerance_s = 0.02;

    [[nodiscard]] double busyUntil_s() const { return busyUntil_s_; }
    // Starts a sound at now_s, or at the end of the previous sound when now_s is just behind it.
    Tone start(double now_s, int frequency_hz, int duration_units, bool beep = false);

private:
    double busyUntil_s_ = 0;
};

// The music state, kept from one call of Playmelody to the next.
struct MusicState {
    int tempo = 120;   // quarter notes per minute, 32-255
    int octave = 4;    // 0-6
    int length = 4;    // default note length 1/length, 1-64
    bool foreground = true;
    friend bool operator==(const MusicState&, const MusicState&) = default;
};

// One sound of a melody, in units; frequency 0 is a silence.
struct MusicSound {
    int frequency_hz = 0;
    int duration_units = 0;
    friend bool operator==(const MusicSound&, const MusicSound&) = default;
};

// A note's pitch: octave 0-6, semitone 0 (C) to 11 (B).
int pitchHz(int octave, int semitone);

// The length 1/n at tempo T in units: 96000 div (T x n).
int lengthUnits(int tempo, int n);

// Reads a music string, updating the state, and returns its sounds in order: each note as a tone of
// (7 x units) div 8 units (at least 1) and a silence of units div 8 (left out when 0), each rest as
// one silence. Commands the speaker does not know are skipped.
std::vector<MusicSound> parseMusic(std::string_view music, MusicState& state);

}  // namespace platform
