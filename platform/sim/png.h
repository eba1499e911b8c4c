// Screenshots of the simulated machine: the framebuffer as an indexed-colour PNG with the palette
// as it is at this moment, so an image taken mid-fade shows the faded colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/screen.h"
#include "platform/sim/indexed_image.h"

namespace platform::sim {

// The screen as PNG bytes: 640 x 480, 4 bits per pixel, the current 16-entry palette, its levels
// through dacLevelTo8Bit (platform/screen.h). The same screen always gives the same bytes.
std::string encodeIndexedPng(const Screen& screen);

// Any indexed image as PNG bytes: 4 bits per pixel for a palette of up to 16 entries, 8 beyond.
// Throws std::invalid_argument when the pixels do not fill width x height or one lies past the palette.
std::string encodeIndexedPng(const IndexedImage& image);

// Writes the PNG bytes to path; throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, const Screen& screen);
void writePng(const std::filesystem::path& path, const IndexedImage& image);

}  // namespace platform::sim
