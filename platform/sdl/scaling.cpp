// The image's place and scaling in the window, and the mapping of window points back to screen pixels.
#include "platform/sdl/scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace platform::sdl {

std::optional<Scaling> scalingNamed(std::string_view name) {
    if (name == "sharp") return Scaling::Sharp;
    if (name == "integer") return Scaling::Integer;
    return std::nullopt;
}

int wholeScale(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return std::min(width / kScreenWidth, height / kScreenHeight);
}

PixelRect imageRect(int width, int height) {
    int w = 0, h = 0;
    if (const int k = wholeScale(width, height); k >= 1) {
        w = kScreenWidth * k;
        h = kScreenHeight * k;
    } else {
        // Smaller than the image: the largest 4:3 rectangle that fits.
        w = std::max(1, std::min(width, height * kScreenWidth / kScreenHeight));
        h = std::max(1, w * kScreenHeight / kScreenWidth);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

PixelRect imageRect(int width, int height, Scaling scaling) {
    if (scaling == Scaling::Integer) return imageRect(width, height);
    // 4m x 3m keeps the shape exact, so both axes scale alike and a whole factor that fits exactly
    // (1280 x 960 in a 1280 x 1024 window) comes out as itself.
    const int m = std::max(1, std::min(width / 4, height / 3));
    const int w = 4 * m, h = 3 * m;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

int prescaleFactor(int outputLength, int sourceLength, Scaling scaling) {
    if (scaling == Scaling::Integer || outputLength <= 0 || sourceLength <= 0) return 0;
    if (outputLength % sourceLength == 0) return 0;
    return std::max(1, (outputLength + sourceLength - 1) / sourceLength);
}

std::vector<Tap> sampleTaps(int outputLength, int sourceLength, Scaling scaling) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(0, outputLength)));
    if (outputLength <= 0 || sourceLength <= 0) return taps;
    const int k = prescaleFactor(outputLength, sourceLength, scaling);
    const auto out = static_cast<std::int64_t>(outputLength);
    if (k == 0) {
        // Nearest neighbour: the screen pixel under the output pixel's centre.
        for (std::int64_t j = 0; j < out; ++j) {
            const int s = static_cast<int>(((2 * j + 1) * sourceLength) / (2 * out));
            taps[static_cast<std::size_t>(j)] = {s, s, 0};
        }
        return taps;
    }
    // The enlarged image has `enlarged` texels along this axis, each screen pixel k of them. A
    // bilinear sample at the centre of output pixel j reads it at texel coordinate
    // t = (j + 1/2) x enlarged / out - 1/2, between texels floor(t) and floor(t) + 1; in whole numbers,
    // t = ((2j + 1) x enlarged - out) / (2 out).
    const std::int64_t enlarged = static_cast<std::int64_t>(sourceLength) * k;
    for (std::int64_t j = 0; j < out; ++j) {
        const std::int64_t numerator = (2 * j + 1) * enlarged - out;
        std::int64_t texel = 0, fraction = 0;  // fraction in units of 1 / (2 out)
        if (numerator > 0) {
            texel = numerator / (2 * out);
            fraction = numerator % (2 * out);
        }
        const std::int64_t next = std::min(texel + 1, enlarged - 1);
        const int first = static_cast<int>(texel / k);
        const int second = static_cast<int>(next / k);
        int weight = static_cast<int>((fraction * 256 + out) / (2 * out));  // to the nearest 256th
        Tap tap{first, second, weight};
        if (first == second || weight == 0) tap = {first, first, 0};
        else if (weight >= 256) tap = {second, second, 0};
        taps[static_cast<std::size_t>(j)] = tap;
    }
    return taps;
}

ScreenPoint screenPoint(const PixelRect& image, double x, double y) {
    if (image.w <= 0 || image.h <= 0) return {};
    const double sx = std::floor((x - image.x) * kScreenWidth / image.w);
    const double sy = std::floor((y - image.y) * kScreenHeight / image.h);
    return {static_cast<int>(std::clamp(sx, 0.0, kScreenWidth - 1.0)),
            static_cast<int>(std::clamp(sy, 0.0, kScreenHeight - 1.0))};
}

ScreenPoint screenPixelAt(const PixelRect& image, int x, int y) { return screenPoint(image, x + 0.5, y + 0.5); }

OutputPoint outputPoint(const PixelRect& image, int x, int y) {
    return {image.x + (x + 0.5) * image.w / kScreenWidth, image.y + (y + 0.5) * image.h / kScreenHeight};
}

int openingScale(int usableWidth, int usableHeight, const Borders& borders) {
    const int insideW = usableWidth - borders.left - borders.right;
    const int insideH = usableHeight - borders.top - borders.bottom;
    return std::max(1, wholeScale(insideW, insideH));
}

}  // namespace platform::sdl
