// The question run: the start of a test and the steps of every question around the choice of an answer.
#include "quiz/questionrun.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/bank.h"
#include "quiz/effects.h"
#include "quiz/escbutton.h"
#include "quiz/input.h"
#include "quiz/pause.h"
#include "quiz/choosequestions.h"
#include "quiz/chooseanswer.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr std::string_view kPrompt = "Дөрес җавапны табыгыз !"_cp;
constexpr std::string_view kPraise = "М о л о д е ц !"_cp;
constexpr std::string_view kReproach = "Я л г ы ш т ы г ы з!"_cp;
// Both start with "mf": the melody plays in the foreground and Playmelody returns when it has ended.
constexpr std::string_view kPraiseMelody = "mft200o2l5cl7el7g>l4c<l8g>l2c";
constexpr std::string_view kReproachMelody = "mft120o0l6eeel2c";

constexpr double kFeedbackPause_s = 1.35;
constexpr std::size_t kShownAnswerChars = 40;
constexpr int kCentreX = 320;
constexpr int kNumberX = 300;
constexpr int kNumberY = 6;

// The question number stands above the frame in dark grey, which no fade touches; drawn again in
// colour 0 it is erased.
void drawQuestionNumber(int position, int colour) {
    baze::Setcolor(colour);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(kNumberX, kNumberY, platform::Numbertext(position));
}

void drawCentred(double y, std::string_view text) {
    baze::Setbasepoint("c", "u");
    baze::Outtextxy(kCentreX, y, text);
    baze::Setbasepoint("l", "u");
}

// The title and the prompt stay above the question area for the whole test. The colours the
// question screen fades in start black, so what is drawn in them stays unseen until the first pass.
void drawTestScreen() {
    baze::Setcolor(12);
    baze::Settextstyle(1, 0, 0);
    drawCentred(140, quizState().testTitle);
    baze::Setcolor(6);
    baze::Outtextxy(225, 160, kPrompt);
    for (const int entry : {7, 4, 15, 3, 11}) platform::Setpalette(entry, 0, 0, 0);
}

// Fetches the record of this position, shows its two lines and cuts the answers to what is shown.
AnswerLengths showQuestion(int position) {
    QuizState& state = quizState();
    platform::Fillbox(111, 185, 529, 349, 0);
    drawQuestionNumber(position, 8);
    emptyKeyboard();
    Loadquestion(state.chosenQuestions[static_cast<std::size_t>(position)]);
    baze::Setcolor(11);
    baze::Settextstyle(1, 0, 0);
    drawCentred(190, state.question.line1);
    drawCentred(205, state.question.line2);
    AnswerLengths length_chars{};
    for (std::size_t answer = 1; answer <= 4; ++answer) {
        std::string& text = state.texts[answer];
        if (text.size() > kShownAnswerChars) text.resize(kShownAnswerChars);
        length_chars[answer] = static_cast<int>(text.size());
    }
    return length_chars;
}

// A correct answer number outside 1 to 4 matches no answer, so such a question is always wrong.
void giveFeedback(int position, int answer) {
    QuizState& state = quizState();
    const bool right = answer == state.question.correctAnswer;
    state.answerResults[static_cast<std::size_t>(position)] = right ? 1 : 0;
    baze::Setcolor(right ? 3 : 15);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(right ? 220 : 200, 300, right ? kPraise : kReproach);
    platform::Playmelody(right ? kPraiseMelody : kReproachMelody);
    waitSince(platform::Clockseconds(), kFeedbackPause_s);
}

// One question from the cleared area to its fade-out; false when the pupil aborted the test.
bool askQuestion(int position) {
    const int answer = chooseAnswer(showQuestion(position));
    mouse::Mousehide();
    if (answer == kAbortAnswer) return false;
    giveFeedback(position, answer);
    drawQuestionNumber(position, 0);
    Questionfadeout();
    return true;
}

}  // namespace

bool questionRun() {
    Escbutton();
    platform::Seedrandom(platform::Clockseconds());
    chooseQuestions();
    drawTestScreen();
    const int questions = quizState().numberToAsk;
    for (int position = 1; position <= questions; ++position) {
        if (!askQuestion(position)) {
            // The question number and the Esc button stay around the frame under the menu.
            Fadeoutall();
            return false;
        }
    }
    return true;
}

}  // namespace quiz
