// The commands of belemchek-teacher and the dispatch between them:
//   belemchek-teacher COMMAND [ARGUMENTS]     runs the command
//   belemchek-teacher COMMAND --help          its help (-h too, anywhere before "--")
//   belemchek-teacher --help | -h | help [COMMAND]
// A command is one entry in the table of commands(): its name, its line in the general help, its
// help, and the function that runs it with the arguments after its name. Adding a command is adding
// an entry and its messages.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/messages.h"

namespace teacher {

// The exit statuses every command keeps to; each command's help says what they mean for it.
inline constexpr int kExitOk = 0;        // everything was read and written, nothing wrong found
inline constexpr int kExitProblems = 1;  // the work was done, but something is wrong and is named: lines of
                                         // a log left out, characters replaced, a bank the program refuses
inline constexpr int kExitFailed = 2;    // nothing was written: a wrong command line, unreadable input,
                                         // or an output that cannot be written
inline constexpr int kExitPupilsMeetProblems = 3;  // check: the program runs the bank, but pupils will meet
                                                  // what is named (a question that cannot be answered right,
                                                  // letters that show wrong, text the screen cuts)

// Where a command speaks: results to out, problems to err, in the tool's language.
struct Console {
    std::ostream& out;
    std::ostream& err;
    const Messages& messages;
};

using Arguments = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    MessageId summaryLine;  // its line in the general help
    MessageId help;         // belemchek-teacher NAME --help
    int (*run)(Arguments args, const Console& console);
};

std::span<const Command> commands();

// The file names a command was given, with "--" ending the options; nullopt after a message naming an
// option the command does not know.
std::optional<std::vector<std::string>> fileNames(Arguments args, std::string_view command, const Console& console);

// The whole command line after the program's name; returns the exit status.
int runTeacher(Arguments args, const Console& console);

}  // namespace teacher
