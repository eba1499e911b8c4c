// What the machine tells the pupil on the screen, in Tatar like every other text of the program: the
// fatal stop of a file that failed and the warning that the results log cannot be written. The
// results are code-page bytes for Printline or Outtextxy; standard error and the teachers' tool keep
// the English of englishText (files.h). The one-line notices while the log is written are the
// program's own words (quiz/texts.h), which it gives the machine (Machine::setNoticeTexts).
//
// Every piece is written here in UTF-8 through the _cp literal, so a letter the code page lacks
// fails the build. The built-in font of Printline shows every code of the page (the Tatar letters
// included), in 80 columns: composed lines are broken at blanks to fit.
//
// Adding a message:
//   - a new kind of file failure: a FileAction (files.h), its English in englishText
//     (file_failure.cpp) and its Tatar sentence in actionSentence (screen_messages.cpp);
//   - a new system reason worth Tatar words: a Reason below, found in reasonOf, worded in reasonWords.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace platform {

// The system's reasons that a pupil is told in Tatar words; Other keeps the system's own after them.
enum class Reason { NoSpace, TooLarge, NoPermission, ReadOnly, NotFound, InUse, Folder, NotAFile, Other };
Reason reasonOf(const std::error_code& cause);

// The reason as Tatar words to stand after a colon ("рөхсәт юк"); for Other, Tatar words that
// introduce the system's own text, which follows in the code page as far as it has the letters.
std::string reasonWords(const std::error_code& cause);

// Longest line the text screen takes without a line of its own for the cursor: 79 of its 80 columns
// (writing the 80th moves the cursor to the next row, and the line's end would leave a blank row).
inline constexpr std::size_t kMessageColumns = 79;

// The fatal stop's lines for a failed file: what failed, on which file and why, and what became of
// the record. "File not found" and "Input past end of file" stand first as the run-time system says
// them, with the Tatar line after.
std::vector<std::string> fatalLines(const FileFailure& failure);
// The same joined with '\n', as fatalStop takes it.
std::string fatalText(const FileFailure& failure);

// The start-up warning that a record cannot be appended to the results log, as the title screen
// shows it: why, and that the results will not be saved so the teacher should be told.
std::vector<std::string> unwritableLogLines(const FileFailure& failure);

// Breaks a code-page line at blanks into lines of at most `columns` characters; a word longer than
// that is cut.
std::vector<std::string> brokenToFit(std::string_view line, std::size_t columns = kMessageColumns);

}  // namespace platform
