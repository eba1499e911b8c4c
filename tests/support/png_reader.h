// Reads back the indexed PNGs the simulated machine writes: chunks with their CRCs checked, the
// palette, and the pixels of the 640 x 480, 4-bit image.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Chunk {
    std::string type;
    std::string data;
};

inline std::uint32_t bigEndian32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s.at(at + i));
    return v;
}

inline std::uint32_t crcOf(std::string_view typeAndData) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

// Splits a PNG into its chunks, checking the signature, each length and each CRC on the way.
inline std::vector<Chunk> readChunks(std::string_view png) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(png.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    while (at < png.size()) {
        const std::uint32_t length = bigEndian32(png, at);
        EXPECT_LE(at + 12 + length, png.size()) << "chunk runs past the end";
        if (at + 12 + length > png.size()) break;
        const std::string_view typeAndData = png.substr(at + 4, 4 + length);
        EXPECT_EQ(bigEndian32(png, at + 8 + length), crcOf(typeAndData)) << "CRC of " << typeAndData.substr(0, 4);
        chunks.push_back({std::string(typeAndData.substr(0, 4)), std::string(typeAndData.substr(4))});
        at += 12 + length;
    }
    return chunks;
}

inline std::string inflate(const std::string& compressed, std::size_t expectedSize) {
    std::string raw(expectedSize + 1, '\0');  // one byte spare, so too much data shows
    uLongf size = static_cast<uLongf>(raw.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                              reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
    EXPECT_EQ(rc, Z_OK);
    raw.resize(size);
    return raw;
}

// What a shot shows: the palette as PNG bytes (r, g, b per entry) and one index per pixel.
struct IndexedImage {
    std::string palette;
    std::vector<std::uint8_t> pixels;
    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

// The image of a 640 x 480 PNG of 4-bit indices whose scanlines use filter 0, as ours do.
inline IndexedImage decodeShot(std::string_view png) {
    constexpr std::size_t kWidth = 640, kHeight = 480, kStride = 1 + kWidth / 2;
    IndexedImage image;
    std::string idat;
    for (const Chunk& chunk : readChunks(png)) {
        if (chunk.type == "PLTE") image.palette = chunk.data;
        if (chunk.type == "IDAT") idat += chunk.data;
    }
    const std::string raw = inflate(idat, kHeight * kStride);
    if (raw.size() != kHeight * kStride) return image;
    image.pixels.reserve(kWidth * kHeight);
    for (std::size_t y = 0; y < kHeight; ++y) {
        EXPECT_EQ(raw[y * kStride], 0) << "filter of row " << y;
        for (std::size_t x = 0; x < kWidth; ++x) {
            const auto byte = static_cast<unsigned char>(raw[y * kStride + 1 + x / 2]);
            image.pixels.push_back(static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
    }
    return image;
}

}  // namespace testing_support
