// How the workbook's sheets lie on the screen and on paper: column widths in the workbook's unit, and
// for printing, A4 with a spreadsheet's usual margins, each sheet one page wide, turned when it is
// wider than tall.
//
// A column's width is counted in digits "0" of the workbook's font, Calibri 11. Excel draws a column of
// w digits int(w * 7 + 0.5) + 5 pixels wide (7 pixels a digit, 5 for the cell's margins and the grid
// line), and libxlsxwriter writes w so. LibreOffice takes the digit as wide as the font has it
// (7.43 pixels) and the 5 pixels as digits too: its columns come out a little wider.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace teacher {

// The width that shows a cell text of text_px pixels whole (in Excel, and so in LibreOffice).
double columnWidthFor(double text_px);

// A column of that width on the screen, as Excel draws it: the narrower of the two.
double columnWidth_px(double width);

// Columns (or a drawing over them) of screen_px on Excel's screen as wide as LibreOffice prints them,
// in points: the wider of the two.
double printedWidthAtMost_pt(double screen_px);

// Every row of the workbook keeps the default height, 15 points (20 pixels).
inline constexpr double kRowHeight_pt = 15;
inline constexpr double kRowHeight_px = 20;

// The paper and its margins (inches), which the workbook sets on every sheet; the page's header and
// footer stand within the top and bottom margins.
inline constexpr double kPaperWidth_in = 210 / 25.4;   // A4
inline constexpr double kPaperHeight_in = 297 / 25.4;
inline constexpr double kSideMargin_in = 0.7;
inline constexpr double kTopBottomMargin_in = 0.75;
inline constexpr double kHeaderFooterMargin_in = 0.3;

struct PageSetup {
    bool landscape = false;
    int scale_percent = 100;  // the largest, up to 100, that fits the content one page wide
    std::uint32_t rows = 0;   // how many rows of the sheet a page holds at that scale
};

// For content width_pt wide (as LibreOffice makes it, the wider) and height_pt tall.
PageSetup pageSetupFor(double width_pt, double height_pt);

// The summary sheet: its table (the header row and one row per test and class), then, below it, one
// chart after another, each kChartRows rows high, with a free row of its own above and below it.
inline constexpr std::uint32_t kChartRows = 15;

struct SummaryPages {
    PageSetup page;
    bool repeatHeader = false;             // the table is longer than a page: its header on every page
    std::vector<std::uint32_t> chartRows;  // each chart's top row, from 0
    // The first row of every page after the first. Every page ends where the sheet says, so that no
    // spreadsheet puts a page's end through a chart; a page holds a row or more to spare.
    std::vector<std::uint32_t> pageBreaks;
};

SummaryPages layOutSummary(std::uint32_t tableRows, std::size_t charts, double width_pt);

}  // namespace teacher
