// How wide the workbook's texts are drawn in its font, so that columns and chart titles show them
// whole. Widths are in pixels of a screen at 96 dots per inch, the unit spreadsheets size columns in.
#pragma once

#include <string>
#include <string_view>

namespace teacher {

struct TextFont {
    double size_pt = 11;
    bool bold = false;
};

// The workbook's cells (Calibri 11) and its header rows (the same, bold).
inline constexpr TextFont kCellFont{11, false};
inline constexpr TextFont kHeaderFont{11, true};

// The text's width: the sum of its glyphs' advances, as LibreOffice sets them (Excel's screen font
// rounds each to whole pixels, up or down), a character the font lacks (or a broken UTF-8 byte) one
// em wide, for the font a spreadsheet draws it with instead.
double textWidth_px(std::string_view utf8, TextFont font);

// The text when it is at most width_px wide; else its longest start that ends with a whole word
// and, with "…" after it, fits (a single word too long is cut between letters).
std::string fittedText(std::string_view utf8, TextFont font, double width_px);

}  // namespace teacher
