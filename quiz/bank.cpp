// Checkbank, Loadquestion and Dataerror over the single file channel, through the bank reader that
// hands every line over in the code page.
//
// Reading past the end inside a record, a bank that cannot be opened and an absurdly long line are
// stopped by the file operations themselves with the platform's fatal message; what makes the bank's
// content unusable is bankVerdict's to say (quiz/bankverdict.h), and this file reports it.
#include "quiz/bank.h"

#include <string>

#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/bankreader.h"
#include "quiz/bankverdict.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr int kHeaderLines = quiz::kBankHeaderLines;

// Reads one record into the current question; its correct-answer line is handed back as text, since
// only the number of the record that is kept is read.
std::string readRecord(BankReader& bank, QuizState& state) {
    state.question.line1 = bankText(bank.line());
    state.question.line2 = bankText(bank.line());
    // Answers are kept whole; the question screen cuts them where it shows them.
    for (int answer = 1; answer <= 4; ++answer) state.texts[answer] = bank.line();
    return bank.line();
}

}  // namespace

void Checkbank() {
    QuizState& state = quizState();
    BankReader bank(kBankFileName);
    // The verdict is shared with the teacher's checker, so that both judge every bank alike.
    const BankVerdict verdict = bankVerdict(bank);
    state.testTitle = verdict.title;
    if (verdict.fault != BankFault::None) Dataerror();
    state.questionTotal = verdict.questionTotal;
    state.numberToAsk = verdict.numberToAsk;
    bank.close();
}

void Loadquestion(int n) {
    QuizState& state = quizState();
    // The bank is judged again: it may have been saved anew since Checkbank read it.
    BankReader bank(kBankFileName);
    bank.skip(kHeaderLines);
    std::string correctLine;
    for (int record = 1; record <= n; ++record) {
        // The file may have been shortened since Checkbank walked it.
        if (bank.atEnd()) Dataerror();
        correctLine = readRecord(bank, state);
    }
    bank.close();
    state.question.correctAnswer = correctAnswerNumber(correctLine);
}

void Dataerror() {
    platform::Beep();
    mouse::Mousehide();
    platform::Clearscreen();
    // Code 7 is the bell: each of the three lines below rings it, and the two bell-only lines put the
    // message on the third text row.
    platform::Printline("\a");
    platform::Printline("\a");
    // The message's first letter is the Latin capital O (4Fh), not the Cyrillic one.
    platform::Printline("Oшибка в данных программы\a"_cp);
    platform::Endprogram(platform::kExitFatal);
}

}  // namespace quiz
