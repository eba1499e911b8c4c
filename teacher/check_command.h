// belemchek-teacher check [BANK]: the question bank read as the program reads it, every problem named
// with its line and what the program does about it, and the verdict as the exit status: 0 the program
// runs the bank and pupils see what the teacher wrote, 3 it runs it but pupils will meet a problem
// named, 1 the program refuses it, 2 the file cannot be read. The bank is only ever read.
#pragma once

#include "teacher/commands.h"

namespace teacher {

int runCheck(Arguments args, const Console& console);

}  // namespace teacher
