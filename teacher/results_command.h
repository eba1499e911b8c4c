// belemchek-teacher results [LOG] [-o TABLE]: the results log read whole, every line that is not part
// of a whole record named, a summary per test and class in the terminal, and, with -o, every record
// in a workbook (.xlsx) or a CSV table (.csv). The log itself is only ever read.
#pragma once

#include "teacher/commands.h"

namespace teacher {

inline constexpr char kDefaultLogName[] = "rezf.txt";

int runResults(Arguments args, const Console& console);

}  // namespace teacher
