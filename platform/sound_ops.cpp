// The program's speaker operations: single tones, the system beep and music strings.
#include "platform/machine.h"
#include "platform/rounding.h"

namespace platform {

namespace {

// The timer divisor behind a tone is 16 bits wide; frequencies are kept to the range a 16-bit
// signed count can ask for.
constexpr std::int64_t kMaxFrequencyHz = 32767;

}  // namespace

void Playtone(double frequency_hz, double duration_ticks) {
    // Negative, NaN and absurd frequencies clamp: below 0 is silence, above the top the highest tone.
    const auto frequency = static_cast<int>(roundClamped(frequency_hz, 0, kMaxFrequencyHz));
    machine().startSound(frequency, durationUnits(duration_ticks));
}

void Beep() {
    // The BIOS beep waits for its own end before it returns, unlike a tone.
    Machine& m = machine();
    m.startSound(kBeepFrequencyHz, kBeepUnits, /*beep=*/true);
    m.waitUntil(m.speaker.busyUntil_s());
}

void Playmelody(std::string_view music) {
    Machine& m = machine();
    const std::vector<MusicSound> sounds = parseMusic(music, m.music);
    // Each sound waits in startSound for the one before it, so a background melody returns once its
    // last sound has started; a foreground one also waits until the speaker is quiet, so that the
    // program's next step (a pause, a fade) begins after the music.
    for (const MusicSound& sound : sounds) m.startSound(sound.frequency_hz, sound.duration_units);
    if (m.music.foreground && m.speaker.busyUntil_s() > m.backend.now_s()) {
        m.waitUntil(m.speaker.busyUntil_s());
    }
}

}  // namespace platform
