// Reading captured windows and indexed PNGs, and comparing them.
#include "tests/sdl/rgb_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sdltest {

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s.at(at + i));
    return v;
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the PNG row filters in place; `bpp` is the filter's byte distance (1 for indexed images).
std::vector<std::uint8_t> unfilter(const std::vector<std::uint8_t>& data, std::size_t rowBytes, int height) {
    std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t in = static_cast<std::size_t>(y) * (rowBytes + 1);
        const std::uint8_t filter = data.at(in);
        std::uint8_t* row = &out[static_cast<std::size_t>(y) * rowBytes];
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            const int raw = data.at(in + 1 + x);
            const int a = x > 0 ? row[x - 1] : 0;
            const int b = above != nullptr ? above[x] : 0;
            const int c = (x > 0 && above != nullptr) ? above[x - 1] : 0;
            int v = raw;
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: throw std::runtime_error("bad PNG row filter");
            }
            row[x] = static_cast<std::uint8_t>(v);
        }
    }
    return out;
}

}  // namespace

std::uint32_t RgbImage::at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

void writePpm(const RgbImage& image, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
}

RgbImage readRawRgb(const std::filesystem::path& path, int width, int height) {
    const std::string bytes = readWhole(path);
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (bytes.size() != expected) {
        throw std::runtime_error(path.string() + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                                 std::to_string(expected));
    }
    return {width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

RgbImage readIndexedPng(const std::filesystem::path& path) {
    const std::string png = readWhole(path);
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) throw std::runtime_error("not a PNG");
    int width = 0, height = 0, depth = 0;
    std::vector<std::uint32_t> palette;
    std::string compressed;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = bigEndian32(png, at);
        const std::string type = png.substr(at + 4, 4);
        const std::string body = png.substr(at + 8, length);
        if (type == "IHDR") {
            width = static_cast<int>(bigEndian32(body, 0));
            height = static_cast<int>(bigEndian32(body, 4));
            depth = static_cast<unsigned char>(body.at(8));
            if (body.at(9) != 3 || body.at(12) != 0) throw std::runtime_error("not a plain indexed PNG");
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 2 < body.size(); i += 3) {
                palette.push_back((std::uint32_t{static_cast<unsigned char>(body[i])} << 16) |
                                  (std::uint32_t{static_cast<unsigned char>(body[i + 1])} << 8) |
                                  static_cast<unsigned char>(body[i + 2]));
            }
        } else if (type == "IDAT") {
            compressed += body;
        }
        at += 12 + length;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
    std::vector<std::uint8_t> data((rowBytes + 1) * static_cast<std::size_t>(height));
    uLongf size = data.size();
    if (uncompress(data.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
        size != data.size()) {
        throw std::runtime_error("bad PNG image data");
    }
    const std::vector<std::uint8_t> rows = unfilter(data, rowBytes, height);
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 3)};
    const int perByte = 8 / depth;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = rows[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / perByte)];
            const int shift = 8 - depth * (x % perByte + 1);
            const unsigned index = (byte >> shift) & ((1U << depth) - 1);
            const std::uint32_t colour = palette.at(index);
            const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            image.rgb[i] = static_cast<std::uint8_t>(colour >> 16);
            image.rgb[i + 1] = static_cast<std::uint8_t>(colour >> 8);
            image.rgb[i + 2] = static_cast<std::uint8_t>(colour);
        }
    }
    return image;
}

ImageDifference compareScaled(const RgbImage& screen, const RgbImage& window, int scale, ScreenRegion region,
                              ScreenRegion ignored) {
    ImageDifference d;
    d.left = screen.width;
    d.top = screen.height;
    for (int y = std::max(0, region.top); y <= std::min(screen.height - 1, region.bottom); ++y) {
        for (int x = std::max(0, region.left); x <= std::min(screen.width - 1, region.right); ++x) {
            if (ignored.contains(x, y)) continue;
            const std::uint32_t expected = screen.at(x, y);
            bool differs = false;
            std::uint32_t got = expected;
            for (int dy = 0; dy < scale && !differs; ++dy) {
                for (int dx = 0; dx < scale && !differs; ++dx) {
                    const int wx = x * scale + dx, wy = y * scale + dy;
                    got = (wx < window.width && wy < window.height) ? window.at(wx, wy) : 0xFFFFFFFFU;
                    differs = got != expected;
                }
            }
            if (!differs) continue;
            if (d.pixels++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "screen pixel (%d, %d): expected #%06X, shown #%06X", x, y, expected, got);
                d.first = text;
            }
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}

}  // namespace sdltest
