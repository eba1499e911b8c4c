// How a shot differs from the picture it should be: for a failing comparison of belemchek-sim's
// indexed images (a shot against docs/shots/ or against another run's shot), the message says where
// to look, not only how much differs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/sim/indexed_image.h"

namespace testing_support {

// Success when both images have the same size and the same colour index at every pixel; the
// palettes are left to the caller. A failure counts the differing pixels and names the first of them
// in reading order (rows from the top, each from the left) with both colour indices.
inline ::testing::AssertionResult samePixels(const platform::sim::IndexedImage& shot,
                                             const platform::sim::IndexedImage& expected) {
    const auto size = [](const platform::sim::IndexedImage& image) {
        return std::to_string(image.width) + " x " + std::to_string(image.height);
    };
    for (const platform::sim::IndexedImage* image : {&shot, &expected}) {
        if (image->width < 0 || image->height < 0 ||
            image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
            return ::testing::AssertionFailure() << (image == &shot ? "the shot's " : "the expected picture's ")
                                                 << image->pixels.size() << " pixels do not fill " << size(*image);
        }
    }
    if (shot.width != expected.width || shot.height != expected.height) {
        return ::testing::AssertionFailure() << "the shot is " << size(shot) << ", the expected picture "
                                             << size(expected);
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        if (shot.pixels[i] == expected.pixels[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess() << "the same " << size(shot) << " pixels";
    const auto width = static_cast<std::size_t>(shot.width);
    return ::testing::AssertionFailure() << differing << " of " << shot.pixels.size()
                                         << " pixels differ; the first at (x " << first % width << ", y "
                                         << first / width << ") has colour " << int{shot.pixels[first]}
                                         << " in the shot and " << int{expected.pixels[first]}
                                         << " in the expected picture";
}

}  // namespace testing_support
