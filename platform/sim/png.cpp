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

namespace platform::sim {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

// Sixteen colours fit in four bits: two pixels per byte, the left one in the high nibble.
constexpr std::uint8_t kBitDepth = 4;
constexpr std::uint8_t kColourTypeIndexed = 3;
constexpr std::size_t kRowBytes = kScreenWidth / 2;

constexpr std::uint8_t kMaxDacLevel = 63;

// A fixed level keeps the file the same from run to run (and from machine to machine with one zlib).
constexpr int kCompressionLevel = 6;

void appendBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFU));
}

const Bytef* bytes(std::string_view s) { return reinterpret_cast<const Bytef*>(s.data()); }

// A chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    out.append(type);
    out.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes(type), static_cast<uInt>(type.size()));
    // zlib's crc32 answers a null buffer with its start value, which an empty chunk's data may be.
    if (!data.empty()) crc = crc32(crc, bytes(data), static_cast<uInt>(data.size()));
    appendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

std::string headerData() {
    std::string data;
    appendBigEndian32(data, kScreenWidth);
    appendBigEndian32(data, kScreenHeight);
    data.push_back(static_cast<char>(kBitDepth));
    data.push_back(static_cast<char>(kColourTypeIndexed));
    data.push_back(0);  // compression: deflate
    data.push_back(0);  // filter method 0
    data.push_back(0);  // not interlaced
    return data;
}

std::string paletteData(const Palette& palette) {
    std::string data;
    for (const Rgb6& c : palette) {
        for (const std::uint8_t level : {c.r, c.g, c.b}) data.push_back(static_cast<char>(dacLevelTo8Bit(level)));
    }
    return data;
}

// Every row with filter type 0 (none) in front, pixels packed two to a byte.
std::string scanlines(const Framebuffer& pixels) {
    std::string raw;
    raw.reserve((kRowBytes + 1) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        raw.push_back(0);
        const auto* row = pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
        for (std::size_t i = 0; i < kRowBytes; ++i) {
            const auto high = static_cast<unsigned>(row[2 * i] & 0x0FU);
            const auto low = static_cast<unsigned>(row[2 * i + 1] & 0x0FU);
            raw.push_back(static_cast<char>((high << 4) | low));
        }
    }
    return raw;
}

std::string deflate(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, bytes(raw), static_cast<uLong>(raw.size()),
                             kCompressionLevel);
    if (rc != Z_OK) throw std::runtime_error("screenshot: zlib compression failed");
    out.resize(size);
    return out;
}

}  // namespace

std::uint8_t dacLevelTo8Bit(std::uint8_t level) {
    // round(level x 255 / 63) in integers; 255 x level / 63 is never exactly a half, so no tie rule applies.
    const unsigned l = std::min(level, kMaxDacLevel);
    return static_cast<std::uint8_t>((l * 255U * 2U + 63U) / 126U);
}

std::string encodeIndexedPng(const Screen& screen) {
    std::string png(kSignature);
    appendChunk(png, "IHDR", headerData());
    appendChunk(png, "PLTE", paletteData(screen.palette()));
    appendChunk(png, "IDAT", deflate(scanlines(screen.pixels())));
    appendChunk(png, "IEND", {});
    return png;
}

void writePng(const std::filesystem::path& path, const Screen& screen) {
    const std::string png = encodeIndexedPng(screen);
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (out) out.close();
    if (!out) {
        const int err = errno;
        throw std::runtime_error("cannot write screenshot " + utf8Of(path) + ": " +
                                 (err != 0 ? std::strerror(err) : "write failed"));
    }
}

}  // namespace platform::sim
