// The glyph table and Loadfont.
#include "baze/glyphs.h"

#include <string>

#include "baze/style.h"
#include "platform/machine.h"

namespace baze {

namespace {

std::array<Glyph, kGlyphCodes> glyphTable{};

// A font record holds column words 0-7 in order, each little-endian: byte 2i is rows 0-7 of column i,
// byte 2i + 1 rows 8-15.
Glyph glyphFromRecord(const std::string& record) {
    Glyph glyph{};
    for (int i = 0; i < kGlyphColumns; ++i) {
        const auto low = static_cast<unsigned char>(record[static_cast<std::size_t>(2 * i)]);
        const auto high = static_cast<unsigned char>(record[static_cast<std::size_t>(2 * i + 1)]);
        glyph[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(low | (high << 8));
    }
    return glyph;
}

}  // namespace

const Glyph& glyphOf(unsigned char code) { return glyphTable[code]; }

void Loadfont(std::string_view name) {
    platform::Openrecords(name, kFontRecordBytes);
    for (int code = kFontFirstCode; code <= kFontLastCode; ++code) {
        // Record c is at offset 16 x (c - 1): the file has no record for code 0, which stays blank.
        glyphTable[static_cast<std::size_t>(code)] = glyphFromRecord(platform::Readrecord(code));
    }
    platform::Closefile();
    setDefaultStyle();
}

void resetTextState() {
    glyphTable = {};
    clearStyle();
}

}  // namespace baze
