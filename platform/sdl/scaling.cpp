// The whole-factor scaling of the image and the mapping of window points back to screen pixels.
#include "platform/sdl/scaling.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace platform::sdl {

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

ScreenPoint screenPoint(const PixelRect& image, double x, double y) {
    if (image.w <= 0 || image.h <= 0) return {};
    const double sx = std::floor((x - image.x) * kScreenWidth / image.w);
    const double sy = std::floor((y - image.y) * kScreenHeight / image.h);
    return {static_cast<int>(std::clamp(sx, 0.0, kScreenWidth - 1.0)),
            static_cast<int>(std::clamp(sy, 0.0, kScreenHeight - 1.0))};
}

OutputPoint outputPoint(const PixelRect& image, int x, int y) {
    return {image.x + (x + 0.5) * image.w / kScreenWidth, image.y + (y + 0.5) * image.h / kScreenHeight};
}

}  // namespace platform::sdl
