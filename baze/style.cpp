// The shared text style and its setters.
#include "baze/style.h"

#include <limits>

#include "platform/rounding.h"

namespace baze {

namespace {

TextStyle style{};

// The fields are 16-bit signed integers; a value beyond their range is kept at the nearest end.
std::int16_t styleField(double value) {
    return static_cast<std::int16_t>(platform::roundClamped(value, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

char basePoint(std::string_view argument) { return argument.empty() ? ' ' : argument.front(); }

}  // namespace

const TextStyle& currentStyle() { return style; }

void setDefaultStyle() { style = kDefaultStyle; }

void clearStyle() { style = TextStyle{}; }

void Setcolor(double colour) { style.colour = styleField(colour); }

void Settextstyle(double size, double mode, double slant) {
    style.size = styleField(size);
    style.mode = styleField(mode);
    style.slant = styleField(slant);
}

void Setbasepoint(std::string_view horizontal, std::string_view vertical) {
    style.horizontal = basePoint(horizontal);
    style.vertical = basePoint(vertical);
}

}  // namespace baze
