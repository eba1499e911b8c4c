// A UTF-16 file's lines as the bank reader takes them: the line ends of a file of bytes, surrogate
// pairs, malformed pieces kept for the report, blocks of every size, and the channel's own stops.
#include "platform/text/utf16text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/utf16.h"

namespace {

namespace cp = platform::codepage;
using namespace std::string_literals;
using testing_support::utf16;
using testing_support::Utf16Order;

// The bytes handed over in blocks of `block` bytes.
cp::Utf16Lines::NextBlock inBlocks(std::string bytes, std::size_t block) {
    // The lambda carries its position from call to call. The position can pass the end, and substr
    // throws for a start beyond the size, hence the min: 5 bytes in blocks of 4 come as 4 bytes, 1
    // byte, then empty strings from there on.
    return [bytes = std::move(bytes), block, at = std::size_t{0}]() mutable {
        const std::string next = bytes.substr(std::min(at, bytes.size()), block);
        at += block;
        return next;
    };
}

struct Line {
    std::string utf8;
    std::vector<std::string> malformed;
    bool operator==(const Line&) const = default;
};

std::vector<Line> allLines(cp::Utf16Lines& lines) {
    std::vector<Line> out;
    while (!lines.atEnd()) {
        // malformed() is asked after readLine, since the tables expect it to hold the pieces of
        // just the line read last.
        std::string text = lines.readLine();
        out.push_back({std::move(text), lines.malformed()});
    }
    return out;
}

struct LinesCase {
    const char* what;
    std::string bytes;  // little-endian
    std::vector<Line> lines;
};

std::vector<LinesCase> linesCases() {
    const auto le = [](std::string_view utf8) { return utf16(utf8, Utf16Order::LittleEndian, false); };
    // The code units D83Dh and DE00h, low byte first. The second begins with a zero byte, so
    // without the s suffix its string would be empty.
    const std::string highAlone = "\x3D\xD8", lowAlone = "\x00\xDE"s;
    return {
        {"CR LF, LF and CR", le("Сынау\r\nә\nө\rү"), {{"Сынау", {}}, {"ә", {}}, {"ө", {}}, {"ү", {}}}},
        {"CR CR is two line ends, LF CR too", le("a\r\rb\n\rc\r\n"), {{"a", {}}, {"", {}}, {"b", {}}, {"", {}}, {"c", {}}}},
        {"a line end at the very end starts no line", le("a\r\n"), {{"a", {}}}},
        {"a CR at the very end", le("a\r"), {{"a", {}}}},
        {"the mark stays in the first line", utf16("a\nb", Utf16Order::LittleEndian), {{"\uFEFFa", {}}, {"b", {}}}},
        {"a surrogate pair", le("x😀y\n"), {{"x😀y", {}}}},
        {"a high surrogate alone", le("x") + highAlone + le("y\n"), {{"x\xFFy", {highAlone}}}},
        {"a high surrogate before a line end", le("x") + highAlone + le("\ny"), {{"x\xFF", {highAlone}}, {"y", {}}}},
        {"a high surrogate at the end", le("x") + highAlone, {{"x\xFF", {highAlone}}}},
        {"a low surrogate alone", le("x") + lowAlone + lowAlone, {{"x\xFF\xFF", {lowAlone, lowAlone}}}},
        {"a last odd byte", le("x\ny") + "z", {{"x", {}}, {"y\xFF", {"z"}}}},
        {"a last odd byte behind a CR", le("x\r") + "z", {{"x", {}}, {"\xFF", {"z"}}}},
        {"a zero unit is code 0", le("a") + "\0\0"s + le("b"), {{"a\0b"s, {}}}},
    };
}

TEST(Utf16Lines, LinesLikeThoseOfAFileOfBytesInBlocksOfEverySize) {
    for (const LinesCase& c : linesCases()) {
        SCOPED_TRACE(c.what);
        // Blocks of one byte split every code unit, and other small sizes split surrogate pairs
        // and CR LF at changing places; the last two sizes hand over the whole text at once.
        for (std::size_t block = 1; block <= c.bytes.size() + 1; ++block) {
            SCOPED_TRACE(block);
            cp::Utf16Lines little(false, inBlocks(c.bytes, block), "test4.TXT");
            EXPECT_EQ(allLines(little), c.lines);

            std::string swapped = c.bytes;
            // The big-endian bytes are made from the same case by swapping each pair; the bound
            // leaves a last odd byte where it is.
            for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
            std::vector<Line> expected = c.lines;
            for (Line& line : expected) {
                for (std::string& piece : line.malformed) {
                    // A lone surrogate is reported by its bytes as the file has them, so 3D D8 is
                    // expected as D8 3D here; a last odd byte has nothing to swap with.
                    if (piece.size() == 2) std::swap(piece[0], piece[1]);
                }
            }
            cp::Utf16Lines big(true, inBlocks(swapped, block), "test4.TXT");
            EXPECT_EQ(allLines(big), expected);
        }
    }
}

TEST(Utf16Lines, AFileLongerThanABlock) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Сорау " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    const std::string bytes = utf16(text, Utf16Order::BigEndian, false);
    ASSERT_GT(bytes.size(), 4 * 4096u);
    cp::Utf16Lines lines(true, inBlocks(bytes, 4096), "test4.TXT");
    // Stops at the first wrong line, because one line end lost or doubled would shift all the
    // lines after it.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(lines.readLine(), "Сорау " + std::to_string(i));
    EXPECT_TRUE(lines.atEnd());
}

TEST(Utf16Lines, StopsAsTheFileChannelDoes) {
    cp::Utf16Lines empty(false, inBlocks("", 4096), "test4.TXT");
    EXPECT_TRUE(empty.atEnd());
    try {
        empty.readLine();
        // Without this, a readLine that throws nothing would go unnoticed.
        ADD_FAILURE() << "read a line of nothing";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.what(), std::string(platform::kInputPastEnd) + "\ntest4.TXT");
    }

    // The longest line the channel reads, counted in UTF-8 bytes, and one character more.
    constexpr std::size_t kLongest = platform::FileChannel::kMaxLineLength;
    const std::string longest = std::string(kLongest - 1, 'x') + "\n";
    cp::Utf16Lines fits(false, inBlocks(utf16(longest + "a", Utf16Order::LittleEndian, false), 4096), "test4.TXT");
    EXPECT_EQ(fits.readLine().size(), kLongest - 1);
    EXPECT_EQ(fits.readLine(), "a");
    // This line has kLongest characters but kLongest + 1 bytes in UTF-8, so counting characters or
    // UTF-16 units would come out one lower.
    const std::string lines = "a\n" + std::string(kLongest - 1, 'x') + "ә\n";  // the last letter's 2 bytes pass the limit
    cp::Utf16Lines tooLong(false, inBlocks(utf16(lines, Utf16Order::LittleEndian, false), 4096), "test4.TXT");
    EXPECT_EQ(tooLong.readLine(), "a");
    try {
        tooLong.readLine();
        ADD_FAILURE() << "read a line longer than the channel reads";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.what(), platform::lineTooLongMessage(2, "test4.TXT"));
    }
}

TEST(Utf16Lines, AWholeTextKeepsItsMalformedPiecesInOrder) {
    // Only the first part carries the mark. D8 00 is a high surrogate with b behind it instead of
    // a low one, and 7Fh is half a code unit.
    const std::string bytes = utf16("a", Utf16Order::BigEndian) + "\xD8\x00"s + utf16("b\r\n", Utf16Order::BigEndian, false) + "\x7F";
    const cp::Utf16AsUtf8 text = cp::utf16ToUtf8(bytes, true);
    // The literal is split before b because a hex escape takes in every hex digit that follows,
    // and b is one.
    EXPECT_EQ(text.utf8, "\uFEFFa\xFF" "b\r\n\xFF");
    EXPECT_EQ(text.malformed, (std::vector<std::string>{"\xD8\x00"s, "\x7F"}));
}

}  // namespace
