// Checkbank, Loadquestion and Dataerror over the single file channel.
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
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr int kRecordLines = 7;
constexpr int kHeaderLines = 3;

std::string firstCharacters(std::string line) {
    // One byte is one character in the code page, so the cut is a byte count.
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

void skipLines(int count) {
    for (int i = 0; i < count; ++i) platform::Readline();
}

// Reads one record into the current question; only its correct-answer line is handed back unread,
// since only the record that is kept gets converted.
std::string readRecord(QuizState& state) {
    state.question.line1 = firstCharacters(platform::Readline());
    state.question.line2 = firstCharacters(platform::Readline());
    // Answers are kept whole; the question screen cuts them where it shows them.
    for (int answer = 1; answer <= 4; ++answer) state.texts[answer] = platform::Readline();
    return platform::Readline();
}

}  // namespace

void Checkbank() {
    QuizState& state = quizState();
    platform::Openread(kBankFileName);
    const std::string title = platform::Readline();
    const std::string totalLine = platform::Readline();
    const std::string toAskLine = platform::Readline();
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
        if (platform::Atend()) Dataerror();
        skipLines(kRecordLines);
    }
    platform::Closefile();
}

void Loadquestion(int n) {
    QuizState& state = quizState();
    platform::Openread(kBankFileName);
    skipLines(kHeaderLines);
    std::string correctLine;
    for (int record = 1; record <= n; ++record) {
        // The file may have been shortened since Checkbank walked it.
        if (platform::Atend()) Dataerror();
        correctLine = readRecord(state);
    }
    platform::Closefile();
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
