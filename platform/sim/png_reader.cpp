// Decoding indexed PNGs: chunks, zlib data, row filters and palette indices.
#include "platform/sim/png_reader.h"

#include <zlib.h>

#include <cstdlib>

#include "platform/sim/png_format.h"

namespace platform::sim {

namespace {

using png_format::crcOf;
using png_format::kSignature;

// Picks whichever of left (a), above (b) and above left (c) lies nearest to a + b - c. Ties go to
// a, then b, an order the format fixes and a decoder must match. With a = 10, b = 20, c = 12 the
// estimate is 18, the distances are 8, 2 and 6, and b is chosen.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The rows without their filter bytes, the filters undone. Indexed pixels are at most a byte, so a
// filter looks one byte back.
std::vector<std::uint8_t> unfilter(std::string_view data, std::size_t rowBytes, std::size_t height) {
    std::vector<std::uint8_t> out(rowBytes * height);
    for (std::size_t y = 0; y < height; ++y) {
        // Each row takes its filter byte plus rowBytes, so data must hold (rowBytes + 1) x height
        // bytes; inflate has made sure of that length.
        const std::string_view in = data.substr(y * (rowBytes + 1), rowBytes + 1);
        std::uint8_t* row = &out[y * rowBytes];
        // Filters refer to bytes already restored, so rows must be undone from top to bottom and
        // each from left to right. Neighbours outside the image count as 0.
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            const int a = x > 0 ? row[x - 1] : 0;
            const int b = above != nullptr ? above[x] : 0;
            const int c = (x > 0 && above != nullptr) ? above[x - 1] : 0;
            int v = static_cast<unsigned char>(in[1 + x]);
            switch (in[0]) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                // The sum is taken in int, so its ninth bit survives: 200 and 100 average to 150.
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: throw PngError("bad filter on row " + std::to_string(y));
            }
            // Filter arithmetic is modulo 256, and the cast does the wrapping: 250 + 10 is stored
            // as 4.
            row[x] = static_cast<std::uint8_t>(v);
        }
    }
    return out;
}

}  // namespace

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) throw PngError("a number runs past the end");
    std::uint32_t v = 0;
    // The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended and setting
    // all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::vector<Chunk> readChunks(std::string_view png) {
    // For input shorter than the signature, substr gives a shorter view that compares unequal, so
    // this throws as well.
    if (png.substr(0, kSignature.size()) != kSignature) throw PngError("no PNG signature");
    std::vector<Chunk> chunks;
    for (std::size_t at = kSignature.size(); at < png.size();) {
        const std::uint32_t length = bigEndian32(png, at);
        // The 12 bytes are length, type and CRC, 4 each. Once this holds, the reads below stay
        // inside png and the step to the next chunk lands at its end at most.
        if (at + 12 + length > png.size()) throw PngError("chunk at byte " + std::to_string(at) + " runs past the end");
        const std::string_view typeAndData = png.substr(at + 4, 4 + length);
        if (bigEndian32(png, at + 8 + length) != crcOf(typeAndData)) {
            throw PngError("wrong CRC of " + std::string(typeAndData.substr(0, 4)));
        }
        // Type and data are copied, so the chunks do not depend on the caller's bytes staying
        // alive.
        chunks.push_back({std::string(typeAndData.substr(0, 4)), std::string(typeAndData.substr(4))});
        at += 12 + length;
    }
    return chunks;
}

std::string inflate(std::string_view compressed, std::size_t expectedSize) {
    std::string raw(expectedSize + 1, '\0');  // one byte spare, so too much data shows
    uLongf size = static_cast<uLongf>(raw.size());
    // size goes in as the room and comes back as the bytes produced. One byte too many fills the
    // spare and fails the size check below; more than that makes uncompress itself report an
    // error.
    const int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                              reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
    if (rc != Z_OK) throw PngError("zlib data that does not inflate (" + std::to_string(rc) + ")");
    if (size != expectedSize) {
        throw PngError(std::to_string(size) + " bytes of image data, expected " + std::to_string(expectedSize));
    }
    raw.resize(size);
    return raw;
}

IndexedImage decodeIndexedPng(std::string_view png) {
    const std::vector<Chunk> chunks = readChunks(png);
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) {
        throw PngError("no image header first");
    }
    const std::string& header = chunks.front().data;
    IndexedImage image;
    image.width = static_cast<int>(bigEndian32(header, 0));
    image.height = static_cast<int>(bigEndian32(header, 4));
    const int depth = header[8];
    // Bytes 9 to 12 are colour type, compression, filter method and interlacing; the row layout
    // assumed below holds only for these values.
    if (header[9] != png_format::kColourTypeIndexed || header[10] != 0 || header[11] != 0 || header[12] != 0) {
        throw PngError("not a plain indexed-colour PNG");
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8) throw PngError("bit depth " + std::to_string(depth));
    std::string idat;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "PLTE") image.palette = chunk.data;
        // The image data may be split between IDAT chunks at any byte, so the pieces are joined in
        // file order before they are inflated as one stream.
        if (chunk.type == "IDAT") idat += chunk.data;
    }
    const std::size_t entries = image.palette.size() / 3;
    if (entries == 0 || image.palette.size() % 3 != 0) throw PngError("no palette");

    const auto width = static_cast<std::size_t>(image.width), height = static_cast<std::size_t>(image.height);
    // Bits rounded up to whole bytes: 5 pixels at 4 bits are 20 bits, hence 3 bytes.
    const std::size_t rowBytes = (width * static_cast<std::size_t>(depth) + 7) / 8;
    const std::vector<std::uint8_t> rows = unfilter(inflate(idat, (rowBytes + 1) * height), rowBytes, height);
    const std::size_t perByte = 8 / static_cast<std::size_t>(depth);
    const unsigned mask = (1U << depth) - 1;
    image.pixels.reserve(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned byte = rows[y * rowBytes + x / perByte];
            // The leftmost pixel sits in the highest bits. At depth 2, x = 5 is the second pixel
            // of byte 1, so the shift is 8 - 2 x 2 = 4. Padding bits at a row's end are never
            // read, as x stops at width.
            const auto shift = static_cast<unsigned>(8 - static_cast<std::size_t>(depth) * (x % perByte + 1));
            const auto index = static_cast<std::uint8_t>((byte >> shift) & mask);
            // The depth alone does not rule this out: a 4-bit image with 10 colours can still hold
            // the values 10 to 15.
            if (index >= entries) throw PngError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") past the palette");
            image.pixels.push_back(index);
        }
    }
    return image;
}

}  // namespace platform::sim
