// fontconv: turns an 8 x 16 PSF console font (PSF1 or PSF2, gzip-compressed or not) into the
// program's two fonts, both in the Tatar code page:
//   - font9.tmf, the bitmap-text font: 255 records of 16 bytes for codes 1-255, each record eight
//     16-bit little-endian column words from the left, bit j of a word the pixel in row j from the top;
//   - a C++ source defining platform::kTextFont, the built-in font of Printline: 16 row bytes per
//     code from the top, bit 7 the leftmost pixel, exactly as the PSF stores them.
// The glyph of code c is the one whose Unicode table lists the character that code shows
// (platform::codepage::kGlyphs). Fallback fonts supply characters the main font lacks. Code 0 is
// blank in both outputs. Every read of the input is bounds-checked: a bad file gives a message and
// exit status 1, never a crash. The output depends only on the input bytes and file names.
//
// Usage: fontconv [--fallback FONT]... SOURCE OUT_FONT9_TMF OUT_TEXTFONT_CPP
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"

namespace {

constexpr std::size_t kRows = 16;
constexpr std::size_t kColumns = 8;
constexpr std::size_t kCodes = 256;
using RowGlyph = std::array<std::uint8_t, kRows>;

// A console font is a few kilobytes; anything past this is not one, and reading it all would only
// waste memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// A message for the user; main prints it and exits with status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string codeName(std::size_t code) { return hex(static_cast<unsigned>(code), 2) + "h"; }

// "U+263A ☺"; characters that would not show in a message or a comment stay as the number alone.
std::string characterName(char32_t c) {
    std::string name = "U+" + hex(static_cast<unsigned>(c), 4);
    if (c > 0x20 && c != 0x7F && c != 0xA0 && c != '\\') name += " " + platform::codepage::encodeUtf8(c);
    return name;
}

// ---- reading the file ----

// The whole file, decompressed when it is gzip data (gzread passes other files through unchanged).
std::vector<std::uint8_t> readFile(const std::string& path) {
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw Failure("cannot open " + path + (errno != 0 ? ": " + std::string(std::strerror(errno)) : ""));
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 1 << 16> buffer{};
    for (;;) {
        const int count = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0) {
            int code = 0;
            const std::string message = gzerror(file, &code);
            gzclose(file);
            throw Failure("cannot read " + path + ": " + message);
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
        if (bytes.size() > kMaxFileBytes) {
            gzclose(file);
            throw Failure(path + " is too large to be a console font");
        }
    }
    // A gzip stream cut off in the middle reads as a short file; only the close tells.
    if (gzclose(file) != Z_OK) throw Failure("cannot read " + path + ": the compressed data is cut off or damaged");
    return bytes;
}

// Reads the file's bytes in order; running past the end is a Failure naming the part being read.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> take(std::uint64_t count, const std::string& what) {
        if (count > bytes_.size() - offset_) throw Failure("the file ends inside " + what);
        const auto part = bytes_.subspan(offset_, static_cast<std::size_t>(count));
        offset_ += static_cast<std::size_t>(count);
        return part;
    }
    std::uint8_t byte(const std::string& what) { return take(1, what)[0]; }
    std::uint8_t peek(const std::string& what) {
        if (offset_ == bytes_.size()) throw Failure("the file ends inside " + what);
        return bytes_[offset_];
    }
    std::uint16_t word16(const std::string& what) {
        const auto b = take(2, what);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t word32(const std::string& what) {
        const auto b = take(4, what);
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    void seek(std::uint64_t offset, const std::string& what) {
        if (offset > bytes_.size()) throw Failure("the file ends before " + what);
        offset_ = static_cast<std::size_t>(offset);
    }
    [[nodiscard]] std::string_view rest() const {
        return {reinterpret_cast<const char*>(bytes_.data()) + offset_, bytes_.size() - offset_};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// ---- parsing PSF ----

struct PsfFont {
    std::vector<RowGlyph> glyphs;
    std::map<char32_t, std::size_t> glyph_of;  // the first glyph whose table entry lists the character
};

std::vector<RowGlyph> readGlyphs(ByteReader& in, std::uint64_t count) {
    const auto data = in.take(count * kRows, "the glyph data");
    std::vector<RowGlyph> glyphs(static_cast<std::size_t>(count));
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(g * kRows), kRows, glyphs[g].begin());
    }
    return glyphs;
}

void listCharacter(PsfFont& font, char32_t c, std::size_t glyph) { font.glyph_of.emplace(c, glyph); }

std::string tableEntry(std::size_t glyph) { return "the Unicode table entry of glyph " + std::to_string(glyph); }

// PSF1: 2-byte magic, mode, bytes per glyph (= rows, the width is always 8). Each glyph's Unicode
// entry is UCS-2 words: single characters, then after 0xFFFE the multi-character sequences that
// also show as this glyph, then 0xFFFF.
PsfFont parsePsf1(ByteReader& in) {
    in.take(2, "the PSF1 header");
    const std::uint8_t mode = in.byte("the PSF1 header");
    const std::uint8_t glyph_bytes = in.byte("the PSF1 header");
    if (glyph_bytes != kRows) {
        throw Failure("the glyphs are 8 x " + std::to_string(glyph_bytes) + " pixels; only 8 x 16 fonts will do");
    }
    if ((mode & 0x06) == 0) throw Failure("the font has no Unicode table, so its glyphs cannot be matched to characters");
    PsfFont font;
    font.glyphs = readGlyphs(in, (mode & 0x01) != 0 ? 512 : 256);
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        const std::string entry = tableEntry(g);
        bool in_sequences = false;
        for (;;) {
            const std::uint16_t word = in.word16(entry);
            if (word == 0xFFFF) break;
            if (word == 0xFFFE) in_sequences = true;
            else if (!in_sequences) listCharacter(font, word, g);
        }
    }
    return font;
}

// PSF2: 32-byte header of little-endian words (magic, version, header size, flags, glyph count,
// bytes per glyph, height, width). Each glyph's Unicode entry is UTF-8: single characters, then
// after 0xFE the sequences, then 0xFF; those two bytes never occur inside UTF-8.
PsfFont parsePsf2(ByteReader& in) {
    const std::string header = "the PSF2 header";
    in.take(4, header);
    in.word32(header);  // version: 0 is the only one, and nothing depends on it
    const std::uint32_t header_bytes = in.word32(header);
    const std::uint32_t flags = in.word32(header);
    const std::uint32_t count = in.word32(header);
    const std::uint32_t glyph_bytes = in.word32(header);
    const std::uint32_t height = in.word32(header);
    const std::uint32_t width = in.word32(header);
    if (width != kColumns || height != kRows || glyph_bytes != kRows) {
        throw Failure("the glyphs are " + std::to_string(width) + " x " + std::to_string(height) + " pixels in " +
                      std::to_string(glyph_bytes) + " bytes; only 8 x 16 fonts will do");
    }
    if ((flags & 0x01) == 0) throw Failure("the font has no Unicode table, so its glyphs cannot be matched to characters");
    if (header_bytes < 32) throw Failure("the PSF2 header claims to be " + std::to_string(header_bytes) + " bytes long");
    in.seek(header_bytes, "the glyph data");
    PsfFont font;
    font.glyphs = readGlyphs(in, count);
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        const std::string entry = tableEntry(g);
        bool in_sequences = false;
        for (;;) {
            const std::uint8_t lead = in.peek(entry);
            if (lead == 0xFF || lead == 0xFE) {
                in.take(1, entry);
                if (lead == 0xFF) break;
                in_sequences = true;
            } else if (in_sequences) {
                in.take(1, entry);  // the bytes of a sequence, skipped up to the next 0xFE or 0xFF
            } else {
                const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(in.rest());
                if (!step.valid) throw Failure(entry + " is not valid UTF-8, or the file ends inside it");
                in.take(step.length, entry);
                listCharacter(font, step.codepoint, g);
            }
        }
    }
    return font;
}

PsfFont parsePsf(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) return parsePsf1(in);
    if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A && bytes[3] == 0x86) {
        return parsePsf2(in);
    }
    throw Failure("not a PSF font: it starts with neither the PSF1 nor the PSF2 magic number");
}

struct SourceFont {
    std::string file_name;  // without its folder, so the output does not depend on where it was run
    PsfFont font;
};

SourceFont loadFont(const std::string& path) {
    const auto bytes = readFile(path);
    try {
        return {std::filesystem::path(path).filename().string(), parsePsf(bytes)};
    } catch (const Failure& failure) {
        throw Failure(path + ": " + failure.what());
    }
}

// ---- matching codes to glyphs ----

// The solid pointers of the PC symbol set (codes 10h and 11h) go by two Unicode names; fonts list
// one or the other, the Terminus console fonts the "triangle" one.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kSameShape = {{
    {0x25BA, 0x25B6},  // ► as ▶
    {0x25C4, 0x25C0},  // ◄ as ◀
}};

struct Pick {
    RowGlyph rows{};
    char32_t listed_as = 0;        // the character the font's table lists for the glyph
    const SourceFont* source = nullptr;
};

std::optional<Pick> findIn(const std::vector<SourceFont>& sources, char32_t c) {
    for (const auto& source : sources) {
        const auto found = source.font.glyph_of.find(c);
        if (found != source.font.glyph_of.end()) return Pick{source.font.glyphs[found->second], c, &source};
    }
    return std::nullopt;
}

std::optional<Pick> findGlyph(const std::vector<SourceFont>& sources, char32_t c) {
    if (auto pick = findIn(sources, c)) return pick;
    for (const auto& [wanted, other] : kSameShape) {
        if (wanted == c) return findIn(sources, other);
    }
    return std::nullopt;
}

// Entry 0 stays blank: code 0 shows nothing.
std::array<Pick, kCodes> pickGlyphs(const std::vector<SourceFont>& sources) {
    std::array<Pick, kCodes> picks{};
    std::string missing;
    for (std::size_t code = 1; code < kCodes; ++code) {
        const char32_t c = platform::codepage::kGlyphs[code];
        if (auto pick = findGlyph(sources, c)) picks[code] = *pick;
        else missing += "\n  " + codeName(code) + " " + characterName(c);
    }
    if (!missing.empty()) {
        throw Failure("the fonts have no glyph for these codes of the Tatar code page (give a --fallback font "
                      "that has them):" + missing);
    }
    return picks;
}

// ---- writing ----

// Column word i, bit j = pixel (column i, row j); the PSF row byte has the leftmost pixel in bit 7.
std::string font9Records(const std::array<Pick, kCodes>& picks) {
    std::string out;
    for (std::size_t code = 1; code < kCodes; ++code) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            unsigned word = 0;
            for (std::size_t row = 0; row < kRows; ++row) {
                if ((picks[code].rows[row] >> (7 - column)) & 1u) word |= 1u << row;
            }
            out += static_cast<char>(word & 0xFF);
            out += static_cast<char>(word >> 8);
        }
    }
    return out;
}

std::string glyphComment(std::size_t code, const Pick& pick, const SourceFont& main_font) {
    const char32_t c = platform::codepage::kGlyphs[code];
    std::string comment = "// " + codeName(code);
    if (code == 0) return comment + " blank";
    comment += " " + characterName(c);
    if (pick.listed_as != c) comment += ", the font's " + characterName(pick.listed_as);
    if (pick.source != &main_font) comment += ", from " + pick.source->file_name;
    return comment;
}

// One comment line per source font, the fallbacks marked as such.
std::string fileList(const std::vector<SourceFont>& sources) {
    std::string list;
    for (const auto& source : sources) {
        list += "//   " + source.file_name + (&source == &sources.front() ? "\n" : " (fallback)\n");
    }
    return list;
}

std::string textFontSource(const std::array<Pick, kCodes>& picks, const std::vector<SourceFont>& sources) {
    std::string out =
        "// The built-in 8 x 16 text font of Printline, one glyph per code of the Tatar code page: 16 row\n"
        "// bytes from the top, bit 7 the leftmost pixel. Generated by tools/fontconv from\n" +
        fileList(sources) +
        "// Do not edit by hand: run scripts/regen-fonts (see data/FONTS.md).\n"
        "//\n"
        "// The glyphs are converted from Terminus Font, Copyright (c) 2010 Dimitar Toshkov Zhekov, licensed\n"
        "// under the SIL Open Font License, Version 1.1; see data/OFL.txt.\n"
        "#include \"platform/textfont.h\"\n"
        "\n"
        "namespace platform {\n"
        "\n"
        "const std::array<TextGlyph, 256> kTextFont = {{\n";
    for (std::size_t code = 0; code < kCodes; ++code) {
        out += "    {{";
        for (std::size_t row = 0; row < kRows; ++row) {
            out += (row == 0 ? "0x" : ", 0x") + hex(picks[code].rows[row], 2);
        }
        out += "}},  " + glyphComment(code, picks[code], sources.front()) + "\n";
    }
    out += "}};\n\n}  // namespace platform\n";
    return out;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file behind
// (a half-written textfont_data.cpp would break the build).
void writeFile(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            throw Failure("cannot write " + path);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw Failure("cannot write " + path + ": " + error.message());
    }
}

// ---- command line ----

struct Arguments {
    std::string source;
    std::vector<std::string> fallbacks;
    std::string font9_path;
    std::string textfont_path;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--fallback" && i + 1 < argc) arguments.fallbacks.emplace_back(argv[++i]);
        else if (arg.starts_with("-") && arg.size() > 1) return std::nullopt;
        else positional.emplace_back(arg);
    }
    if (positional.size() != 3) return std::nullopt;
    arguments.source = positional[0];
    arguments.font9_path = positional[1];
    arguments.textfont_path = positional[2];
    return arguments;
}

void run(const Arguments& arguments) {
    std::vector<SourceFont> sources;
    sources.push_back(loadFont(arguments.source));
    for (const auto& path : arguments.fallbacks) sources.push_back(loadFont(path));
    const auto picks = pickGlyphs(sources);
    const std::string font9 = font9Records(picks);
    const std::string text_font = textFontSource(picks, sources);
    writeFile(arguments.font9_path, font9);
    writeFile(arguments.textfont_path, text_font);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: fontconv [--fallback FONT]... SOURCE.psf[.gz] OUT_font9.tmf OUT_textfont_data.cpp\n"
                     "Converts an 8 x 16 PSF font with a Unicode table into font9.tmf and the built-in text\n"
                     "font, both in the Tatar code page; fallback fonts supply characters SOURCE lacks.\n";
        return 2;
    }
    try {
        run(*arguments);
    } catch (const Failure& failure) {
        std::cerr << "fontconv: " << failure.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "fontconv: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
