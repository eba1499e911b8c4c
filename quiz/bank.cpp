// Checkbank, Loadquestion and Dataerror over the single file channel, through the bank reader that
// hands every line over in the code page.
//
// Reading past the end inside a record, a bank that cannot be opened and an absurdly long line are
// stopped by the file operations themselves with the platform's fatal message; this file reports
// only what makes the bank's content unusable.
#include "quiz/bank.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "mouse/mouse.h"
#include "platform/codepage.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "quiz/bankreader.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr int kRecordLines = 7;
constexpr int kHeaderLines = 3;

std::string firstCharacters(std::string line) {
    // One byte is one character in the code page, which a UTF-8 bank's lines are already in, so the
    // cut is a byte count.
    if (line.size() > static_cast<std::size_t>(kBankTextLength)) line.resize(kBankTextLength);
    return line;
}

// A number line read the program's way (leading blanks skipped, the longest number there, 0 when
// none) and rounded half to even into a 16-bit value. A value that does not fit, infinity included,
// leaves the program nothing sensible to work with, so it counts as bad data.
std::int16_t bankNumber(std::string_view line) {
    const double value = platform::roundHalfEven(platform::Textnumber(line));
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (!(value >= kLowest && value <= kHighest)) Dataerror();
    return static_cast<std::int16_t>(value);
}

// The correct-answer line: only 1 to 4 can ever be chosen, so a number too large for 16 bits (a
// slip of the teacher's keyboard, "40000") is one that no answer matches, as any other outside 1 to 4
// is, rather than bad data found half way through a test.
std::int16_t correctAnswerOf(std::string_view line) {
    const double value = platform::roundHalfEven(platform::Textnumber(line));
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (!(value >= kLowest && value <= kHighest)) return 0;
    return static_cast<std::int16_t>(value);
}

// Reads one record into the current question; its correct-answer line is handed back as text, since
// only the number of the record that is kept is read.
std::string readRecord(BankReader& bank, QuizState& state) {
    state.question.line1 = firstCharacters(bank.line());
    state.question.line2 = firstCharacters(bank.line());
    // Answers are kept whole; the question screen cuts them where it shows them.
    for (int answer = 1; answer <= 4; ++answer) state.texts[answer] = bank.line();
    return bank.line();
}

}  // namespace

void Checkbank() {
    QuizState& state = quizState();
    BankReader bank(kBankFileName);
    const std::string title = bank.line();
    const std::string totalLine = bank.line();
    const std::string toAskLine = bank.line();
    state.testTitle = firstCharacters(title);
    state.questionTotal = bankNumber(totalLine);
    state.numberToAsk = bankNumber(toAskLine);

    // A test needs at least one question to ask and one to draw it from: the draw fills positions
    // from 1 and grading divides by the number asked.
    if (state.questionTotal < 1 || state.numberToAsk < 1) Dataerror();
    if (state.numberToAsk > state.questionTotal) Dataerror();

    for (int record = 1; record <= state.questionTotal; ++record) {
        // Only the start of a record is checked here; a record cut short after its first line ends in
        // the file operations' own stop.
        if (bank.atEnd()) Dataerror();
        bank.skip(kRecordLines);
    }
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
    state.question.correctAnswer = correctAnswerOf(correctLine);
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
