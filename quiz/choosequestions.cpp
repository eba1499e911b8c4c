// chooseQuestions.
#include "quiz/choosequestions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

// Whole part of (random x total + 1): 1 to total, since the random value stays below 1.
int drawRecord(int total) { return static_cast<int>(std::floor(platform::Randomvalue() * total + 1)); }

}  // namespace

void chooseQuestions() {
    QuizState& state = quizState();
    const int total = state.questionTotal;
    // One flag per record instead of a comparison with every earlier entry, so a test that asks the
    // whole of a large bank does not take time growing with the square of its size.
    std::vector<bool> taken(static_cast<std::size_t>(total) + 1, false);
    for (int position = 1; position <= state.numberToAsk; ++position) {
        int record = drawRecord(total);
        while (taken[static_cast<std::size_t>(record)]) record = drawRecord(total);
        taken[static_cast<std::size_t>(record)] = true;
        state.chosenQuestions[static_cast<std::size_t>(position)] = static_cast<std::int16_t>(record);
    }
}

}  // namespace quiz
