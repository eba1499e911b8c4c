// belemchek-teacher convert IN OUT: a question bank or a results log turned from the program's code
// page into UTF-8 (with a byte-order mark), or from UTF-8 into the code page, the direction given by
// how IN was saved. IN is only read; OUT is written through a new file that takes its place whole.
#pragma once

#include <string>
#include <string_view>

#include "teacher/commands.h"

namespace teacher {

int runConvert(Arguments args, const Console& console);

// A file in the code page as UTF-8: every code from 80h up as the character it shows, bytes below as
// they stand (line ends, tabs and the rest), so that converting back gives the same bytes. No mark.
std::string codepageFileToUtf8(std::string_view bytes);

}  // namespace teacher
