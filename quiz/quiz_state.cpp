// The one instance of the quiz application's state.
#include "quiz/quiz_state.h"

#include <algorithm>
#include <cstddef>

namespace quiz {

namespace {
QuizState state;
}  // namespace

QuizState& quizState() { return state; }

void resetQuizState() { state = QuizState{}; }

void createLists() {
    // Checkbank lets no number to ask below 1 through; the guard only keeps a vector size from
    // wrapping if this is ever called before it.
    const auto positions = static_cast<std::size_t>(std::max<int>(state.numberToAsk, 0)) + 1;
    state.chosenQuestions.assign(positions, 0);
    state.answerResults.assign(positions, 0);
}

}  // namespace quiz
