// SDL's audio in a browser is an AudioContext, which the browser starts only after the page has been
// touched; the page resumes it at every touch (index.html). A context just made may still say
// "suspended" for a moment where it is allowed to run (some browsers start it a little later), so it
// counts as held back only once it has been seen so for a tenth of a second: a tone due in that
// moment waits that little on the output, as it would on a desktop's device starting.
#include <emscripten.h>

#include "platform/sdl/os/audio_hold.h"

namespace platform::sdl {

namespace {

EM_JS(int, contextHeldBack, (), {
    const context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context || context.state === 'running' || context.state === 'closed') return 0;
    if (Module.belemchekAudioContext !== context) {
        Module.belemchekAudioContext = context;
        Module.belemchekAudioContextSeen = performance.now();
    }
    return performance.now() - Module.belemchekAudioContextSeen >= 100 ? 1 : 0;
});

}  // namespace

bool audioHeldBack() { return contextHeldBack() != 0; }

}  // namespace platform::sdl
