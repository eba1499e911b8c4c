// Drawing the marks charts: a panel per test, its columns scaled to the largest count.
#include "teacher/chart_picture.h"

#include <algorithm>

#include "platform/text/codepage.h"
#include "platform/screen.h"
#include "platform/sim/png.h"
#include "platform/textfont.h"
#include "teacher/report.h"

namespace teacher {

namespace {

// Palette entries of the picture.
constexpr std::uint8_t kBackground = 0;
constexpr std::uint8_t kInk = 1;
constexpr std::uint8_t kGrid = 2;
constexpr std::uint8_t kFrame = 3;
// The marks' colours take consecutive entries from here, in the order of kMarkColours. Columns and
// legend both find their colour by adding the mark's index, so that order must match the order of
// ClassSummary::marks and of kMarks.
constexpr std::uint8_t kFirstMarkColour = 4;

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

struct Panel {
    // In pixels of the whole screen. The last column inside is x + width - 1 and the last row y +
    // height - 1, which is why the frame subtracts one.
    int x, y, width, height;
};

void setColours(platform::Screen& screen) {
    // Adding 127 before dividing rounds to the nearest level: 0x20 gives (32 * 63 + 127) / 255 =
    // 8, where plain division would give 7. The ends stay exact, 0 to 0 and 255 to 63.
    const auto level = [](unsigned byte) { return (byte * 63 + 127) / 255; };  // an 8-bit value as a DAC level
    const auto set = [&](std::uint8_t entry, unsigned rgb) {
        screen.setPalette(entry, level(rgb >> 16 & 0xFF), level(rgb >> 8 & 0xFF), level(rgb & 0xFF));
    };
    set(kBackground, 0xFFFFFF);
    set(kInk, 0x202020);
    set(kGrid, 0xE0E0E0);
    set(kFrame, 0xA0A0A0);
    for (std::size_t m = 0; m < kMarkColours.size(); ++m) set(static_cast<std::uint8_t>(kFirstMarkColour + m), kMarkColours[m]);
}

// UTF-8 as code-page letters for the built-in font, cut to what fits into width pixels.
std::string fitted(const std::string& utf8, int width) {
    // Converted before it is measured, since a code-page letter is one byte and one glyph. Cutting
    // the UTF-8 instead could split a letter.
    std::string text = platform::codepage::fromUtf8(utf8);
    // A negative width is raised to 0 here, as it would turn into a huge size in the cast.
    const auto room = static_cast<std::size_t>(std::max(0, width / kGlyphWidth));
    // The two dots count towards the room: 80 pixels hold 10 letters, so a text of 12 keeps its
    // first 8 and gets "..". With room for fewer than two letters, a text that is too long becomes
    // empty.
    if (text.size() > room) text = text.substr(0, room >= 2 ? room - 2 : 0) + (room >= 2 ? ".." : "");
    return text;
}

void drawText(platform::Screen& screen, int x, int y, std::string_view codepage, std::uint8_t colour) {
    for (const char c : codepage) {
        // Through unsigned char, because a letter above 127 would be a negative index where char
        // is signed.
        const platform::TextGlyph& glyph = platform::kTextFont[static_cast<unsigned char>(c)];
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                // The highest bit is the leftmost pixel. Clear bits paint nothing, so what was
                // drawn before stays visible between the strokes.
                if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) screen.setPixel(x + column, y + row, colour);
            }
        }
        x += kGlyphWidth;
    }
}

int textWidth(std::string_view codepage) { return static_cast<int>(codepage.size()) * kGlyphWidth; }

void drawCentred(platform::Screen& screen, int centreX, int y, std::string_view codepage, std::uint8_t colour) {
    drawText(screen, centreX - textWidth(codepage) / 2, y, codepage, colour);
}

// A step between the value axis' lines that gives a handful of them: 1, 2, 5, 10, 20, 50 ...
int axisStep(int largest) {
    // Tries the steps in rising order and takes the first of which five reach the largest count.
    // For 23 the steps 1 and 2 reach only 5 and 10, while 5 reaches 25; 26 needs the step 10.
    for (int scale = 1;; scale *= 10) {
        for (const int step : {1, 2, 5}) {
            if (largest <= step * scale * 5) return step * scale;
        }
    }
}

// Needs at least one class: the title comes from the first, and the plot's width is divided by
// their number. All positions follow from the panel, so the same code draws a full screen and a
// quarter.
void drawChart(platform::Screen& screen, const Panel& p, std::span<const ClassSummary> classes, const Messages& m) {
    screen.drawBox(p.x, p.y, p.x + p.width - 1, p.y + p.height - 1, kFrame);
    const std::string title = m(MessageId::ChartTitle, {shownTitle(classes.front().title, m)});
    drawCentred(screen, p.x + p.width / 2, p.y + 6, fitted(title, p.width - 16), kInk);
    drawText(screen, p.x + 8, p.y + 26, fitted(m(MessageId::ChartAxisTaken), p.width - 16), kInk);

    // The plot: the value axis' numbers at the left, the classes, the axis name and the legend below.
    const int left = p.x + 8 + 3 * kGlyphWidth + 6;
    const int right = p.x + p.width - 12;
    const int top = p.y + 50;
    // Three lines of text go below: class numbers at bottom + 4, axis name at bottom + 20, legend
    // at bottom + 40. The legend ends at bottom + 56, within the 62 pixels kept.
    const int bottom = p.y + p.height - 3 * kGlyphHeight - 14;
    // Starts at 1, so that a test without any marks still gets an axis.
    int largest = 1;
    for (const ClassSummary& row : classes) largest = std::max(largest, *std::max_element(row.marks.begin(), row.marks.end()));
    const int step = axisStep(largest);
    // One step of room above the highest column, so that it never meets the top.
    const int highest = (largest / step + 1) * step;
    // Scales to the nearest pixel. In a panel 480 high the plot spans 368 pixels; with highest 25,
    // a count of 23 stands (23 * 368 * 2 + 25) / 50 = 339 above the bottom.
    const auto yOf = [&](int count) { return bottom - (count * (bottom - top) * 2 + highest) / (2 * highest); };
    for (int value = 0; value <= highest; value += step) {
        const int y = yOf(value);
        if (value > 0) screen.drawLine(left + 1, y, right, y, kGrid);
        const std::string label = std::to_string(value);
        drawText(screen, left - 6 - textWidth(label), y - kGlyphHeight / 2, label, kInk);
    }

    const int groups = static_cast<int>(classes.size());
    const int groupWidth = (right - left) / groups;
    // The four columns share four fifths of the group and the rest separates the classes: a group
    // of 196 pixels gives columns of 39 and a margin of 20 on each side.
    const int barWidth = std::max(1, groupWidth * 4 / 5 / 4);
    for (int g = 0; g < groups; ++g) {
        const ClassSummary& row = classes[static_cast<std::size_t>(g)];
        const int groupLeft = left + g * groupWidth + (groupWidth - 4 * barWidth) / 2;
        for (std::size_t mark = 0; mark < row.marks.size(); ++mark) {
            const int x = groupLeft + static_cast<int>(mark) * barWidth;
            // A count of 0 has its top at bottom, below the box's lower edge at bottom - 1, so it
            // must be skipped.
            if (row.marks[mark] > 0) {
                screen.fillBox(x, yOf(row.marks[mark]), x + barWidth - 2, bottom - 1, kFirstMarkColour + static_cast<int>(mark));
            }
        }
        drawCentred(screen, left + g * groupWidth + groupWidth / 2, bottom + 4, std::to_string(row.classNumber), kInk);
    }
    // The axes come after grid and columns, so that nothing covers them.
    screen.drawLine(left, top, left, bottom, kInk);
    screen.drawLine(left, bottom, right, bottom, kInk);
    drawCentred(screen, (left + right) / 2, bottom + 4 + kGlyphHeight, fitted(m(MessageId::ColumnClass), right - left), kInk);

    // The legend: a square of each mark's colour before the mark.
    constexpr int kEntryWidth = 6 * kGlyphWidth;
    const int legendLeft = p.x + (p.width - static_cast<int>(kMarks.size()) * kEntryWidth) / 2;
    const int legendY = bottom + 8 + 2 * kGlyphHeight;
    for (std::size_t mark = 0; mark < kMarks.size(); ++mark) {
        const int x = legendLeft + static_cast<int>(mark) * kEntryWidth;
        screen.fillBox(x, legendY + 3, x + 9, legendY + 12, kFirstMarkColour + static_cast<int>(mark));
        drawText(screen, x + 14, legendY, std::to_string(kMarks[mark]), kInk);
    }
}

// Where each of n charts stands: one alone, two above each other, up to four in a square.
Panel panelOf(std::size_t index, std::size_t count) {
    using platform::kScreenHeight;
    using platform::kScreenWidth;
    if (count == 1) return {0, 0, kScreenWidth, kScreenHeight};
    // Multiplied before halving: index 1 of 2 starts at 1 * 480 / 2 = 240.
    if (count == 2) return {0, static_cast<int>(index) * kScreenHeight / 2, kScreenWidth, kScreenHeight / 2};
    // Filled row by row: index 2 starts the lower row at the left. With three charts the lower
    // right quarter stays background.
    return {static_cast<int>(index % 2) * kScreenWidth / 2, static_cast<int>(index / 2) * kScreenHeight / 2,
            kScreenWidth / 2, kScreenHeight / 2};
}

}  // namespace

std::string chartPicture(const std::vector<ClassSummary>& summary, const Messages& messages) {
    platform::Screen screen;
    setColours(screen);
    std::vector<std::span<const ClassSummary>> tests = byTest(summary);
    // Cut before the drawing, because panelOf has places for four charts only and chooses the
    // layout by the count it is given.
    if (tests.size() > kChartsInPicture) tests.resize(kChartsInPicture);
    for (std::size_t i = 0; i < tests.size(); ++i) drawChart(screen, panelOf(i, tests.size()), tests[i], messages);
    if (tests.empty()) {
        drawCentred(screen, platform::kScreenWidth / 2, platform::kScreenHeight / 2 - kGlyphHeight / 2,
                    fitted(messages(MessageId::ChartNoResults), platform::kScreenWidth), kInk);
    }
    return platform::sim::encodeIndexedPng(screen);
}

}  // namespace teacher
