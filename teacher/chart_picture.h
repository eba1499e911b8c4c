// The summary's chart as a picture (results -o chart.png): for each test, a column for each mark 5 to
// 2 over its classes, in the colours of the workbook's charts, with the same title, axis names and
// legend. It is drawn on the program's own screen model and written as the simulated machine writes
// its screenshots: 640 x 480 pixels of 16 colours, the letters those of the display's built-in font.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "teacher/messages.h"
#include "teacher/summary.h"

namespace teacher {

// One picture holds the charts of this many tests; the workbook holds them all.
inline constexpr std::size_t kChartsInPicture = 4;

// The picture's PNG bytes; the same summary always gives the same bytes.
std::string chartPicture(const std::vector<ClassSummary>& summary, const Messages& messages);

}  // namespace teacher
