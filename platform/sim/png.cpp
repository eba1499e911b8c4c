// The indexed-colour PNG writer: signature, IHDR, PLTE, one IDAT of zlib-compressed scanlines, IEND.
#include "platform/sim/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/paths.h"
#include "platform/sim/png_format.h"

namespace platform::sim {

namespace {

using png_format::kColourTypeIndexed;
using png_format::kSignature;

// Turns a screen or an indexed image into PNG bytes and puts them in a file. A Screen is first
// copied into an IndexedImage, so both kinds go through the same checks and the same encoder. The
// encoder picks the bit depth from the palette size, and that one depth must reach both the header
// and the packed rows. Chunks are appended to one string in file order, and writing starts only
// once the whole string exists.
constexpr std::size_t kMaxEntries4Bit = 16;
constexpr std::size_t kMaxEntries8Bit = 256;

// A fixed level keeps the file the same from run to run (and from machine to machine with one zlib).
constexpr int kCompressionLevel = 6;

// Shifts of 24, 16, 8 and 0 put the highest byte first: 640 becomes 00 00 02 80.
void appendBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFU));
}

const Bytef* bytes(std::string_view s) { return reinterpret_cast<const Bytef*>(s.data()); }

// A chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    // The length counts the data alone, without the type or the CRC.
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    // The CRC starts at typeAt because it leaves out the length field just written.
    appendBigEndian32(out, png_format::crcOf(std::string_view(out).substr(typeAt)));
}

std::string headerData(const IndexedImage& image, std::uint8_t bitDepth) {
    std::string data;
    appendBigEndian32(data, static_cast<std::uint32_t>(image.width));
    appendBigEndian32(data, static_cast<std::uint32_t>(image.height));
    data.push_back(static_cast<char>(bitDepth));
    data.push_back(static_cast<char>(kColourTypeIndexed));
    data.push_back(0);  // compression: deflate
    data.push_back(0);  // filter method 0
    data.push_back(0);  // not interlaced
    return data;
}

// Every row with filter type 0 (none) in front. At 4 bits two pixels share a byte, the left one in the
// high nibble, and an odd row ends in a padded half byte.
std::string scanlines(const IndexedImage& image, std::uint8_t bitDepth) {
    const auto width = static_cast<std::size_t>(image.width);
    // Rounds up for an odd width: 5 pixels at 4 bits need (5 + 1) / 2 = 3 bytes.
    const std::size_t rowBytes = bitDepth == 4 ? (width + 1) / 2 : width;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        raw.push_back(0);
        const std::uint8_t* row = image.pixels.data() + y * width;
        if (bitDepth == 8) {
            raw.append(reinterpret_cast<const char*>(row), width);
            continue;
        }
        for (std::size_t x = 0; x < width; x += 2) {
            const auto high = static_cast<unsigned>(row[x]);
            const auto low = x + 1 < width ? static_cast<unsigned>(row[x + 1]) : 0U;
            // A row of 1, 2, 3 packs to 0x12 0x30. Each index must be below 16 or it would spill
            // into its neighbour; the palette check in encodeIndexedPng ensures that.
            raw.push_back(static_cast<char>((high << 4) | low));
        }
    }
    return raw;
}

std::string deflate(const std::string& raw) {
    // compressBound gives the worst-case size, so the buffer is large enough. compress2 then
    // replaces size with the real length, and the resize below cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, bytes(raw), static_cast<uLong>(raw.size()),
                             kCompressionLevel);
    if (rc != Z_OK) throw std::runtime_error("screenshot: zlib compression failed");
    out.resize(size);
    return out;
}

}  // namespace

std::string encodeIndexedPng(const IndexedImage& image) {
    const std::size_t entries = image.palette.size() / 3;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw std::invalid_argument("PNG: the pixels do not fill the image");
    }
    if (entries == 0 || entries > kMaxEntries8Bit || image.palette.size() % 3 != 0) {
        throw std::invalid_argument("PNG: a palette of 1 to 256 colours is needed");
    }
    // Must come before packing, which relies on indices that fit the chosen depth.
    if (std::any_of(image.pixels.begin(), image.pixels.end(), [&](std::uint8_t p) { return p >= entries; })) {
        throw std::invalid_argument("PNG: a pixel lies past the palette");
    }
    // 16 entries still give 4 bits; 17 give 8.
    const std::uint8_t bitDepth = entries <= kMaxEntries4Bit ? 4 : 8;
    std::string png(kSignature);
    appendChunk(png, "IHDR", headerData(image, bitDepth));
    appendChunk(png, "PLTE", image.palette);
    appendChunk(png, "IDAT", deflate(scanlines(image, bitDepth)));
    appendChunk(png, "IEND", {});
    return png;
}

std::string encodeIndexedPng(const Screen& screen) {
    IndexedImage image{.width = kScreenWidth, .height = kScreenHeight, .palette = {}, .pixels = {}};
    for (const Rgb6& c : screen.palette()) {
        for (const std::uint8_t level : {c.r, c.g, c.b}) image.palette.push_back(static_cast<char>(dacLevelTo8Bit(level)));
    }
    image.pixels.reserve(screen.pixels().size());
    // Keeps the low four bits, so each index falls within the 16 palette entries.
    for (const std::uint8_t pixel : screen.pixels()) image.pixels.push_back(pixel & 0x0FU);
    return encodeIndexedPng(image);
}

namespace {

void writeBytes(const std::filesystem::path& path, const std::string& png, const std::string& what) {
    // Cleared so that an error left by an earlier call is not reported as the reason here.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a late write error shows up in the check below.
    if (out) out.close();
    if (!out) {
        // Saved before the message is built, since those calls may change errno.
        const int err = errno;
        throw std::runtime_error("cannot write " + what + utf8Of(path) + ": " +
                                 (err != 0 ? std::strerror(err) : "write failed"));
    }
}

}  // namespace

void writePng(const std::filesystem::path& path, const Screen& screen) {
    writeBytes(path, encodeIndexedPng(screen), "screenshot ");
}

void writePng(const std::filesystem::path& path, const IndexedImage& image) {
    // The image is encoded before the file is opened, so one that fails the checks leaves an
    // existing file untouched.
    writeBytes(path, encodeIndexedPng(image), "");
}

}  // namespace platform::sim
