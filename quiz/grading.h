// Grading and results: after the last answer of a test, three sound sweeps, the mark from the share
// of wrong answers, the six-line record appended to the results log rezf.txt, the results screen,
// a fanfare, and a pause and a key before the program goes back to the main menu.
#pragma once

namespace quiz {

inline constexpr char kResultsLogName[] = "rezf.txt";

// Entered after the feedback of the last question, with that question's screen faded out and the
// base point left/top. Reads the answer-result list, the number to ask, the test title and the pupil
// line. The record is in the file before the fanfare plays; a log that cannot be opened or written
// ends the program with the fatal stop. Returns with the palette faded out and a fresh star field,
// ready for the main menu.
void grading();

}  // namespace quiz
