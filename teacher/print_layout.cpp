// Laying the sheets out.
#include "teacher/print_layout.h"

#include <algorithm>
#include <cmath>

namespace teacher {

namespace {

constexpr double kDigit_px = 7;
constexpr double kColumnPadding_px = 5;
constexpr double kDigitAsPrinted_pt = 1038.0 / 2048.0 * 11;  // Calibri's "0" at 11 points
constexpr double kPointsPerInch = 72;

}  // namespace

double columnWidthFor(double text_px) {
    // A digit to spare, in quarters: Excel's screen font rounds each glyph to whole pixels, up or
    // down, and LibreOffice's cells keep a little margin of their own.
    return std::ceil((text_px + kDigit_px) / kDigit_px * 4) / 4;
}

double columnWidth_px(double width) { return std::floor(width * kDigit_px + 0.5) + kColumnPadding_px; }

// A column of w digits is 7 w + 5 pixels in Excel and (w + 5 / 7) printed digits in LibreOffice.
double printedWidthAtMost_pt(double screen_px) { return screen_px / kDigit_px * kDigitAsPrinted_pt; }

PageSetup pageSetupFor(double width_pt, double height_pt) {
    PageSetup setup;
    setup.landscape = width_pt > height_pt;
    const double paperWidth_pt = (setup.landscape ? kPaperHeight_in : kPaperWidth_in) * kPointsPerInch;
    const double paperHeight_pt = (setup.landscape ? kPaperWidth_in : kPaperHeight_in) * kPointsPerInch;
    const double bodyWidth_pt = paperWidth_pt - 2 * kSideMargin_in * kPointsPerInch;
    const double bodyHeight_pt = paperHeight_pt - 2 * kTopBottomMargin_in * kPointsPerInch;
    if (width_pt > bodyWidth_pt) {
        // Spreadsheets print at 10 % and more.
        setup.scale_percent = std::max(10, static_cast<int>(std::floor(100 * bodyWidth_pt / width_pt)));
    }
    const double rowAsPrinted_pt = kRowHeight_pt * setup.scale_percent / 100;
    setup.rows = static_cast<std::uint32_t>(std::floor(bodyHeight_pt / rowAsPrinted_pt)) - 1;  // one to spare
    return setup;
}

SummaryPages layOutSummary(std::uint32_t tableRows, std::size_t charts, double width_pt) {
    SummaryPages layout;
    const auto contentRows = static_cast<double>(tableRows + charts * (kChartRows + 2));
    layout.page = pageSetupFor(width_pt, contentRows * kRowHeight_pt);
    layout.repeatHeader = tableRows > layout.page.rows;
    const std::uint32_t laterPageRows = layout.page.rows - (layout.repeatHeader ? 1 : 0);
    std::uint32_t pageEnd = layout.page.rows;  // the first row the page does not hold
    const auto newPage = [&](std::uint32_t first) {
        layout.pageBreaks.push_back(first);
        pageEnd = first + laterPageRows;
    };
    while (tableRows > pageEnd) newPage(pageEnd);
    // A chart keeps its free rows above and below on its page: a spreadsheet draws a frame that
    // lies on a page's edge on both pages.
    for (std::size_t c = 0; c < charts; ++c) {
        const auto top = static_cast<std::uint32_t>(tableRows + 1 + c * (kChartRows + 2));
        layout.chartRows.push_back(top);
        while (top - 1 >= pageEnd) newPage(pageEnd);
        if (top + kChartRows + 1 > pageEnd) newPage(top - 1);
    }
    return layout;
}

}  // namespace teacher
