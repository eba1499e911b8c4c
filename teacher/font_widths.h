// The advance widths of the workbook's font, Calibri, regular and bold, in font units: measured from
// Carlito, which has Calibri's metrics and which LibreOffice prints Calibri with on Linux
// (teacher/measure_font.py writes font_widths.cpp, and says how).
#pragma once

#include <cstdint>
#include <optional>

namespace teacher {

inline constexpr int kFontUnitsPerEm = 2048;

// The advance of c; nullopt for a character the font lacks (box drawing, most symbols), which a
// spreadsheet draws with another font.
std::optional<int> advance_units(char32_t c, bool bold);

}  // namespace teacher
