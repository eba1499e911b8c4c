// The measures the workbook is laid out by: texts in the workbook's font, the columns that show them,
// and the summary's pages, on which no chart may be cut by a page's end.
#include <gtest/gtest.h>

#include <string>

#include "teacher/print_layout.h"
#include "teacher/text_width.h"

namespace teacher {
namespace {

// Widths worked out by hand from the font's advances: 2048 units to the em, and at 11 points on a
// screen of 96 dots per inch an em is 14.67 pixels.
TEST(TextWidth, AddsTheAdvancesOfTheFontsGlyphs) {
    struct Case {
        const char* text;
        TextFont font;
        double width_px;
    } const cases[] = {
        {"", kCellFont, 0},
        {"0", kCellFont, 7.434},       // 1038 units
        {"100", kCellFont, 22.301},
        {"Ш", kCellFont, 12.733},      // 1778
        {"Ш", kHeaderFont, 13.156},    // bold, 1837
        {"ә", kCellFont, 7.298},       // 1019, a Tatar letter of the font's Cyrillic supplement
        {"Ө", kHeaderFont, 9.919},     // 1385
        {"═", kCellFont, 14.667},      // box drawing, which the font lacks: one em
        {"\xFF", kCellFont, 14.667},   // not UTF-8: one em
        {"0", {22, false}, 14.867},    // twice the size
    };
    for (const Case& c : cases) EXPECT_NEAR(textWidth_px(c.text, c.font), c.width_px, 0.001) << c.text;
}

// A column is counted in digits, and Cyrillic letters are wider than digits: ten letters need more
// than ten digits' width, and every text gets its column whole on Excel's screen.
TEST(ColumnWidth, ShowsTheWholeTextInCyrillicAsInDigits) {
    for (const char* text : {"Тапшырылды", "Барлыгы", "Тапшыручылар саны", "Уртача билге", "0000000000", "2"}) {
        const double text_px = textWidth_px(text, kHeaderFont);
        const double width = columnWidthFor(text_px);
        EXPECT_GE(columnWidth_px(width), text_px + 5) << text << ": the text and the cell's margins";
        EXPECT_LE(columnWidth_px(width), text_px + 5 + 7 + 2) << text << ": no more than a digit to spare";
    }
    EXPECT_GE(columnWidthFor(textWidth_px("Тапшырылды", kHeaderFont)) - columnWidthFor(textWidth_px("0000000000", kCellFont)), 2);
    EXPECT_GT(printedWidthAtMost_pt(100), 100 * 0.75) << "LibreOffice's columns are wider than Excel's";
}

TEST(FittedText, CutsAfterAWholeWordWithAnEllipsis) {
    const TextFont font{12, true};
    struct Case {
        const char* text;
        const char* room;  // a text as wide as the room
        const char* fitted;
    } const cases[] = {
        {"География", "География", "География"},
        {"Тапкырлау таблицасы һәм бүлү", "Тапкырлау таблицасы һ", "Тапкырлау таблицасы…"},
        {"Физика, \"хәрәкәт һәм тизлек\"", "Физика, \"хә", "Физика…"},
        {"Тапкырлаутаблицасы", "Тапкырлау", "Тапкырл…"},  // "…" is wider than "у"
    };
    for (const Case& c : cases) {
        const double room = textWidth_px(c.room, font);
        const std::string fitted = fittedText(c.text, font, room);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_LE(textWidth_px(fitted, font), room) << fitted;
    }
}

TEST(PageSetup, TurnsWideContentAndScalesItToOnePageWide) {
    const PageSetup tall = pageSetupFor(400, 2000);
    EXPECT_FALSE(tall.landscape);
    EXPECT_EQ(tall.scale_percent, 100);
    EXPECT_EQ(tall.rows, 47U) << "A4 less 1.5 inches of margins holds 48 rows of 15 points; one to spare";
    const PageSetup wide = pageSetupFor(1000, 300);
    EXPECT_TRUE(wide.landscape);
    EXPECT_EQ(wide.scale_percent, 74) << "10.29 inches of body for 1000 points";
    EXPECT_EQ(wide.rows, 42U) << "6.77 inches of body holds 43 rows of 15 points at 74 %; one to spare";
    EXPECT_EQ(pageSetupFor(600, 5000).scale_percent, 82) << "6.87 inches of body for 600 points";
    EXPECT_EQ(pageSetupFor(100000, 200000).scale_percent, 10) << "no spreadsheet prints smaller";
}

// Every size of summary, narrow and wide: the table first, then the charts in order, each with its
// free rows above and below on one page, and no page longer than the page holds.
TEST(SummaryPages, NoPageEndsInAChart) {
    for (const double width_pt : {300.0, 900.0, 3000.0}) {
        for (std::uint32_t tableRows = 1; tableRows < 160; tableRows += 3) {
            for (std::size_t charts = 0; charts < 12; ++charts) {
                const SummaryPages pages = layOutSummary(tableRows, charts, width_pt);
                const std::string where = "table of " + std::to_string(tableRows) + " rows, " + std::to_string(charts) +
                                          " charts, " + std::to_string(width_pt) + " points wide";
                ASSERT_EQ(pages.chartRows.size(), charts) << where;
                EXPECT_EQ(pages.repeatHeader, tableRows > pages.page.rows) << where;
                std::uint32_t pageStart = 0;
                std::vector<std::uint32_t> pageStarts = {0};
                for (const std::uint32_t b : pages.pageBreaks) {
                    const std::uint32_t held = b - pageStart + (pageStart > 0 && pages.repeatHeader ? 1 : 0);
                    EXPECT_LE(held, pages.page.rows) << where << ": the page before row " << b;
                    EXPECT_GT(b, pageStart) << where;
                    pageStart = b;
                    pageStarts.push_back(b);
                }
                const auto pageOf = [&](std::uint32_t row) {
                    std::size_t page = 0;
                    while (page + 1 < pageStarts.size() && pageStarts[page + 1] <= row) ++page;
                    return page;
                };
                std::uint32_t below = tableRows;  // the first row a chart's free row above may take
                for (std::size_t c = 0; c < charts; ++c) {
                    const std::uint32_t top = pages.chartRows[c];
                    EXPECT_GE(top, below + 1) << where << ", chart " << c;
                    EXPECT_EQ(pageOf(top - 1), pageOf(top + kChartRows)) << where << ", chart " << c;
                    below = top + kChartRows;
                }
                const std::uint32_t lastRow = charts > 0 ? below : tableRows - 1;
                const std::uint32_t lastHeld = lastRow - pageStart + 1 + (pageStart > 0 && pages.repeatHeader ? 1 : 0);
                EXPECT_LE(lastHeld, pages.page.rows) << where << ": the last page";
            }
        }
    }
}

}  // namespace
}  // namespace teacher
