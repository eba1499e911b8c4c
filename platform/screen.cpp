// The screen model's drawing primitives: palette, pixels, lines, boxes, flood fill, circles and
// turtle paths on the 640 x 480 framebuffer. Every real is rounded half to even; everything that falls
// outside the screen is clipped, however far out it lies.
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/rounding.h"

namespace platform {

namespace {

constexpr std::int64_t kWidth = kScreenWidth;
constexpr std::int64_t kHeight = kScreenHeight;

// The VGA planes keep the low four bits of a colour: 16 is 0 again, -1 is 15.
std::uint8_t colourIndex(double colour) {
    if (!std::isfinite(colour)) return 0;
    // fmod of a whole double is exact, so even enormous values keep their true low bits.
    double low = std::fmod(roundHalfEven(colour), 16.0);
    if (low < 0) low += 16.0;
    return static_cast<std::uint8_t>(low);
}

bool onScreen(std::int64_t x, std::int64_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

std::size_t offsetOf(std::int64_t x, std::int64_t y) { return static_cast<std::size_t>(y * kWidth + x); }

// A box's corners in any order, clipped to the screen; empty when nothing of it is on the screen.
struct Span {
    std::int64_t left, top, right, bottom;
    [[nodiscard]] bool empty() const { return left > right || top > bottom; }
};

Span clippedBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return {std::max<std::int64_t>(std::min(x1, x2), 0), std::max<std::int64_t>(std::min(y1, y2), 0),
            std::min<std::int64_t>(std::max(x1, x2), kWidth - 1),
            std::min<std::int64_t>(std::max(y1, y2), kHeight - 1)};
}

void fillSpan(Framebuffer& pixels, std::uint64_t& writes, const Span& box, std::uint8_t colour) {
    if (box.empty()) return;
    const auto width = static_cast<std::size_t>(box.right - box.left + 1);
    for (std::int64_t y = box.top; y <= box.bottom; ++y) {
        std::memset(&pixels[offsetOf(box.left, y)], colour, width);
    }
    writes += width * static_cast<std::uint64_t>(box.bottom - box.top + 1);
}

// Bresenham's line in closed form: along the major axis pixel k sits k steps from the start, and its
// minor offset is k * minor / major rounded to nearest (halves away from the start). Because any pixel
// can be computed directly, only the part of the line over the screen is walked, while the pattern
// still counts from the true start.
void plotLine(Framebuffer& pixels, std::uint64_t& writes, std::int64_t x1, std::int64_t y1, std::int64_t x2,
              std::int64_t y2, std::uint8_t colour, std::uint16_t pattern) {
    if (pattern == 0) return;
    // The pattern begins at the end with the smaller x, at the first end when both x are equal.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = x2 - x1;  // >= 0
    const std::int64_t dy = y2 - y1;
    const bool xMajor = dx >= std::abs(dy);
    const std::int64_t major = xMajor ? dx : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : dx;
    const std::int64_t majorStart = xMajor ? x1 : y1;
    const std::int64_t majorSign = xMajor ? 1 : (dy < 0 ? -1 : 1);
    const std::int64_t minorStart = xMajor ? y1 : x1;
    const std::int64_t minorSign = xMajor ? (dy < 0 ? -1 : 1) : 1;
    const std::int64_t majorSize = xMajor ? kWidth : kHeight;

    // The steps k in [0, major] whose major coordinate lies on the screen.
    std::int64_t kFirst = 0;
    std::int64_t kLast = major;
    if (majorSign > 0) {
        kFirst = std::max(kFirst, -majorStart);
        kLast = std::min(kLast, majorSize - 1 - majorStart);
    } else {
        kFirst = std::max(kFirst, majorStart - (majorSize - 1));
        kLast = std::min(kLast, majorStart);
    }

    std::uint64_t written = 0;
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        if (((pattern >> (15 - (k & 15))) & 1U) == 0) continue;
        const std::int64_t along = minor == 0 ? 0 : (2 * k * minor + major) / (2 * major);
        const std::int64_t a = majorStart + majorSign * k;
        const std::int64_t b = minorStart + minorSign * along;
        const std::int64_t x = xMajor ? a : b;
        const std::int64_t y = xMajor ? b : a;
        if (!onScreen(x, y)) continue;
        pixels[offsetOf(x, y)] = colour;
        ++written;
    }
    writes += written;
}

// Turtle steps of a path command letter: (dx, dy) per unit, y downward.
struct Step {
    int dx, dy;
};

bool stepOf(char letter, Step& step) {
    switch (letter) {
        case 'u': step = {0, -1}; return true;
        case 'd': step = {0, 1}; return true;
        case 'l': step = {-1, 0}; return true;
        case 'r': step = {1, 0}; return true;
        case 'e': step = {1, -1}; return true;
        case 'f': step = {1, 1}; return true;
        case 'g': step = {-1, 1}; return true;
        case 'h': step = {-1, -1}; return true;
        default: return false;
    }
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A path count beyond this moves far off the screen anyway; capping it keeps the arithmetic exact and
// the current point inside the coordinate range.
constexpr std::int64_t kMaxPathCount = kCoordinateLimit / 2;

}  // namespace

Screen::Screen() = default;

void Screen::graphicsMode() {
    // A mode set starts afresh: blank image, standard colours, the current point at its start.
    clear();
    resetPalette();
    currentX_ = 0;
    currentY_ = 0;
    currentColour_ = 15;
}

void Screen::clear() {
    pixels_.fill(0);
    ++pixelWrites_;
}

void Screen::setPalette(double entry, double r, double g, double b) {
    if (std::isnan(entry)) return;
    const double index = roundHalfEven(entry);
    if (index < 0 || index > 15) return;
    // The DAC holds six bits per level.
    const auto level = [](double v) { return static_cast<std::uint8_t>(roundClamped(v, 0, 63)); };
    palette_[static_cast<std::size_t>(index)] = {level(r), level(g), level(b)};
    ++paletteWrites_;
}

void Screen::resetPalette() {
    palette_ = kStandardPalette;
    ++paletteWrites_;
}

void Screen::putPixel(double x, double y, double colour) {
    const std::int64_t px = toPixel(x);
    const std::int64_t py = toPixel(y);
    currentX_ = static_cast<int>(px);
    currentY_ = static_cast<int>(py);
    currentColour_ = colourIndex(colour);
    if (onScreen(px, py)) setPixel(static_cast<int>(px), static_cast<int>(py), currentColour_);
}

void Screen::drawLine(double x1, double y1, double x2, double y2, double colour, std::uint16_t pattern) {
    plotLine(pixels_, pixelWrites_, toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), colourIndex(colour), pattern);
}

void Screen::drawBox(double x1, double y1, double x2, double y2, double colour) {
    const std::int64_t left = std::min(toPixel(x1), toPixel(x2));
    const std::int64_t right = std::max(toPixel(x1), toPixel(x2));
    const std::int64_t top = std::min(toPixel(y1), toPixel(y2));
    const std::int64_t bottom = std::max(toPixel(y1), toPixel(y2));
    const std::uint8_t c = colourIndex(colour);
    fillSpan(pixels_, pixelWrites_, clippedBox(left, top, right, top), c);
    fillSpan(pixels_, pixelWrites_, clippedBox(left, bottom, right, bottom), c);
    fillSpan(pixels_, pixelWrites_, clippedBox(left, top, left, bottom), c);
    fillSpan(pixels_, pixelWrites_, clippedBox(right, top, right, bottom), c);
}

void Screen::fillBox(double x1, double y1, double x2, double y2, double colour) {
    const Span box = clippedBox(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2));
    fillSpan(pixels_, pixelWrites_, box, colourIndex(colour));
}

// Scanline fill over a map of the pixels already taken, so that the region is exactly the 4-connected
// non-border pixels around the start, whatever colours they held (also the fill colour itself). The
// work list of spans lives on the heap, so a long winding region cannot exhaust the call stack.
void Screen::floodFill(double x, double y, double colour, double border) {
    const std::int64_t startX = toPixel(x);
    const std::int64_t startY = toPixel(y);
    if (!onScreen(startX, startY)) return;
    const std::uint8_t fill = colourIndex(colour);
    const std::uint8_t edge = colourIndex(border);
    if (pixels_[offsetOf(startX, startY)] == edge) return;

    std::vector<std::uint8_t> taken(pixels_.size(), 0);
    const auto open = [&](std::size_t i) { return taken[i] == 0 && pixels_[i] != edge; };
    std::vector<std::pair<int, int>> seeds{{static_cast<int>(startX), static_cast<int>(startY)}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        const std::size_t row = offsetOf(0, sy);
        if (!open(row + static_cast<std::size_t>(sx))) continue;
        int left = sx;
        int right = sx;
        while (left > 0 && open(row + static_cast<std::size_t>(left - 1))) --left;
        while (right < kScreenWidth - 1 && open(row + static_cast<std::size_t>(right + 1))) ++right;
        for (int i = left; i <= right; ++i) {
            taken[row + static_cast<std::size_t>(i)] = 1;
            pixels_[row + static_cast<std::size_t>(i)] = fill;
        }
        pixelWrites_ += static_cast<std::uint64_t>(right - left + 1);
        // One seed for each run of open pixels just above and just below the span.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= kScreenHeight) continue;
            const std::size_t nrow = offsetOf(0, ny);
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool o = open(nrow + static_cast<std::size_t>(i));
                if (o && !inRun) seeds.emplace_back(i, ny);
                inRun = o;
            }
        }
    }
}

void Screen::drawCircle(double x, double y, double radius, double colour) {
    const std::int64_t cx = toPixel(x);
    const std::int64_t cy = toPixel(y);
    const std::int64_t r = roundClamped(radius, -1, kCoordinateLimit);  // NaN gives -1: nothing
    if (r < 0) return;
    // Nothing to draw when the circle lies wholly beside the screen or wholly around it.
    if (cx + r < 0 || cx - r >= kWidth || cy + r < 0 || cy - r >= kHeight) return;
    const auto squared = [](std::int64_t v) { return v * v; };
    const std::int64_t farX = std::max(std::abs(cx), std::abs(cx - (kWidth - 1)));
    const std::int64_t farY = std::max(std::abs(cy), std::abs(cy - (kHeight - 1)));
    if (r > 1 && squared(farX) + squared(farY) < squared(r - 1)) return;

    const std::uint8_t c = colourIndex(colour);
    std::uint64_t written = 0;
    const auto plot = [&](std::int64_t px, std::int64_t py) {
        if (!onScreen(px, py)) return;
        pixels_[offsetOf(px, py)] = c;
        ++written;
    };
    // Midpoint circle: one octant from the top going right, mirrored eight ways.
    std::int64_t ox = 0;
    std::int64_t oy = r;
    std::int64_t err = 1 - r;
    while (ox <= oy) {
        plot(cx + ox, cy + oy);
        plot(cx - ox, cy + oy);
        plot(cx + ox, cy - oy);
        plot(cx - ox, cy - oy);
        plot(cx + oy, cy + ox);
        plot(cx - oy, cy + ox);
        plot(cx + oy, cy - ox);
        plot(cx - oy, cy - ox);
        ++ox;
        if (err < 0) {
            err += 2 * ox + 1;
        } else {
            --oy;
            err += 2 * (ox - oy) + 1;
        }
    }
    pixelWrites_ += written;
}

void Screen::drawPath(std::string_view commands) {
    bool returnAfter = false;  // prefix n
    bool moveOnly = false;     // prefix b
    std::size_t i = 0;
    while (i < commands.size()) {
        const char letter = lowerAscii(commands[i++]);
        if (letter == ' ' || letter == ';') continue;
        if (letter == 'n') {
            returnAfter = true;
            continue;
        }
        if (letter == 'b') {
            moveOnly = true;
            continue;
        }
        // The count may stand after blanks; without digits it is 1.
        std::size_t j = i;
        while (j < commands.size() && commands[j] == ' ') ++j;
        std::int64_t count = 1;
        if (j < commands.size() && isDigit(commands[j])) {
            count = 0;
            while (j < commands.size() && isDigit(commands[j])) {
                count = std::min(count * 10 + (commands[j] - '0'), kMaxPathCount);
                ++j;
            }
            i = j;
        }
        Step step{};
        if (!stepOf(letter, step)) continue;  // not a command: skipped with its count

        const std::int64_t endX = currentX_ + step.dx * count;
        const std::int64_t endY = currentY_ + step.dy * count;
        if (!moveOnly) plotLine(pixels_, pixelWrites_, currentX_, currentY_, endX, endY, currentColour_, 0xFFFF);
        if (!returnAfter) {
            currentX_ = static_cast<int>(std::clamp(endX, -kCoordinateLimit, kCoordinateLimit));
            currentY_ = static_cast<int>(std::clamp(endY, -kCoordinateLimit, kCoordinateLimit));
        }
        returnAfter = false;
        moveOnly = false;
    }
}

std::uint8_t Screen::pixel(int x, int y) const {
    return onScreen(x, y) ? pixels_[offsetOf(x, y)] : std::uint8_t{0};
}

void Screen::setPixel(int x, int y, std::uint8_t colour) {
    if (!onScreen(x, y)) return;
    pixels_[offsetOf(x, y)] = static_cast<std::uint8_t>(colour & 15U);
    ++pixelWrites_;
}

void Screen::scrollUp(int rows) {
    if (rows <= 0) return;
    const std::size_t freed = static_cast<std::size_t>(std::min(rows, kScreenHeight)) * kScreenWidth;
    std::memmove(pixels_.data(), pixels_.data() + freed, pixels_.size() - freed);
    std::memset(pixels_.data() + (pixels_.size() - freed), 0, freed);
    ++pixelWrites_;
}

}  // namespace platform
