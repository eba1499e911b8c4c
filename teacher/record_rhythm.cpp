// Following the right-answer lines through the file.
#include "teacher/record_rhythm.h"

#include <optional>

#include "bank/layout.h"
#include "bank/verdict.h"

namespace teacher {

namespace {

constexpr int kHeaderLines = bank::kHeaderLines;
constexpr int kRecordLines = bank::kRecordLines;
// Lines moved by more than this are no slip of the keyboard, and are left to the findings of the lines.
constexpr int kFarthestShift = 3;

bool isBlankLine(const std::string& text) {
    return text.find_first_not_of(" \t\f\xFF") == std::string::npos;
}

class Lines {
public:
    explicit Lines(const std::vector<std::string>& lines) : lines_(lines) {}
    [[nodiscard]] bool has(int n) const { return n >= 1 && n <= static_cast<int>(lines_.size()); }
    [[nodiscard]] bool rightAnswer(int n) const { return has(n) && holdsRightAnswer(at(n)); }
    [[nodiscard]] bool blank(int n) const { return has(n) && isBlankLine(at(n)); }

private:
    [[nodiscard]] const std::string& at(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }
    const std::vector<std::string>& lines_;
};

// The line where record `record` has its right answer when the lines have moved by `shift`.
int rightAnswerLine(int record, int shift) { return kHeaderLines + kRecordLines * record + shift; }

// Whether the records move to `shift` at `record`, the last right answer in its place standing at line
// `previous`: the line there holds a right answer, and so does the next record's, which does not at
// the old shift. Without a next record, only blank lines right after `previous` tell (an empty line
// inside a question is often its empty second line, and a question may begin with a number).
bool movesTo(const Lines& lines, int record, int oldShift, int shift, int previous) {
    const int here = rightAnswerLine(record, shift);
    if (here <= previous + 1 || !lines.rightAnswer(here)) return false;
    const int next = rightAnswerLine(record + 1, shift);
    if (lines.has(next)) return lines.rightAnswer(next) && !lines.rightAnswer(rightAnswerLine(record + 1, oldShift));
    if (shift < oldShift) return false;
    for (int n = previous + 1; n <= previous + shift - oldShift; ++n) {
        if (!lines.blank(n)) return false;
    }
    return true;
}

std::optional<int> newShift(const Lines& lines, int record, int shift, int previous) {
    for (int step = 1; step <= kFarthestShift; ++step) {
        for (const int candidate : {shift + step, shift - step}) {
            if (movesTo(lines, record, shift, candidate, previous)) return candidate;
        }
    }
    return std::nullopt;
}

// Why the question between the right answers at `previous` and `here` does not take seven lines.
// `trusted` is the last right answer found in its place, which `previous` is when it held one.
RhythmBreak explain(const Lines& lines, int record, int previous, int trusted, int here) {
    const int taken = here - previous;
    const int first = previous + 1;
    if (trusted != previous && (taken < kRecordLines || !lines.blank(first))) {
        // The question before has no right answer where it should: the line may be missing from either.
        const int questions = (previous - trusted) / kRecordLines + 1;
        const RhythmBreak::Cause cause = taken < kRecordLines ? RhythmBreak::Cause::MissingLines : RhythmBreak::Cause::ExtraLines;
        return {cause, record, trusted + 1, here, here - trusted, record - questions + 1};
    }
    if (taken < kRecordLines) return {RhythmBreak::Cause::MissingLines, record, first, here, taken};
    const int extra = taken - kRecordLines;
    bool blankAtStart = true;
    for (int n = first; n < first + extra; ++n) blankAtStart = blankAtStart && lines.blank(n);
    if (blankAtStart) return {RhythmBreak::Cause::BlankLines, record, first, first + extra - 1, taken};
    // The nearest empty line before the right answer; not the question's second line, which many
    // questions leave empty.
    for (int n = here - 1; n >= first; --n) {
        if (n != first + 1 && lines.blank(n)) return {RhythmBreak::Cause::EmptyLine, record, n, n, taken};
    }
    return {RhythmBreak::Cause::ExtraLines, record, first, here, taken};
}

}  // namespace

bool holdsRightAnswer(const std::string& line) {
    const std::int16_t answer = bank::correctAnswerNumber(line);
    return answer >= 1 && answer <= 4;
}

std::vector<RhythmBreak> rhythmBreaks(const std::vector<std::string>& fileLines, int records) {
    const Lines lines(fileLines);
    std::vector<RhythmBreak> breaks;
    std::vector<int> shiftAfter;
    int shift = 0;
    int previous = kHeaderLines;  // the right-answer line of the record before, as the lines stand
    int trusted = kHeaderLines;   // the last one that held a right answer
    for (int record = 1; record <= records; ++record) {
        const int line = rightAnswerLine(record, shift);
        if (!lines.has(line)) break;
        if (!lines.rightAnswer(line)) {
            if (const std::optional<int> moved = newShift(lines, record, shift, previous)) {
                breaks.push_back(explain(lines, record, previous, trusted, rightAnswerLine(record, *moved)));
                shiftAfter.push_back(*moved);
                shift = *moved;
            }
        }
        previous = rightAnswerLine(record, shift);
        if (lines.rightAnswer(previous)) trusted = previous;
    }
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        if (shiftAfter[i] == 0) continue;
        breaks[i].firstShifted = breaks[i].firstRecord != 0 ? breaks[i].firstRecord : breaks[i].record;
        breaks[i].lastShifted = i + 1 < breaks.size() ? breaks[i + 1].record - 1 : records;
    }
    return breaks;
}

}  // namespace teacher
