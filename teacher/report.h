// What the results command prints in the terminal: the lines of the log it could not use, each with
// where it is and what is wrong, and the summary table per test and class.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/messages.h"
#include "teacher/records.h"
#include "teacher/summary.h"

namespace teacher {

// The message about one stretch of lines; logName is the log as the teacher named it.
std::string problemText(const Problem& problem, std::string_view logName, const Messages& messages);

// Every problem up to `shown`, then how many more there are, then what the teacher can do.
void printProblems(std::ostream& out, const std::vector<Problem>& problems, std::string_view logName,
                   const Messages& messages, std::size_t shown = 50);

void printSummary(std::ostream& out, const std::vector<ClassSummary>& summary, std::size_t records,
                  std::string_view logName, const Messages& messages);

// A test's title as the summary shows it: an empty title gets a name.
std::string shownTitle(const std::string& title, const Messages& messages);

// Characters on the terminal (code points: every letter of the log is one column wide).
std::size_t displayWidth(std::string_view utf8);

}  // namespace teacher
