// The verdict on a bank's header and record walk, and how its number and text lines read.
#include "bank/verdict.h"

#include <limits>

#include "bank/layout.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

namespace bank {

namespace {

// A value that does not fit, infinity included, leaves the program nothing sensible to work with.
std::optional<std::int16_t> sixteenBit(double value) {
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (!(value >= kLowest && value <= kHighest)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::string keptText(std::string line) {
    // One byte is one character in the code page, which a UTF-8 bank's lines are already in, so the
    // cut is a byte count.
    if (line.size() > static_cast<std::size_t>(kTextLength)) line.resize(kTextLength);
    return line;
}

std::optional<std::int16_t> numberOf(std::string_view line) {
    return sixteenBit(platform::roundHalfEven(platform::Textnumber(line)));
}

std::int16_t correctAnswerNumber(std::string_view line) { return numberOf(line).value_or(0); }

Verdict judge(Lines& lines) {
    Verdict verdict;
    const auto faulted = [&verdict](Fault fault) {
        verdict.fault = fault;
        return verdict;
    };
    const std::string title = lines.line();
    const std::string totalLine = lines.line();
    const std::string toAskLine = lines.line();
    verdict.title = keptText(title);
    const auto total = numberOf(totalLine);
    if (!total) return faulted(Fault::TotalOutOfRange);
    verdict.questionTotal = *total;
    const auto toAsk = numberOf(toAskLine);
    if (!toAsk) return faulted(Fault::ToAskOutOfRange);
    verdict.numberToAsk = *toAsk;

    // A test needs at least one question to ask and one to draw it from: the draw fills positions
    // from 1 and grading divides by the number asked.
    if (verdict.questionTotal < 1) return faulted(Fault::TotalBelowOne);
    if (verdict.numberToAsk < 1) return faulted(Fault::ToAskBelowOne);
    if (verdict.numberToAsk > verdict.questionTotal) return faulted(Fault::MoreToAskThanTotal);

    for (int record = 1; record <= verdict.questionTotal; ++record) {
        // Only the start of a record is checked here; a record cut short after its first line ends in
        // the lines' own stop.
        if (lines.atEnd()) {
            verdict.missingRecord = record;
            return faulted(Fault::RecordMissing);
        }
        lines.skip(kRecordLines);
    }
    return verdict;
}

}  // namespace bank
