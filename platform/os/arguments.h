// The program's command-line arguments as UTF-8 text, however the system hands them over. Windows
// passes main() its arguments in the ANSI code page, which has no Tatar letters (nor Cyrillic ones on
// most school PCs); its wide command line holds them as typed.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Every argument after the program's name.
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

}  // namespace platform
