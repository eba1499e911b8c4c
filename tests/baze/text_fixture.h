// What the bitmap-text tests share: a simulated machine whose folder holds a small test font, the ink
// on its screen, and where a text's ink should land, worked out from the glyph bits alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "baze/glyphs.h"
#include "platform/machine.h"
#include "tests/support/end_status_of.h"
#include "tests/support/sim_machine.h"

namespace baze_test {

using Columns = std::array<std::uint16_t, 8>;  // column words, bit j = row j from the top

// The test font: a few glyphs with uneven shapes, so that a swapped column, a mirrored row or a
// shifted cell shows; every other code is blank, the space among them.
inline const std::map<unsigned char, Columns>& testGlyphs() {
    static const std::map<unsigned char, Columns> glyphs = {
        {'A', {0x0001, 0x8000, 0x00F0, 0x1234, 0xFFFF, 0x0000, 0x5555, 0x8001}},
        {'B', {0x7FFE, 0x4002, 0x0180, 0xF00F, 0x0000, 0x0F0F, 0x2004, 0x0100}},
        {'#', {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},  // the whole cell
        {'.', {0x0001, 0, 0, 0, 0, 0, 0, 0}},                                     // top-left pixel
        {'|', {0x8001, 0, 0, 0, 0, 0, 0, 0}},  // top and bottom pixel of column 0
    };
    return glyphs;
}

inline Columns testGlyph(unsigned char code) {
    const auto found = testGlyphs().find(code);
    return found == testGlyphs().end() ? Columns{} : found->second;
}

// A font file in the program's format: records for codes 1-255, each column word little-endian.
inline std::string fontFile(const std::map<unsigned char, Columns>& glyphs, std::size_t length = 4080) {
    std::string bytes(std::max<std::size_t>(length, 4080), '\0');
    for (const auto& [code, columns] : glyphs) {
        if (code == 0) continue;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            bytes[16 * (code - 1U) + 2 * i] = static_cast<char>(columns[i] & 0xFF);
            bytes[16 * (code - 1U) + 2 * i + 1] = static_cast<char>(columns[i] >> 8);
        }
    }
    bytes.resize(length);
    return bytes;
}

struct Pixel {
    int x = 0;
    int y = 0;
    auto operator<=>(const Pixel&) const = default;
};
using Ink = std::set<Pixel>;

inline bool onScreen(Pixel p) {
    return p.x >= 0 && p.x < platform::kScreenWidth && p.y >= 0 && p.y < platform::kScreenHeight;
}

// Every pixel of a colour other than 0 from row `fromRow` down.
inline Ink screenInk(const platform::Screen& screen, int fromRow = 0) {
    Ink ink;
    for (int y = fromRow; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) {
            if (screen.pixel(x, y) != 0) ink.insert({x, y});
        }
    }
    return ink;
}

inline void addSquare(Ink& ink, int x0, int y0, int side) {
    for (int y = y0; y <= y0 + side; ++y) {
        for (int x = x0; x <= x0 + side; ++x) {
            if (onScreen({x, y})) ink.insert({x, y});
        }
    }
}

// Where a text's ink lands with filled squares, its first cell at (x, y), cells 8 * size apart. At
// size 1 a set bit is the one pixel (x + i, y + j); at other sizes it is a square of size + 1 pixels
// a side whose corner is (x + i*size - j*step, y + j*size), step being the slant step.
inline Ink expectedInk(std::string_view text, int x, int y, int size = 1, int slantStep = 0) {
    Ink ink;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const Columns columns = testGlyph(static_cast<unsigned char>(text[k]));
        const int cellX = x + static_cast<int>(k) * 8 * size;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 16; ++j) {
                if (((columns[static_cast<std::size_t>(i)] >> j) & 1) == 0) continue;
                if (size == 1) {
                    if (onScreen({cellX + i, y + j})) ink.insert({cellX + i, y + j});
                } else {
                    addSquare(ink, cellX + i * size - j * slantStep, y + j * size, size);
                }
            }
        }
    }
    return ink;
}

// A readable account of how two ink sets differ; empty when they are equal.
inline std::string inkDifference(const Ink& actual, const Ink& expected) {
    std::ostringstream out;
    int missing = 0;
    int extra = 0;
    for (const Pixel& p : expected) {
        if (actual.contains(p) || ++missing > 8) continue;
        out << " missing (" << p.x << "," << p.y << ")";
    }
    for (const Pixel& p : actual) {
        if (expected.contains(p) || ++extra > 8) continue;
        out << " extra (" << p.x << "," << p.y << ")";
    }
    if (missing + extra == 0) return {};
    out << " [" << missing << " missing, " << extra << " extra]";
    return out.str();
}

struct InkBox {
    int left, top, right, bottom;
    friend bool operator==(const InkBox&, const InkBox&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const InkBox& b) {
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}
inline InkBox boundingBox(const Ink& ink) {
    InkBox box{platform::kScreenWidth, platform::kScreenHeight, -1, -1};
    for (const Pixel& p : ink) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    return box;
}

using testing_support::endStatusOf;

class TextFixture : public testing_support::SimMachineTest {
protected:
    void SetUp() override {
        baze::resetTextState();
        platform::Graphicsmode();
    }
    void TearDown() override { baze::resetTextState(); }

    void loadTestFont() {
        temp.write("font9.tmf", fontFile(testGlyphs()));
        baze::Loadfont("font9.tmf");
    }

    [[nodiscard]] Ink ink(int fromRow = 0) const { return screenInk(machine.screen, fromRow); }
};

}  // namespace baze_test
