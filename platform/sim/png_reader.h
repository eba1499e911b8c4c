// Reads back PNG files, the simulated machine's indexed screenshots above all: the chunks with their
// CRCs checked, and the image of an indexed PNG as its palette and one index per pixel. What is not a
// well-formed PNG of that kind throws PngError, which says what is wrong. Tests read shots with it,
// and the build crops the program's icon out of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/indexed_image.h"

namespace platform::sim {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Chunk {
    std::string type;
    std::string data;
};

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at);

// Splits a PNG into its chunks, checking the signature, each length and each CRC on the way.
std::vector<Chunk> readChunks(std::string_view png);

// Inflates zlib data that must come to exactly expectedSize bytes.
std::string inflate(std::string_view compressed, std::size_t expectedSize);

// The image of an indexed-colour PNG of 1, 2, 4 or 8 bits a pixel, not interlaced, with any of the
// row filters.
IndexedImage decodeIndexedPng(std::string_view png);

}  // namespace platform::sim
