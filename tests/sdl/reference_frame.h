// The picture the monitor should get, made the plain way: every pixel through its palette entry's
// colour, the arrow laid over the rows it covers. The window makes its picture in changed rows and
// scaled; its tests hold what it makes against this one.
#pragma once

#include <cstdint>
#include <span>

#include "platform/screen.h"
#include "platform/sdl/frame.h"

namespace sdltest {

// Fills `out` (640 x 480, rows top to bottom) with the screen in colour, with the cursor when given.
void composeFrame(const platform::Framebuffer& pixels, const platform::Palette& palette,
                  const platform::sdl::CursorSpot* cursor, std::span<std::uint32_t, platform::sdl::kFramePixels> out);

}  // namespace sdltest
