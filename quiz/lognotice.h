// The warning on the title screen that the results log cannot take a record, so that the teacher
// learns it before the day's first test rather than when a pupil has finished one.
#pragma once

#include <string>
#include <vector>

namespace quiz {

// Tries the results log for appending, writing nothing and making nothing; when it cannot be
// written, draws the reason below the main frame, above the prompt for Space, and returns the lines
// drawn. Draws nothing when the log is fine.
std::vector<std::string> showUnwritableLog();

// Takes the warning away again, as the wait for Space takes its prompt away.
void eraseUnwritableLog(const std::vector<std::string>& lines);

}  // namespace quiz
