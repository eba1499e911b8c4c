// Placing a text about its base point, and the typing tone.
#include "baze/text.h"

#include <cstdint>

#include "baze/style.h"
#include "baze/texterrors.h"
#include "platform/machine.h"

namespace baze {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// The typing tone: six beats of a tone and a silence, 0.1 tick each, before every character.
constexpr int kTypingBeats = 6;
constexpr double kTypingBeatTicks = 0.1;
double typingToneHz(std::int64_t position) { return static_cast<double>(2 * position * position + 120); }

struct PenStart {
    double x;
    double y;
};

// The top-left corner of the first cell. Both base points are examined, the horizontal one first,
// before anything is drawn. The slant plays no part in the placement.
PenStart penStart(double x, double y, std::int64_t characters) {
    const TextStyle& style = currentStyle();
    const std::int64_t width = std::int64_t{kCellWidth} * style.size * characters;
    const std::int64_t height = std::int64_t{kCellHeight} * style.size;
    PenStart pen{};
    switch (style.horizontal) {
        case 'L': case 'l': pen.x = x; break;
        case 'C': case 'c': pen.x = x - static_cast<double>(width / 2); break;
        case 'R': case 'r': pen.x = x - static_cast<double>(width); break;
        default: basePointError();
    }
    switch (style.vertical) {
        case 'U': case 'u': pen.y = y; break;
        case 'C': case 'c': pen.y = y - static_cast<double>(height / 2); break;
        case 'D': case 'd': pen.y = y - static_cast<double>(height); break;
        default: basePointError();
    }
    return pen;
}

void playTypingTone(std::int64_t position) {
    for (int beat = 0; beat < kTypingBeats; ++beat) {
        platform::Playtone(typingToneHz(position), kTypingBeatTicks);
        platform::Playtone(0, kTypingBeatTicks);
    }
}

template <typename BeforeCharacter>
void drawText(double x, double y, std::string_view text, BeforeCharacter beforeCharacter) {
    const auto characters = static_cast<std::int64_t>(text.size());
    PenStart pen = penStart(x, y, characters);
    // Every glyph advances the pen by the full cell, blank or not: the font has no widths.
    const double advance = kCellWidth * currentStyle().size;
    for (std::int64_t k = 1; k <= characters; ++k) {
        beforeCharacter(k);
        Outchar(pen.x, pen.y, text.substr(static_cast<std::size_t>(k - 1), 1));
        pen.x += advance;
    }
}

}  // namespace

void Outtextxy(double x, double y, std::string_view text) {
    drawText(x, y, text, [](std::int64_t) {});
}

void Typetextxy(double x, double y, std::string_view text) {
    drawText(x, y, text, playTypingTone);
}

}  // namespace baze
