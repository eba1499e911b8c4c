// Checking a captured window against sharp scaling's rules.
#include "tests/sdl/sharp_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sdltest {

namespace {

// Holds a captured window against the screen image scaled into it, from both directions.
// checkSharp starts at window pixels and works back to the screen pixel under each; compareSampled
// starts at screen pixels and looks at one window pixel near each centre. Both skip the ignored
// region, let withinChannels judge blended colours and collect failures through note. litBarPixels
// looks at the rest of the window, outside the image.
constexpr int kLevelSlack = 2;  // a blend's rounding, its weights counted in 256ths
// How far past the edge of the blend zone a centre may lie and still blend: a blend's weight is
// placed to 256ths of a pixel.
constexpr double kPositionSlack = 0.02;

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFU); }

// Lets each channel move from `own` towards the lowest and highest values in `meeting` by `share`
// of the distance, plus the slack. With own 100, a neighbour of 200 and share 0.5, values from 98
// to 152 pass.
bool withinChannels(std::uint32_t got, const std::vector<std::uint32_t>& meeting, double share, std::uint32_t own) {
    for (const int shift : {16, 8, 0}) {
        const int o = channel(own, shift);
        int lo = o, hi = o;
        for (const std::uint32_t c : meeting) {
            lo = std::min(lo, channel(c, shift));
            hi = std::max(hi, channel(c, shift));
        }
        const double low = o - share * (o - lo) - kLevelSlack;
        const double high = o + share * (hi - o) + kLevelSlack;
        const int g = channel(got, shift);
        if (g < low || g > high) return false;
    }
    return true;
}

// Counts every failure but describes only the first, so the text names where the difference
// begins.
void note(SharpCheck& check, const char* what, int x, int y, std::uint32_t expected, std::uint32_t got) {
    if (check.pixels++ > 0) return;
    char text[128];
    std::snprintf(text, sizeof text, "%s (%d, %d): expected about #%06X, shown #%06X", what, x, y, expected, got);
    check.first = text;
}

}  // namespace

// Works from the window pixel's centre, hence the 0.5; a point outside the image is clamped to the
// nearest edge pixel.
std::pair<int, int> SharpLayout::screenPixelAt(int wx, int wy) const {
    const int sx = static_cast<int>(std::floor((wx - x + 0.5) / scale()));
    const int sy = static_cast<int>(std::floor((wy - y + 0.5) / scale()));
    return {std::clamp(sx, 0, 639), std::clamp(sy, 0, 479)};
}

SharpCheck checkSharp(const RgbImage& screen, const RgbImage& window, const SharpLayout& layout, ScreenRegion ignored) {
    SharpCheck check;
    const double s = layout.scale();
    const double zone = 1.0 / (2.0 * layout.prescale) + kPositionSlack;  // in screen pixels, from an edge
    for (int wy = layout.y; wy < layout.y + layout.height && wy < window.height; ++wy) {
        const double v = (wy - layout.y + 0.5) / s;
        const int sy = std::clamp(static_cast<int>(v), 0, 479);
        const double fy = v - sy;
        // -1 means no row to blend with: the centre lies outside the zone, or at the screen's
        // edge. With prescale 2 the zone is 0.27, so v = 10.1 blends with row 9, v = 10.9 with row
        // 11.
        const int ny = fy < zone && sy > 0 ? sy - 1 : (fy > 1 - zone && sy < 479 ? sy + 1 : -1);
        for (int wx = layout.x; wx < layout.x + layout.width && wx < window.width; ++wx) {
            const double u = (wx - layout.x + 0.5) / s;
            const int sx = std::clamp(static_cast<int>(u), 0, 639);
            // One pixel wider than the region, because pixels beside the cursor may have its
            // colours blended in.
            if (ignored.left - 1 <= sx && sx <= ignored.right + 1 && ignored.top - 1 <= sy && sy <= ignored.bottom + 1) continue;
            const double fx = u - sx;
            const int nx = fx < zone && sx > 0 ? sx - 1 : (fx > 1 - zone && sx < 639 ? sx + 1 : -1);
            const std::uint32_t own = screen.at(sx, sy);
            const std::uint32_t got = window.at(wx, wy);
            std::vector<std::uint32_t> meeting;
            if (nx >= 0) meeting.push_back(screen.at(nx, sy));
            if (ny >= 0) meeting.push_back(screen.at(sx, ny));
            if (nx >= 0 && ny >= 0) meeting.push_back(screen.at(nx, ny));
            // Away from the edges the colour must match exactly; near one, anything between the
            // meeting colours passes.
            const bool fine = meeting.empty() ? got == own : withinChannels(got, meeting, 1.0, own);
            if (!fine) note(check, "window pixel", wx, wy, own, got);
        }
    }
    return check;
}

SharpCheck compareSampled(const RgbImage& screen, const RgbImage& window, const SharpLayout& layout,
                          ScreenRegion ignored) {
    SharpCheck check;
    const double s = layout.scale();
    const double k = layout.prescale;
    // The output pixel nearest a screen pixel's centre lies within half a pixel of it; the blend zone
    // begins s/2 - s/(2k) from the centre and rises to one half over s/(2k).
    const double perAxis = std::clamp((0.5 - (s / 2 - s / (2 * k))) * k / s, 0.0, 0.5) + 1.0 / 256;
    // The most that neighbours on both axes together may contribute. At s = 1.5 and k = 2, perAxis
    // is about 0.171 and share about 0.312.
    const double share = 1.0 - (1.0 - perAxis) * (1.0 - perAxis);
    for (int sy = 0; sy < 480; ++sy) {
        for (int sx = 0; sx < 640; ++sx) {
            if (ignored.left - 1 <= sx && sx <= ignored.right + 1 && ignored.top - 1 <= sy && sy <= ignored.bottom + 1) continue;
            const int wx = layout.x + static_cast<int>(std::floor((sx + 0.5) * s));
            const int wy = layout.y + static_cast<int>(std::floor((sy + 0.5) * s));
            if (wx >= window.width || wy >= window.height) {
                // A centre beyond the captured window counts as a failure; the eight-digit value
                // cannot be mistaken for a real colour.
                note(check, "screen pixel", sx, sy, screen.at(sx, sy), 0xFFFFFFFFU);
                continue;
            }
            std::vector<std::uint32_t> neighbours;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = sx + dx, y = sy + dy;
                    if ((dx != 0 || dy != 0) && x >= 0 && x < 640 && y >= 0 && y < 480) neighbours.push_back(screen.at(x, y));
                }
            }
            const std::uint32_t own = screen.at(sx, sy);
            const std::uint32_t got = window.at(wx, wy);
            if (!withinChannels(got, neighbours, share, own)) note(check, "screen pixel", sx, sy, own, got);
        }
    }
    return check;
}

int litBarPixels(const RgbImage& window, const SharpLayout& layout) {
    int lit = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const bool inside = x >= layout.x && x < layout.x + layout.width && y >= layout.y && y < layout.y + layout.height;
            if (!inside && window.at(x, y) != 0) ++lit;
        }
    }
    return lit;
}

}  // namespace sdltest
