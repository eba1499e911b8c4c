// shotcrop: a rectangle of an indexed screenshot, each pixel made a square of FACTOR x FACTOR pixels,
// written as an indexed PNG with the shot's palette. The build makes the program's icon with it out of
// the title screen as belemchek-sim shows it, so the icon is drawn by the program itself and the
// bitmap letters keep their hard edges at any factor.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/png.h"
#include "platform/sim/png_reader.h"

namespace {

constexpr char kUsage[] = "usage: shotcrop SHOT.png LEFT TOP WIDTH HEIGHT FACTOR OUT.png\n";
constexpr int kExitFailure = 1;
constexpr int kExitBadUsage = 2;
// Enough for any icon size a desktop asks for, out of a 640 x 480 shot.
constexpr int kMaxFactor = 16;

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Crop {
    int left = 0, top = 0, width = 0, height = 0, factor = 1;
};

platform::sim::IndexedImage cropped(const platform::sim::IndexedImage& shot, const Crop& crop) {
    platform::sim::IndexedImage out{
        .width = crop.width * crop.factor, .height = crop.height * crop.factor, .palette = shot.palette, .pixels = {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto row = static_cast<std::size_t>(crop.top + y / crop.factor) * static_cast<std::size_t>(shot.width);
        for (int x = 0; x < out.width; ++x) {
            out.pixels.push_back(shot.pixels[row + static_cast<std::size_t>(crop.left + x / crop.factor)]);
        }
    }
    return out;
}

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "shotcrop: %s\n", message.c_str());
    if (status == kExitBadUsage) std::fputs(kUsage, stderr);
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 8) return fail("seven arguments are needed", kExitBadUsage);
    const std::filesystem::path shotPath = argv[1], outPath = argv[7];
    Crop crop;
    const char* const names[] = {"LEFT", "TOP", "WIDTH", "HEIGHT", "FACTOR"};
    int* const values[] = {&crop.left, &crop.top, &crop.width, &crop.height, &crop.factor};
    for (int i = 0; i < 5; ++i) {
        const auto value = wholeNumber(argv[2 + i]);
        if (!value || *value < 0) return fail(std::string(names[i]) + " is not a whole number: " + argv[2 + i], kExitBadUsage);
        *values[i] = *value;
    }
    if (crop.width == 0 || crop.height == 0) return fail("WIDTH and HEIGHT must be at least 1", kExitBadUsage);
    if (crop.factor < 1 || crop.factor > kMaxFactor) {
        return fail("FACTOR must be 1 to " + std::to_string(kMaxFactor), kExitBadUsage);
    }
    try {
        std::ifstream in(shotPath, std::ios::binary);
        if (!in) return fail("cannot read " + shotPath.string(), kExitFailure);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const platform::sim::IndexedImage shot = platform::sim::decodeIndexedPng(bytes);
        if (crop.width > shot.width - crop.left || crop.height > shot.height - crop.top) {
            return fail("the rectangle runs past the " + std::to_string(shot.width) + " x " + std::to_string(shot.height) +
                            " pixels of " + shotPath.string(),
                        kExitFailure);
        }
        platform::sim::writePng(outPath, cropped(shot, crop));
    } catch (const platform::sim::PngError& error) {
        return fail(shotPath.string() + " is not an indexed PNG: " + error.what(), kExitFailure);
    } catch (const std::exception& error) {
        return fail(error.what(), kExitFailure);
    }
    return 0;
}
