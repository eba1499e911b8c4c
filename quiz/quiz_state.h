// The quiz application's state, kept for the whole run and shared by its screens: what the question
// bank announced, the question being asked, the lists of one test, the pupil line and the key code.
// Texts are bytes in the Tatar code page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quiz {

// The record that Loadquestion fetched last. Its four answers live in the text list of QuizState.
struct QuestionRecord {
    std::string line1;                // first line of the question text, at most 50 characters
    std::string line2;                // second line, at most 50 characters
    std::int16_t correctAnswer = 0;   // meant to be 1 to 4; any other value makes every answer wrong
};

struct QuizState {
    // Set by Checkbank.
    std::string testTitle;            // at most 50 characters
    std::int16_t questionTotal = 0;   // records the bank holds
    std::int16_t numberToAsk = 0;     // questions one test asks, 1 to questionTotal

    QuestionRecord question;          // set by Loadquestion

    // The four-entry text list: the menu's item texts, or the current question's four answers (whole
    // lines). Entries 1 to 4 are used, so that entry i is item i or answer i; entry 0 stays empty.
    std::array<std::string, 5> texts;

    // One entry per question of a test at positions 1 to numberToAsk; position 0 is not used. Sized
    // by createLists at start-up, filled anew by each test.
    std::vector<std::int16_t> chosenQuestions;  // record numbers, all different
    std::vector<std::int16_t> answerResults;    // 1 right, 0 wrong

    std::string pupilLine;            // set by registration, written into the results log

    // The key code of the polling loops: 0 none, a character code, the scan code of a two-character
    // key, or a value the mouse handling stores (13 choose, 27 abort, -5 selection moved).
    std::int16_t keyCode = 0;
};

// The state of the running program.
QuizState& quizState();

// Puts the state back to how the program starts (for tests, which run the program more than once).
void resetQuizState();

// Creates the chosen-question list and the answer-result list with positions 0 to the number to ask,
// all 0. Called at start-up after Checkbank.
void createLists();

}  // namespace quiz
