// The shot comparison's failure message: where the first differing pixel is and both its colours,
// on a copy of a committed picture and on small images made here.
#include "tests/support/image_difference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/png.h"
#include "platform/sim/png_reader.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::sim::IndexedImage;
using testing_support::samePixels;

std::string messageOf(const ::testing::AssertionResult& result) { return result.message(); }

// A copy of the title screen, two pixels changed and written to a folder of its own, read back as a
// scenario test reads its shots.
TEST(ShotDifference, SaysWhereACopyOfACommittedPictureWasChanged) {
    const std::string committed = testing_support::sourceTreeFile("docs/shots/title.png");
    const IndexedImage title = platform::sim::decodeIndexedPng(committed);
    ASSERT_EQ(title.width, 640);
    ASSERT_EQ(title.height, 480);

    IndexedImage changed = title;
    auto& first = changed.pixels[static_cast<std::size_t>(217 * 640 + 331)];
    const int before = first;
    first = static_cast<std::uint8_t>((before + 1) % 16);
    auto& later = changed.pixels[static_cast<std::size_t>(300 * 640 + 5)];
    later = static_cast<std::uint8_t>((later + 3) % 16);
    testing_support::TempDir dir;
    platform::sim::writePng(dir / "title.png", changed);
    const IndexedImage shot = platform::sim::decodeIndexedPng(dir.read("title.png"));

    EXPECT_TRUE(samePixels(title, platform::sim::decodeIndexedPng(committed)));
    const ::testing::AssertionResult result = samePixels(shot, title);
    EXPECT_FALSE(result);
    EXPECT_EQ(messageOf(result), "2 of 307200 pixels differ; the first at (x 331, y 217) has colour " +
                                     std::to_string((before + 1) % 16) + " in the shot and " + std::to_string(before) +
                                     " in the expected picture");
}

IndexedImage image(int width, int height, std::vector<std::uint8_t> pixels) {
    return IndexedImage{width, height, std::string(16 * 3, '\0'), std::move(pixels)};
}

TEST(ShotDifference, NamesTheFirstInReadingOrderOrWhyThereIsNoneToName) {
    struct Case {
        const char* what;
        IndexedImage shot;
        IndexedImage expected;
        bool same;
        const char* message;
    };
    const Case cases[] = {
        {"the same", image(3, 2, {0, 1, 2, 3, 4, 5}), image(3, 2, {0, 1, 2, 3, 4, 5}), true, "the same 3 x 2 pixels"},
        // (2, 0) comes before (0, 1), which lies further left but lower.
        {"two rows", image(3, 2, {0, 1, 9, 7, 4, 5}), image(3, 2, {0, 1, 2, 3, 4, 5}), false,
         "2 of 6 pixels differ; the first at (x 2, y 0) has colour 9 in the shot and 2 in the expected picture"},
        {"the last pixel", image(3, 2, {0, 1, 2, 3, 4, 15}), image(3, 2, {0, 1, 2, 3, 4, 5}), false,
         "1 of 6 pixels differ; the first at (x 2, y 1) has colour 15 in the shot and 5 in the expected picture"},
        // The same six pixels in other rows are another picture.
        {"another size", image(2, 3, {0, 1, 2, 3, 4, 5}), image(3, 2, {0, 1, 2, 3, 4, 5}), false,
         "the shot is 2 x 3, the expected picture 3 x 2"},
        {"pixels short of the size", image(3, 2, {0, 1, 2, 3, 4, 5}), image(3, 2, {0, 1, 2, 3, 4}), false,
         "the expected picture's 5 pixels do not fill 3 x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ::testing::AssertionResult result = samePixels(c.shot, c.expected);
        EXPECT_EQ(static_cast<bool>(result), c.same);
        EXPECT_EQ(messageOf(result), c.message);
    }
}

}  // namespace
