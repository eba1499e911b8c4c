// The records and the summary as a workbook (.xlsx), written with libxlsxwriter: a sheet of every
// record with its header row frozen and an autofilter over it, and a sheet of the summary per test
// and class with, below it, for each test a column chart of its marks per class. Headers, sheet
// names and chart texts are in the tool's language. Columns are as wide as their texts in the
// workbook's font, and each sheet prints one page wide with no chart cut by a page's end
// (print_layout.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "teacher/messages.h"
#include "teacher/records.h"
#include "teacher/summary.h"

namespace teacher {

// Writes the workbook to path; an empty result, or what went wrong.
std::string writeWorkbook(const std::filesystem::path& path, const std::vector<Record>& records,
                          const std::vector<ClassSummary>& summary, const Messages& messages);

}  // namespace teacher
