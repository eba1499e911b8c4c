// An image of palette indices, as the simulated machine's screenshots hold it: the palette as PNG
// carries it (8-bit red, green and blue per entry) and one palette index per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sim {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::string palette;
    std::vector<std::uint8_t> pixels;
    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

}  // namespace platform::sim
