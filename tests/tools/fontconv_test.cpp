// Tests of tools/fontconv and of the two fonts it generated: the committed files are what the tool
// makes from the Debian fonts, font9.tmf and kTextFont hold the same glyphs in their two layouts,
// the tool finds glyphs through the PSF1 and PSF2 Unicode tables, and it refuses damaged input.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "platform/text/codepage.h"
#include "platform/textfont.h"

namespace {

namespace fs = std::filesystem;
using platform::TextGlyph;
using testing_support::TempDir;
using ColumnGlyph = std::array<std::uint16_t, 8>;

const fs::path kFontconv = BELEMCHEK_FONTCONV;
const fs::path kDebianFonts = "/usr/share/consolefonts";
const fs::path kSourceFont = kDebianFonts / "FullCyrAsia-TerminusBoldVGA16.psf.gz";
const fs::path kFallbackFont = kDebianFonts / "FullCyrSlav-TerminusBoldVGA16.psf.gz";

// ---- files and processes ----

// A file the converter reads; a failed write stops the test instead of feeding it a short file.
void writeBytes(const fs::path& path, const std::string& bytes) { testing_support::TempDir::writeFile(path, bytes); }

// Long enough for any run here on a loaded machine; only a program that hangs reaches it.
constexpr double kPatience_s = 120.0;

// The converter with these arguments, run to its end in `directory`.
testing_support::CommandResult runFontconv(const std::vector<std::string>& arguments, const fs::path& directory = ".") {
    std::vector<std::string> argv{kFontconv.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    testing_support::ProcessOptions options;
    options.directory = directory;
    return testing_support::runCommand(argv, options, kPatience_s);
}

// ---- glyph layouts ----

// The font9.tmf layout of a row glyph: column word i from the left, bit j the pixel in row j.
ColumnGlyph columnsOf(const TextGlyph& rows) {
    ColumnGlyph columns{};
    for (std::size_t column = 0; column < 8; ++column) {
        for (std::size_t row = 0; row < 16; ++row) {
            if ((rows[row] >> (7 - column)) & 1u) columns[column] |= static_cast<std::uint16_t>(1u << row);
        }
    }
    return columns;
}

// Record c of a font9.tmf file (c = 1 ... 255).
ColumnGlyph tmfRecord(const std::string& file, std::size_t code) {
    ColumnGlyph columns{};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto offset = 16 * (code - 1) + 2 * i;
        columns[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(file[offset]) |
                                                (static_cast<unsigned char>(file[offset + 1]) << 8));
    }
    return columns;
}

// The 256 glyphs of a generated kTextFont source, read back from its 0x.. byte literals.
std::vector<TextGlyph> parseTextFontSource(const std::string& source) {
    const auto table = source.substr(source.find("kTextFont"));
    const std::regex byte_literal("0x([0-9A-F]{2})");
    std::vector<TextGlyph> glyphs;
    std::size_t count = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), byte_literal); it != std::sregex_iterator(); ++it) {
        if (count % 16 == 0) glyphs.emplace_back();
        glyphs.back()[count % 16] = static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16));
        ++count;
    }
    return glyphs;
}

// ---- fixture fonts ----

// A fixture glyph's rows say which glyph it is: rows 0 and 1 hold its number, the rest vary with it.
TextGlyph fixtureRows(std::size_t glyph) {
    TextGlyph rows{};
    rows[0] = static_cast<std::uint8_t>(glyph & 0xFF);
    rows[1] = static_cast<std::uint8_t>((glyph >> 8) + 1);
    for (std::size_t r = 2; r < 16; ++r) rows[r] = static_cast<std::uint8_t>(glyph * 31 + r * 17);
    return rows;
}

struct FixtureEntry {
    std::vector<char32_t> characters;
    std::vector<std::vector<char32_t>> sequences;
};

struct FixtureFont {
    std::size_t first_glyph_number = 0;  // fixtureRows(first_glyph_number + g) is glyph g
    std::vector<FixtureEntry> entries;   // one per glyph
};

void appendWord16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void appendWord32(std::string& out, std::uint32_t value) {
    appendWord16(out, value & 0xFFFF);
    appendWord16(out, value >> 16);
}

std::string glyphData(const FixtureFont& font) {
    std::string out;
    for (std::size_t g = 0; g < font.entries.size(); ++g) {
        for (const auto row : fixtureRows(font.first_glyph_number + g)) out += static_cast<char>(row);
    }
    return out;
}

// PSF1 of 256 or 512 glyphs (mode bit 0x01) with a Unicode table that may hold sequences (0x02 | 0x04).
std::string psf1Bytes(const FixtureFont& font) {
    std::string out = "\x36\x04";
    out += static_cast<char>(font.entries.size() == 512 ? 0x07 : 0x06);
    out += static_cast<char>(16);
    out += glyphData(font);
    for (const auto& entry : font.entries) {
        for (const char32_t c : entry.characters) appendWord16(out, c);
        for (const auto& sequence : entry.sequences) {
            appendWord16(out, 0xFFFE);
            for (const char32_t c : sequence) appendWord16(out, c);
        }
        appendWord16(out, 0xFFFF);
    }
    return out;
}

// PSF2 with a header longer than the 32 bytes it needs, as the format allows.
std::string psf2Bytes(const FixtureFont& font) {
    constexpr std::uint32_t kHeaderBytes = 40;
    std::string out = "\x72\xB5\x4A\x86";
    for (const std::uint32_t word : {0u, kHeaderBytes, 1u, static_cast<std::uint32_t>(font.entries.size()), 16u, 16u, 8u}) {
        appendWord32(out, word);
    }
    out.resize(kHeaderBytes, '\x55');
    out += glyphData(font);
    for (const auto& entry : font.entries) {
        for (const char32_t c : entry.characters) out += platform::codepage::encodeUtf8(c);
        for (const auto& sequence : entry.sequences) {
            out += '\xFE';
            for (const char32_t c : sequence) out += platform::codepage::encodeUtf8(c);
        }
        out += '\xFF';
    }
    return out;
}

// The glyph each code must get from shuffledFont().
struct ShuffledFont {
    FixtureFont font;
    std::array<std::size_t, 256> glyph_of_code{};
};

// 512 glyphs. Code c's character is listed by glyph 511 - c, second after a private-use character
// (4-byte UTF-8 for odd glyphs). Decoys: glyph 0 shows "A" only inside a sequence (A + combining
// acute), and the pointer of code 10h is listed only under its other name, ▶ (U+25B6), at glyph 1.
ShuffledFont shuffledFont() {
    ShuffledFont shuffled;
    shuffled.font.entries.resize(512);
    shuffled.font.entries[0].sequences = {{U'A', 0x0301}};
    shuffled.font.entries[1].characters = {0x25B6};
    for (std::size_t code = 1; code < 256; ++code) {
        const std::size_t glyph = 511 - code;
        auto& entry = shuffled.font.entries[glyph];
        entry.characters = {static_cast<char32_t>(glyph % 2 == 0 ? 0xE000 + glyph : 0x1F000 + glyph)};
        if (code != 0x10) entry.characters.push_back(platform::codepage::kGlyphs[code]);
        shuffled.glyph_of_code[code] = glyph;
    }
    shuffled.glyph_of_code[0x10] = 1;
    return shuffled;
}

void expectGlyphsOfCodes(const testing_support::TempDir& folder, const std::array<TextGlyph, 256>& expected) {
    const std::string tmf = TempDir::readFile(folder / "font9.tmf");
    ASSERT_EQ(tmf.size(), 4080u);
    const auto text_font = parseTextFontSource(TempDir::readFile(folder / "textfont_data.cpp"));
    ASSERT_EQ(text_font.size(), 256u);
    for (std::size_t code = 1; code < 256; ++code) {
        EXPECT_EQ(tmfRecord(tmf, code), columnsOf(expected[code])) << "font9.tmf, code " << code;
        EXPECT_EQ(text_font[code], expected[code]) << "kTextFont source, code " << code;
    }
    EXPECT_EQ(text_font[0], TextGlyph{}) << "code 0 must be blank";
}

std::string gzipped(const fs::path& plain) {
    const fs::path packed = plain.string() + ".gz";
    const auto result = testing_support::runCommand({"gzip", "-9", "-n", "-c", plain.string()}, {}, kPatience_s);
    EXPECT_EQ(result.status, 0) << "gzip failed: " << result.errors;
    writeBytes(packed, result.output);
    return packed.string();
}

// ---- the committed files ----

TEST(FontconvCommittedFiles, AreWhatTheToolMakesFromTheDebianFonts) {
    ASSERT_TRUE(fs::exists(kSourceFont) && fs::exists(kFallbackFont))
        << kSourceFont << " or " << kFallbackFont
        << " is missing: run scripts/bootstrap, which installs the package console-setup-linux";
    testing_support::TempDir folder;
    testing_support::ProcessOptions options;
    options.environment["FONTCONV"] = kFontconv.string();
    const std::string regenFonts = testing_support::sourceTreePath("scripts/regen-fonts").string();
    const auto result = testing_support::runCommand({regenFonts, folder.path().string()}, options, kPatience_s);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(TempDir::readFile(folder / "font9.tmf"), testing_support::sourceTreeFile("data/font9.tmf"))
        << "data/font9.tmf differs from the converter's output; run scripts/regen-fonts";
    EXPECT_EQ(TempDir::readFile(folder / "textfont_data.cpp"), testing_support::sourceTreeFile("platform/textfont_data.cpp"))
        << "platform/textfont_data.cpp differs from the converter's output; run scripts/regen-fonts";
}

TEST(FontconvCommittedFiles, Font9HoldsTheGlyphsOfTheBuiltInFontByColumns) {
    const std::string tmf = testing_support::sourceTreeFile("data/font9.tmf");
    ASSERT_EQ(tmf.size(), 4080u) << "255 records of 16 bytes, none for code 0";
    EXPECT_EQ(platform::kTextFont[0], TextGlyph{});
    for (std::size_t code = 1; code < 256; ++code) {
        EXPECT_EQ(tmfRecord(tmf, code), columnsOf(platform::kTextFont[code])) << "code " << code;
    }
}

// The block elements fill exact halves of the cell, so their column words are known without
// looking at the font: they pin down which end of a word is the top and which column is the left.
TEST(FontconvCommittedFiles, BlockElementsFillTheirHalvesOfTheCell) {
    struct Case {
        std::size_t code;
        ColumnGlyph columns;
    };
    const std::array<Case, 7> cases = {{
        {0xDB, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},  // █
        {0xDC, {0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00}},  // ▄ rows 8-15
        {0xDD, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0}},                      // ▌ columns 0-3
        {0xDE, {0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},                      // ▐ columns 4-7
        {0xDF, {0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF}},  // ▀ rows 0-7
        {0x20, {}},                                                                // space
        {0xFF, {}},                                                                // no-break space
    }};
    const std::string tmf = testing_support::sourceTreeFile("data/font9.tmf");
    ASSERT_EQ(tmf.size(), 4080u);
    for (const auto& c : cases) EXPECT_EQ(tmfRecord(tmf, c.code), c.columns) << "code " << c.code;
}

TEST(FontconvCommittedFiles, EveryVisibleCharacterHasInkAndTheTatarLettersTheirOwnShapes) {
    for (std::size_t code = 1; code < 256; ++code) {
        const bool blank = platform::kTextFont[code] == TextGlyph{};
        EXPECT_EQ(blank, code == 0x20 || code == 0xFF) << "code " << code;  // 1Ah, the → pointer, among them
    }
    for (const std::size_t letter : {0xF2, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD}) {
        for (std::size_t code = 1; code < 256; ++code) {
            if (code == letter) continue;
            EXPECT_NE(platform::kTextFont[letter], platform::kTextFont[code])
                << "Tatar letter at " << letter << " looks like code " << code;
        }
    }
}

// ---- reading fonts ----

TEST(Fontconv, FindsEachCodeThroughTheUnicodeTableOfPsf1AndPsf2PlainOrCompressed) {
    const auto shuffled = shuffledFont();
    std::array<TextGlyph, 256> expected{};
    for (std::size_t code = 1; code < 256; ++code) expected[code] = fixtureRows(shuffled.glyph_of_code[code]);

    testing_support::TempDir folder;
    writeBytes(folder / "font.psf1", psf1Bytes(shuffled.font));
    writeBytes(folder / "font.psf2", psf2Bytes(shuffled.font));
    const std::vector<std::string> inputs = {(folder / "font.psf1").string(), gzipped(folder / "font.psf1"),
                                             (folder / "font.psf2").string(), gzipped(folder / "font.psf2")};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input);
        const auto result = runFontconv({input, (folder / "font9.tmf").string(), (folder / "textfont_data.cpp").string()});
        ASSERT_EQ(result.status, 0) << result.errors;
        expectGlyphsOfCodes(folder, expected);
    }
}

// Main font: 256 glyphs, glyph c listing code c's character, but none for є (F3h). The fallback lists
// є at its glyph 5 (and ♣ at F3h); its other glyphs list the same characters as the main font's,
// which must win.
TEST(Fontconv, TakesWhatTheMainFontLacksFromAFallbackAndOtherwiseNamesTheMissingCodes) {
    FixtureFont main_font;
    FixtureFont fallback;
    fallback.first_glyph_number = 1000;
    for (std::size_t code = 0; code < 256; ++code) {
        const char32_t c = platform::codepage::kGlyphs[code];
        main_font.entries.push_back({code == 0xF3 || code == 0 ? std::vector<char32_t>{} : std::vector{c}, {}});
        const char32_t swapped = code == 5 ? platform::codepage::kGlyphs[0xF3] : code == 0xF3 ? platform::codepage::kGlyphs[5] : c;
        fallback.entries.push_back({{swapped}, {}});
    }
    testing_support::TempDir folder;
    writeBytes(folder / "main.psf", psf2Bytes(main_font));
    writeBytes(folder / "fallback.psf", psf1Bytes(fallback));
    const std::string tmf = (folder / "font9.tmf").string();
    const std::string cpp = (folder / "textfont_data.cpp").string();

    const auto with_fallback = runFontconv({"--fallback", (folder / "fallback.psf").string(), (folder / "main.psf").string(), tmf, cpp});
    ASSERT_EQ(with_fallback.status, 0) << with_fallback.errors;
    std::array<TextGlyph, 256> expected{};
    for (std::size_t code = 1; code < 256; ++code) expected[code] = fixtureRows(code);
    expected[0xF3] = fixtureRows(1005);
    expectGlyphsOfCodes(folder, expected);
    EXPECT_NE(TempDir::readFile(cpp).find("// F3h U+0454 є, from fallback.psf"), std::string::npos)
        << "the generated source should say where the glyph came from";

    fs::remove(tmf);
    fs::remove(cpp);
    const auto without = runFontconv({(folder / "main.psf").string(), tmf, cpp});
    EXPECT_EQ(without.status, 1);
    EXPECT_NE(without.errors.find("F3h U+0454 є"), std::string::npos) << without.errors;
    EXPECT_FALSE(fs::exists(tmf) || fs::exists(cpp)) << "nothing is written when a glyph is missing";
}

// ---- damaged input ----

TEST(Fontconv, RefusesDamagedOrUnsuitableInputWithAMessage) {
    const auto shuffled = shuffledFont();
    const std::string psf1 = psf1Bytes(shuffled.font);
    const std::string psf2 = psf2Bytes(shuffled.font);
    auto psf2_with = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = psf2;
        for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    std::string psf1_no_table = psf1.substr(0, 4 + 512 * 16);
    psf1_no_table[2] = 0x01;
    std::string psf1_8_rows = psf1;
    psf1_8_rows[3] = 8;
    std::string psf2_bad_utf8 = psf2;
    psf2_bad_utf8[40 + 512 * 16] = '\xC3';  // the lead byte of the first entry, followed by 0xFF
    psf2_bad_utf8[40 + 512 * 16 + 1] = '\xFF';
    // The first entry (glyph 0's, FE 41 CC 81 FF: a sequence only) begun with a malformed character.
    auto psf2_entry0_begun_with = [&](std::string_view malformed) {
        std::string bytes = psf2;
        bytes.replace(40 + 512 * 16, malformed.size(), malformed);
        return bytes;
    };
    // The last entry (glyph 511's, FF alone) as a character the file ends inside.
    const std::string psf2_cut_in_character = psf2.substr(0, psf2.size() - 1) + "\xE2\x80";

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // a part of the expected message
    };
    const std::vector<Case> cases = {
        {"empty file", "", "not a PSF font"},
        {"garbage", "This is not a font, only some text.\n", "not a PSF font"},
        {"PSF1 header cut short", psf1.substr(0, 3), "ends inside the PSF1 header"},
        {"PSF1 glyph data cut short", psf1.substr(0, 4 + 100 * 16), "ends inside the glyph data"},
        {"PSF1 Unicode table cut short", psf1.substr(0, psf1.size() - 1), "ends inside the Unicode table entry of glyph 511"},
        {"PSF1 without a Unicode table", psf1_no_table, "no Unicode table"},
        {"PSF1 of 8 x 8 glyphs", psf1_8_rows, "only 8 x 16"},
        {"PSF2 header cut short", psf2.substr(0, 20), "ends inside the PSF2 header"},
        {"PSF2 of 9-pixel-wide glyphs", psf2_with(28, 9), "only 8 x 16"},
        {"PSF2 header size past the end", psf2_with(8, 0x7FFFFFFF), "ends before the glyph data"},
        {"PSF2 header size below 32", psf2_with(8, 16), "header claims to be 16 bytes"},
        {"PSF2 with 4 billion glyphs", psf2_with(16, 0xFFFFFFFF), "ends inside the glyph data"},
        {"PSF2 without a Unicode table", psf2_with(12, 0), "no Unicode table"},
        {"PSF2 with bad UTF-8", psf2_bad_utf8, "glyph 0 is not valid UTF-8"},
        {"PSF2 with an overlong zero", psf2_entry0_begun_with("\xC0\x80"), "glyph 0 is not valid UTF-8"},
        {"PSF2 with an overlong colon", psf2_entry0_begun_with("\xE0\x80\xBA"), "glyph 0 is not valid UTF-8"},
        {"PSF2 with a surrogate", psf2_entry0_begun_with("\xED\xA0\x80"), "glyph 0 is not valid UTF-8"},
        {"PSF2 with a character above U+10FFFF", psf2_entry0_begun_with("\xF4\x90\x80\x80"), "glyph 0 is not valid UTF-8"},
        {"PSF2 cut inside a character", psf2_cut_in_character, "glyph 511 is not valid UTF-8, or the file ends inside it"},
        {"PSF2 Unicode table cut short", psf2.substr(0, psf2.size() - 1), "ends inside the Unicode table entry of glyph 511"},
    };
    testing_support::TempDir folder;
    const std::string tmf = (folder / "font9.tmf").string();
    const std::string cpp = (folder / "textfont_data.cpp").string();
    auto expectRefused = [&](const std::string& name, const std::string& input, const std::string& message) {
        SCOPED_TRACE(name);
        const auto result = runFontconv({input, tmf, cpp});
        EXPECT_EQ(result.status, 1) << "a refused input ends with status 1 (above 128: a signal ended it)";
        EXPECT_NE(result.errors.find("fontconv: "), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(message), std::string::npos) << result.errors;
        EXPECT_FALSE(fs::exists(tmf) || fs::exists(cpp)) << "nothing may be written";
    };
    for (const auto& c : cases) {
        const fs::path input = folder / "input.psf";
        writeBytes(input, c.bytes);
        expectRefused(c.name, input.string(), c.message);
    }

    writeBytes(folder / "whole.psf", psf1);
    const std::string packed = TempDir::readFile(gzipped(folder / "whole.psf"));
    writeBytes(folder / "cut.psf.gz", packed.substr(0, packed.size() / 2));
    expectRefused("gzip stream cut in half", (folder / "cut.psf.gz").string(), "cannot read");
    expectRefused("missing file", (folder / "no-such-font.psf").string(), "cannot open");
}

TEST(Fontconv, ShowsUsageForAWrongCommandLine) {
    testing_support::TempDir folder;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"only-one.psf"}, {"a.psf", "b.tmf", "c.cpp", "d"}, {"--frobnicate", "a.psf", "b.tmf", "c.cpp"}}) {
        const auto result = runFontconv(arguments, folder.path());  // relative names stay in the folder
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.errors.find("usage: fontconv"), std::string::npos) << result.errors;
    }
}

}  // namespace
