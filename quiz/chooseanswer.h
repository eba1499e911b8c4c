// The choice of an answer on the question screen: drawing passes that show the four answers with the
// highlight, cycle the prompt's colour and wait for a key or a click.
#pragma once

#include <array>

namespace quiz {

// What chooseAnswer returns after the Esc key or a click on the armed Esc button.
inline constexpr int kAbortAnswer = -5;

// Characters of answers 1 to 4 as shown (0 to 40); entry 0 is not used.
using AnswerLengths = std::array<int, 5>;

// Runs drawing passes for the current question, whose answers stand in text-list entries 1 to 4,
// until the pupil chooses one (returns 1 to 4) or aborts (returns kAbortAnswer). Answer 1 is
// highlighted first, the prompt's colour starts over and the Esc button is not armed. The first pass
// fades the question screen in. Each pass lasts at least 0.15 s. The cursor is left shown.
int chooseAnswer(const AnswerLengths& length_chars);

}  // namespace quiz
