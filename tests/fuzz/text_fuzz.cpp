// Fuzzing the font reader and the text output. The input is a text style, a position, a text and,
// after them, a font file (of any length: the missing end of a short one reads as blank glyphs).
// Loadfont reads the font, then Outtextxy or Typetextxy draws the text on a screen filled with one
// colour other than the ink's, and:
// - the glyph table holds the file's bytes, record c (16 bytes, little-endian column words) as the
//   glyph of code c, and code 0 blank; Loadfont leaves the default text style;
// - an invalid base point stops the program before anything is drawn or sounded; a set font pixel to
//   draw in an invalid mode (at a size other than 1) stops it at that character;
// - otherwise every pixel of the screen is what a drawing of the text of its own says: at size 1 and
//   in filled squares exactly, pixel for pixel; in hollow squares, crosses and rings only inside the
//   squares of the set font pixels (a ring may reach one pixel beyond its square), with the corners
//   of squares and crosses inked. Nothing wraps round from beyond an edge of the screen;
// - Typetextxy sounds six beats of 2k^2 + 120 Hz and silence, two units each, before character k.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "baze/glyphs.h"
#include "baze/style.h"
#include "baze/text.h"
#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr std::size_t kLongestText = 24;
constexpr char kBasepointMessage[] = "Неверные данные для Setbasepoint!";
constexpr char kStyleMessage[] = "Неверные данные для Settextstyle!";

// The input's fields, read from its front.
struct Drawing {
    bool typed = false;             // Typetextxy instead of Outtextxy
    bool emptyHorizontal = false;   // Setbasepoint with an empty first argument
    int x = 0, y = 0;               // around and a little beyond the screen
    int size = 1, mode = 0, slant = 0, colour = 7;
    char horizontal = 'L', vertical = 'U';
    std::string text;
    std::string_view font;          // the rest of the input
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t byte() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }
    int word() { return byte() | (byte() << 8); }
    std::string_view rest() const { return at_ < bytes_.size() ? bytes_.substr(at_) : std::string_view{}; }
    std::string take(std::size_t n) {
        std::string s(rest().substr(0, n));
        at_ += s.size();
        return s;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

Drawing drawingOf(std::string_view input) {
    Reader in(input);
    Drawing d;
    const std::uint8_t flags = in.byte();
    d.typed = (flags & 1) != 0;
    d.emptyHorizontal = (flags & 2) != 0;
    d.x = in.word() % 1024 - 192;
    d.y = in.word() % 768 - 144;
    d.size = static_cast<std::int8_t>(in.byte());
    d.mode = static_cast<std::int8_t>(in.byte());
    d.slant = static_cast<std::int8_t>(in.byte());
    d.colour = static_cast<std::int8_t>(in.byte());
    d.horizontal = static_cast<char>(in.byte());
    d.vertical = static_cast<char>(in.byte());
    d.text = in.take(in.byte() % (kLongestText + 1));
    d.font = in.rest();
    return d;
}

// ---- the text as drawn by a reading of its own ----

using Glyph = std::array<std::uint16_t, 8>;

Glyph glyphInFile(std::string_view font, int code) {
    Glyph g{};
    if (code == 0) return g;
    const std::size_t record = 16 * static_cast<std::size_t>(code - 1);
    for (std::size_t i = 0; i < 8; ++i) {
        const auto at = [&](std::size_t k) { return k < font.size() ? static_cast<std::uint8_t>(font[k]) : 0; };
        g[i] = static_cast<std::uint16_t>(at(record + 2 * i) | (at(record + 2 * i + 1) << 8));
    }
    return g;
}

bool blank(const Glyph& g) { return std::all_of(g.begin(), g.end(), [](std::uint16_t w) { return w == 0; }); }

// What each pixel of the screen must be: the background, the ink, or either of them (inside the
// square of a font pixel drawn as a hollow square, a cross or a ring). Kept from one input to the next
// so that its memory is not mapped anew every time.
class Picture {
public:
    static constexpr std::uint8_t kEither = 0xFF;

    FUZZ_UNGUIDED void reset(std::uint8_t background) {
        pixels_.assign(pixels_.size(), background);
        background_ = background;
    }
    FUZZ_UNGUIDED void ink(long long x, long long y, std::uint8_t ink) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[static_cast<std::size_t>(y * kWidth + x)] = ink;
    }
    // A box with both corners included; `value` kEither leaves inked pixels inked.
    FUZZ_UNGUIDED void box(long long x1, long long y1, long long x2, long long y2, std::uint8_t value) {
        const long long left = std::max(0LL, std::min(x1, x2)), right = std::min<long long>(kWidth - 1, std::max(x1, x2));
        const long long top = std::max(0LL, std::min(y1, y2)), bottom = std::min<long long>(kHeight - 1, std::max(y1, y2));
        if (left > right) return;
        for (long long y = top; y <= bottom; ++y) {
            const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y * kWidth);
            if (value != kEither) {
                std::fill(row + left, row + right + 1, value);
                continue;
            }
            for (auto it = row + left; it != row + right + 1; ++it) {
                if (*it == background_) *it = kEither;
            }
        }
    }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight, 0);
    std::uint8_t background_ = 0;
};

bool validHorizontal(char c) { return std::string_view("LlCcRr").find(c) != std::string_view::npos; }
bool validVertical(char c) { return std::string_view("UuCcDd").find(c) != std::string_view::npos; }

FUZZ_UNGUIDED void drawExpected(const Drawing& d, const std::array<Glyph, 256>& glyphs, std::uint8_t ink, Picture& p) {
    const long long size = d.size;
    const long long n = static_cast<long long>(d.text.size());
    long long x = d.x;
    if (d.horizontal == 'C' || d.horizontal == 'c') x -= (8 * size * n) / 2;
    if (d.horizontal == 'R' || d.horizontal == 'r') x -= 8 * size * n;
    long long y = d.y;
    if (d.vertical == 'C' || d.vertical == 'c') y -= (16 * size) / 2;
    if (d.vertical == 'D' || d.vertical == 'd') y -= 16 * size;
    const long long step = (size / 4 + 1) * d.slant;
    for (const char c : d.text) {
        const Glyph& g = glyphs[static_cast<std::uint8_t>(c)];
        for (long long i = 0; i < 8; ++i) {
            for (long long j = 0; j < 16; ++j) {
                if (((g[static_cast<std::size_t>(i)] >> j) & 1) == 0) continue;
                if (size == 1) {
                    p.ink(x + i, y + j, ink);
                    continue;
                }
                const long long x0 = x + i * size - j * step, y0 = y + j * size;
                const long long x1 = x0 + size, y1 = y0 + size;
                if (d.mode == 0) {
                    p.box(x0, y0, x1, y1, ink);
                } else if (d.mode == 3) {
                    p.box(x0 - 1, y0 - 1, x1 + 1, y1 + 1, Picture::kEither);
                } else {
                    p.box(x0, y0, x1, y1, Picture::kEither);
                    const std::array<std::array<long long, 2>, 4> corners = {{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}};
                    for (const auto& [cx, cy] : corners) p.ink(cx, cy, ink);
                }
            }
        }
        x += 8 * size;
    }
}

std::string where(const Drawing& d, int px, int py) {
    return "pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") of '" + d.text + "' at (" +
           std::to_string(d.x) + ", " + std::to_string(d.y) + "), size " + std::to_string(d.size) + ", mode " +
           std::to_string(d.mode) + ", slant " + std::to_string(d.slant) + ", base point " + d.horizontal +
           d.vertical;
}

FUZZ_UNGUIDED void checkPicture(const Drawing& d, const platform::Screen& screen, const Picture& p, std::uint8_t ink,
                                std::uint8_t background) {
    const auto& got = screen.pixels();
    const auto& expected = p.pixels();
    if (std::memcmp(got.data(), expected.data(), got.size()) == 0) return;
    for (std::size_t at = 0; at < got.size(); ++at) {
        const std::uint8_t want = expected[at];
        const bool fits = want == Picture::kEither ? got[at] == ink || got[at] == background : got[at] == want;
        if (fits) continue;
        const int px = static_cast<int>(at % kWidth), py = static_cast<int>(at / kWidth);
        FUZZ_EXPECT(fits, where(d, px, py) + " is " + std::to_string(got[at]) + ", not " +
                              (want == Picture::kEither ? "the ink or the background" : std::to_string(want)));
    }
}

// Below the text console's first line, where a stop prints its message, nothing may have been drawn.
FUZZ_UNGUIDED void checkUntouchedBelowMessage(const Drawing& d, const platform::Screen& screen, std::uint8_t background) {
    const std::vector<std::uint8_t> row(kWidth, background);
    for (int py = 16; py < kHeight; ++py) {
        const std::uint8_t* got = screen.pixels().data() + static_cast<std::size_t>(py) * kWidth;
        if (std::memcmp(got, row.data(), row.size()) == 0) continue;
        const int px = static_cast<int>(std::mismatch(got, got + kWidth, row.begin()).first - got);
        FUZZ_EXPECT(false, where(d, px, py) + " was drawn before the stop");
    }
}

std::vector<platform::Tone> typingTones(std::size_t characters) {
    std::vector<platform::Tone> tones;
    for (std::size_t k = 1; k <= characters; ++k) {
        for (int beat = 0; beat < 6; ++beat) {
            tones.push_back({.frequency_hz = static_cast<int>(2 * k * k + 120), .duration_units = 2});
            tones.push_back({.frequency_hz = 0, .duration_units = 2});
        }
    }
    return tones;
}

void checkTones(const Drawing& d, const std::vector<platform::Tone>& got, std::size_t characters) {
    const auto expected = d.typed ? typingTones(characters) : std::vector<platform::Tone>{};
    FUZZ_EXPECT(got.size() == expected.size(), std::to_string(got.size()) + " sounds, not " + std::to_string(expected.size()));
    for (std::size_t i = 0; i < got.size(); ++i) {
        FUZZ_EXPECT(got[i].frequency_hz == expected[i].frequency_hz && got[i].duration_units == expected[i].duration_units,
                    "sound " + std::to_string(i) + " is " + std::to_string(got[i].frequency_hz) + " Hz for " +
                        std::to_string(got[i].duration_units) + " units");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Drawing d = drawingOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto& folder = fuzzing::ScratchFolder::instance();
    folder.write("font9.tmf", d.font);

    platform::sim::SimBackend backend;
    platform::Machine machine(backend, {.directory = folder.path()});
    platform::CurrentMachine current(machine);
    backend.scheduleKey(0, {.scan = 0x39, .character = ' '});  // for the wait after a stop's message
    baze::resetTextState();
    platform::Graphicsmode();

    baze::Loadfont("font9.tmf");
    FUZZ_EXPECT(!machine.files.isOpen(), "Loadfont left the font open");
    FUZZ_EXPECT(baze::currentStyle() == baze::kDefaultStyle, "Loadfont left a text style other than the default");
    std::array<Glyph, 256> glyphs{};
    for (int code = 0; code < 256; ++code) {
        glyphs[static_cast<std::size_t>(code)] = glyphInFile(d.font, code);
        const baze::Glyph& loaded = baze::glyphOf(static_cast<unsigned char>(code));
        FUZZ_EXPECT(std::equal(loaded.begin(), loaded.end(), glyphs[static_cast<std::size_t>(code)].begin()),
                    "the glyph of code " + std::to_string(code) + " is not the file's record");
    }
    FUZZ_EXPECT(folder.read("font9.tmf") == d.font, "Loadfont changed the font file");

    const std::uint8_t ink = static_cast<std::uint8_t>(d.colour & 15);
    const std::uint8_t background = static_cast<std::uint8_t>((ink + 1 + (d.size & 7)) % 16);
    platform::Fillbox(0, 0, kWidth - 1, kHeight - 1, background);
    baze::Setcolor(d.colour);
    baze::Settextstyle(d.size, d.mode, d.slant);
    const std::string horizontal = d.emptyHorizontal ? "" : std::string(1, d.horizontal) + "x";
    baze::Setbasepoint(horizontal, std::string(1, d.vertical));
    Drawing placed = d;
    placed.horizontal = d.emptyHorizontal ? ' ' : d.horizontal;

    int status = -1;
    try {
        if (d.typed) baze::Typetextxy(d.x, d.y, d.text);
        else baze::Outtextxy(d.x, d.y, d.text);
    } catch (const platform::ProgramEnd& end) {
        status = end.status;
    }
    const auto& printed = backend.printedLines();

    if (!validHorizontal(placed.horizontal) || !validVertical(placed.vertical)) {
        FUZZ_EXPECT(status == platform::kExitFatal && printed == std::vector<std::string>{kBasepointMessage},
                    "base point '" + std::string(1, placed.horizontal) + placed.vertical + "' did not stop");
        checkUntouchedBelowMessage(placed, machine.screen, background);
        checkTones(placed, backend.tones(), 0);
        return 0;
    }
    // The first character with ink stops a drawing in an invalid mode at a size other than 1.
    std::size_t stopAt = d.text.size();
    if (d.size != 1 && (d.mode < 0 || d.mode > 3)) {
        for (std::size_t k = 0; k < d.text.size(); ++k) {
            if (!blank(glyphs[static_cast<std::uint8_t>(d.text[k])])) {
                stopAt = k;
                break;
            }
        }
    }
    if (stopAt < d.text.size()) {
        FUZZ_EXPECT(status == platform::kExitFatal && printed == std::vector<std::string>{kStyleMessage},
                    "mode " + std::to_string(d.mode) + " did not stop at character " + std::to_string(stopAt + 1));
        checkUntouchedBelowMessage(placed, machine.screen, background);
        checkTones(placed, backend.tones(), stopAt + 1);
        return 0;
    }
    FUZZ_EXPECT(status == -1 && printed.empty(), "the text stopped the program: " + (printed.empty() ? "" : printed[0]));
    static Picture expected;
    expected.reset(background);
    drawExpected(placed, glyphs, ink, expected);
    checkPicture(placed, machine.screen, expected, ink, background);
    checkTones(placed, backend.tones(), d.text.size());
    return 0;
}
