// Grading, the results log and the results screen.
#include "quiz/grading.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/effects.h"
#include "quiz/pause.h"
#include "quiz/percentage.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr std::string_view kResultsTitle = "Тест нәтиҗәләре:"_cp;
constexpr std::string_view kMarkText = "Сезнең билгегез:"_cp;
constexpr std::string_view kYou = "Сез "_cp;
constexpr std::string_view kErrorsText = " тапкыр ялгыштыгыз."_cp;
constexpr std::string_view kRightText = "% эшне дөрес эшләдегез."_cp;
constexpr int kRecordRuleLength = 60;

// The fanfare sets no tempo or octave of its own: it goes on from where the last feedback melody
// left the music state, fast and high after a right answer, slow and low after a wrong one.
constexpr std::string_view kFanfare[] = {"<c4e8g8", ">c16c16c16c16c16c16c16c16", "d16d16d16d16d16d16d16d16",
                                         "e4d4c8c16.c32c8p8"};

constexpr double kResultsPause_s = 5.0;

// ---- the sound sweeps ----

void fallingSweep() {
    for (int frequency_hz = 1000; frequency_hz >= 40; frequency_hz -= 20) platform::Playtone(frequency_hz, 0.2);
}

// i^2 + j^2 Hz: for each i from 10 to 50 the tones fall as j goes from 50 to 10.
void chordSweep() {
    for (int i = 10; i <= 50; i += 10) {
        for (int j = 50; j >= 10; j -= 10) platform::Playtone(i * i + j * j, 0.1);
    }
}

// k in radians; Playtone rounds the frequency, which stays within 1950 to 2050 Hz.
void warble() {
    for (int k = 1; k <= 100; ++k) platform::Playtone(std::sin(k) * 50 + 2000, 0.2);
}

// ---- the results ----

struct Results {
    int errors = 0;
    int errorPercentage = 0;
    std::int16_t mark = 0;
};

Results countResults() {
    const QuizState& state = quizState();
    const int n = state.numberToAsk;
    int right = 0;
    for (int q = 1; q <= n; ++q) right += state.answerResults[static_cast<std::size_t>(q)];
    Results results;
    results.errors = n - right;
    results.errorPercentage = errorPercentage(results.errors, n);
    results.mark = markFor(results.errorPercentage);
    return results;
}

void drawTitle() {
    baze::Setcolor(5);
    baze::Settextstyle(2, 0, 1);
    baze::Outtextxy(180, 130, kResultsTitle);
    baze::Setcolor(12);
    baze::Outtextxy(178, 128, kResultsTitle);
}

std::string joined(std::string_view before, double number, std::string_view after) {
    std::string text(before);
    text += platform::Numbertext(number);
    text += after;
    return text;
}

// The mark, the errors and the share right: lines 4 to 6 of the record, shown as they are logged.
struct ResultLines {
    std::string mark, errors, right;
};

ResultLines resultLines(const Results& results) {
    const int percentRight = rightPercentage(results.errors, quizState().numberToAsk);
    return {joined(kMarkText, results.mark, ""), joined(kYou, results.errors, kErrorsText),
            joined(kYou, percentRight, kRightText)};
}

// The results are on the screen before the log is opened: when the log cannot take the record, its
// message stands over the pupil's whole result, which the teacher can still copy down.
void showResults(const ResultLines& lines) {
    baze::Settextstyle(1, 0, 0);
    baze::Setcolor(11);
    baze::Outtextxy(180, 185, lines.mark);
    baze::Setcolor(12);
    baze::Outtextxy(180, 205, lines.mark);
    baze::Setcolor(15);
    baze::Outtextxy(180, 240, lines.errors);
    baze::Outtextxy(180, 270, lines.right);
}

// The channel keeps the lines and writes the whole record when the log is closed, so an end before
// that leaves no part of it in the file; such an end (the window closed while another computer
// holds the log) says whose record was lost.
void record(const ResultLines& lines) {
    const QuizState& state = quizState();
    platform::Openappend(kResultsLogName);
    platform::nameRecord(state.pupilLine);
    platform::Writeline(std::string(kRecordRuleLength, '-'));
    platform::Writeline(state.testTitle);
    platform::Writeline(state.pupilLine);
    platform::Writeline(lines.mark);
    platform::Writeline(lines.errors);
    platform::Writeline(lines.right);
    platform::Closefile();
}

}  // namespace

void grading() {
    fallingSweep();
    chordSweep();
    warble();
    // The whole main frame goes, its lines too: the results stand on a plain black box.
    platform::Fillbox(kFrameOuter.x1, kFrameOuter.y1, kFrameOuter.x2, kFrameOuter.y2, 0);
    platform::Resetpalette();
    drawTitle();
    const ResultLines lines = resultLines(countResults());
    showResults(lines);
    record(lines);
    for (const std::string_view part : kFanfare) platform::Playmelody(part);
    waitSince(platform::Clockseconds(), kResultsPause_s);
    Waitspace();
    Fadeoutall();
    Starfield();
}

}  // namespace quiz
