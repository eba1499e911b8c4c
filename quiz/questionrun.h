// The question run, the test itself: the draw of the questions, then for each of them the question
// screen, the pupil's choice by key or mouse, and a praise or a reproach. An Esc button below the
// frame and the Esc key abort the test.
#pragma once

namespace quiz {

// Entered after registration with a fresh star field on the screen and the base point left/top.
// Returns true once all questions of the test are answered, with answer-result entries 1 to the
// number to ask filled (1 right, 0 wrong); grading comes next. Returns false after an abort, with the
// palette faded by Fadeoutall and nothing more recorded; the main menu comes next.
bool questionRun();

}  // namespace quiz
