// belemchek-teacher serve [FOLDER] [--port N] [--bind ADDRESS] [--web FOLDER]: a class served from the
// teacher's computer. Pupils' browsers load the program's browser build and the folder's bank and
// font from it, and send each finished test's record back, which is appended to the folder's
// rezf.txt as the desktop program appends its own (http_server.h says what is answered to what).
// The teacher sees, in the tool's language, the addresses to give the pupils, then one line for each
// record as it is written; Ctrl+C ends it.
#pragma once

#include "teacher/commands.h"

namespace teacher {

inline constexpr int kDefaultServePort = 8080;

int runServe(Arguments args, const Console& console);

}  // namespace teacher
