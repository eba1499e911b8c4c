// Telling when the program waits for input.
#include "platform/sim/input_wait.h"

namespace simrun {

// Judges from successive polls whether the program idles for input. A blocked read counts at once,
// and any poll other than an empty keyboard check leaves the stored state alone. An empty check
// restarts the quiet period after a screen write or too long a gap, else measures it against
// kQuiet_s.
bool InputWait::waiting(const platform::Machine& machine, platform::PollKind kind, double now_s) {
    if (kind == platform::PollKind::KeyboardBlocked) return true;
    if (kind != platform::PollKind::KeyboardEmpty) return false;
    const std::uint64_t pixels = machine.screen.pixelWrites();
    const std::uint64_t palette = machine.screen.paletteWrites();
    const bool stillQuiet = watching_ && pixels == pixelWrites_ && palette == paletteWrites_ &&
                            now_s - lastKeyboardPoll_s_ <= kLongestGap_s;
    lastKeyboardPoll_s_ = now_s;
    if (!stillQuiet) {
        watching_ = true;
        quietSince_s_ = now_s;
        pixelWrites_ = pixels;
        paletteWrites_ = palette;
        return false;
    }
    return now_s - quietSince_s_ >= kQuiet_s;
}

}  // namespace simrun
