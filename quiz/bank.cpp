// Checkbank, Loadquestion and Dataerror on the machine's file channel, through the bank reader that
// hands every line over in the code page.
//
// Reading past the end inside a record, a bank that cannot be opened and an absurdly long line fail
// the file channel, and end the program with the platform's fatal message as any file operation does
// (platform/file_ops.cpp); what makes the bank's content unusable is the verdict's to say
// (bank/verdict.h), and this file reports it.
#include "quiz/bank.h"

#include <string>

#include "bank/layout.h"
#include "bank/reader.h"
#include "bank/verdict.h"
#include "mouse/mouse.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/screen_messages.h"
#include "platform/text/codepage.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

// Reads one record into the current question; its correct-answer line is handed back as text, since
// only the number of the record that is kept is read.
std::string readRecord(bank::Reader& reader, QuizState& state) {
    state.question.line1 = bank::keptText(reader.line());
    state.question.line2 = bank::keptText(reader.line());
    // Answers are kept whole; the question screen cuts them where it shows them.
    for (int answer = 1; answer <= 4; ++answer) state.texts[answer] = reader.line();
    return reader.line();
}

[[noreturn]] void fileStop(const platform::FileError& error) {
    platform::fatalStop(platform::fatalText(error.failure()));
}

}  // namespace

void Checkbank() {
    QuizState& state = quizState();
    try {
        bank::Reader reader(platform::machine().files, bank::kFileName);
        // The verdict is shared with the teacher's checker, so that both judge every bank alike.
        const bank::Verdict verdict = bank::judge(reader);
        state.testTitle = verdict.title;
        if (verdict.fault != bank::Fault::None) Dataerror();
        state.questionTotal = verdict.questionTotal;
        state.numberToAsk = verdict.numberToAsk;
        reader.close();
    } catch (const platform::FileError& error) {
        fileStop(error);
    }
}

void Loadquestion(int n) {
    QuizState& state = quizState();
    std::string correctLine;
    try {
        // The bank is judged again: it may have been saved anew since Checkbank read it.
        bank::Reader reader(platform::machine().files, bank::kFileName);
        reader.skip(bank::kHeaderLines);
        for (int record = 1; record <= n; ++record) {
            // The file may have been shortened since Checkbank walked it.
            if (reader.atEnd()) Dataerror();
            correctLine = readRecord(reader, state);
        }
        reader.close();
    } catch (const platform::FileError& error) {
        fileStop(error);
    }
    state.question.correctAnswer = bank::correctAnswerNumber(correctLine);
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
