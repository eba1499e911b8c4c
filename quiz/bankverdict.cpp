// The verdict on a bank's header and record walk, and how its number and text lines read.
#include "quiz/bankverdict.h"

#include <limits>

#include "platform/numbers.h"
#include "platform/rounding.h"
#include "quiz/bank.h"

namespace quiz {

namespace {

constexpr int kRecordLines = quiz::kBankRecordLines;

// A value that does not fit, infinity included, leaves the program nothing sensible to work with.
std::optional<std::int16_t> sixteenBit(double value) {
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (!(value >= kLowest && value <= kHighest)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::string bankText(std::string line) {
    // One byte is one character in the code page, which a UTF-8 bank's lines are already in, so the
    // cut is a byte count.
    if (line.size() > static_cast<std::size_t>(kBankTextLength)) line.resize(kBankTextLength);
    return line;
}

std::optional<std::int16_t> bankNumber(std::string_view line) {
    return sixteenBit(platform::roundHalfEven(platform::Textnumber(line)));
}

std::int16_t correctAnswerNumber(std::string_view line) { return bankNumber(line).value_or(0); }

BankVerdict bankVerdict(BankLines& lines) {
    BankVerdict verdict;
    const auto faulted = [&verdict](BankFault fault) {
        verdict.fault = fault;
        return verdict;
    };
    const std::string title = lines.line();
    const std::string totalLine = lines.line();
    const std::string toAskLine = lines.line();
    verdict.title = bankText(title);
    const auto total = bankNumber(totalLine);
    if (!total) return faulted(BankFault::TotalOutOfRange);
    verdict.questionTotal = *total;
    const auto toAsk = bankNumber(toAskLine);
    if (!toAsk) return faulted(BankFault::ToAskOutOfRange);
    verdict.numberToAsk = *toAsk;

    // A test needs at least one question to ask and one to draw it from: the draw fills positions
    // from 1 and grading divides by the number asked.
    if (verdict.questionTotal < 1) return faulted(BankFault::TotalBelowOne);
    if (verdict.numberToAsk < 1) return faulted(BankFault::ToAskBelowOne);
    if (verdict.numberToAsk > verdict.questionTotal) return faulted(BankFault::MoreToAskThanTotal);

    for (int record = 1; record <= verdict.questionTotal; ++record) {
        // Only the start of a record is checked here; a record cut short after its first line ends in
        // the lines' own stop.
        if (lines.atEnd()) {
            verdict.missingRecord = record;
            return faulted(BankFault::RecordMissing);
        }
        lines.skip(kRecordLines);
    }
    return verdict;
}

}  // namespace quiz
