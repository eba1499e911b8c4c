// The verdict on a bank's lines held in memory: what each header gives, and where it leaves the lines,
// which the teachers' checker goes on reading from (the lines the program never reads, the records of
// a bank refused for its header). A bank that ends inside a record is the lines' own stop.
#include "bank/verdict.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bank/layout.h"
#include "platform/files.h"
#include "tests/support/bank_builder.h"

namespace {

using bank::Fault;

// Lines as the reader hands them over, ending as the file channel ends a file.
class HeldLines final : public bank::Lines {
public:
    explicit HeldLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::string line() override {
        if (atEnd()) throw platform::FileError({platform::FileAction::ReadPastEnd, bank::kFileName});
        return lines_[read_++];
    }
    void skip(int count) override {
        for (int i = 0; i < count; ++i) line();
    }
    bool atEnd() override { return read_ == lines_.size(); }
    [[nodiscard]] std::size_t read() const { return read_; }

private:
    std::vector<std::string> lines_;
    std::size_t read_ = 0;
};

// The lines of a bank with this header and `records` questions, then `after` more lines, in the code
// page as the reader hands them over.
std::vector<std::string> linesOfBank(std::string title, std::string total, std::string toAsk, int records, int after = 0) {
    testing_support::BankBuilder bank(std::move(title));
    bank.questions(records).total(std::move(total)).toAsk(std::move(toAsk));
    for (int i = 0; i < after; ++i) bank.line("артык юл");
    return testing_support::splitAtCrlf(bank.bytes());
}

TEST(VerdictTest, HeadersRecordsAndWhereTheLinesAreLeft) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Fault fault;
        std::int16_t total;
        std::int16_t toAsk;
        int missingRecord;
        std::size_t linesRead;
    };
    const Case cases[] = {
        {"a usable bank, lines behind its records", linesOfBank("Test", "2", "1", 2, 3), Fault::None, 2, 1, 0, 3 + 14},
        {"a total that rounds half to even", linesOfBank("Test", " 2.5", "2", 2), Fault::None, 2, 2, 0, 3 + 14},
        {"fewer records than the total", linesOfBank("Test", "3", "3", 2, 0), Fault::RecordMissing, 3, 3, 3, 3 + 14},
        {"a total beyond 16 bits", linesOfBank("Test", "40000", "1", 2), Fault::TotalOutOfRange, 0, 0, 0, 3},
        {"a number to ask beyond 16 bits", linesOfBank("Test", "2", "-32769", 2), Fault::ToAskOutOfRange, 2, 0, 0, 3},
        {"no question", linesOfBank("Test", "0", "1", 1), Fault::TotalBelowOne, 0, 1, 0, 3},
        {"nothing to ask", linesOfBank("Test", "2", "no number", 2), Fault::ToAskBelowOne, 2, 0, 0, 3},
        {"more to ask than the total", linesOfBank("Test", "1", "2", 2), Fault::MoreToAskThanTotal, 1, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldLines lines(c.lines);
        const bank::Verdict verdict = bank::judge(lines);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.title, "Test");
        EXPECT_EQ(verdict.questionTotal, c.total);
        EXPECT_EQ(verdict.numberToAsk, c.toAsk);
        EXPECT_EQ(verdict.missingRecord, c.missingRecord);
        EXPECT_EQ(lines.read(), c.linesRead);
    }
}

TEST(VerdictTest, TheTitleKeepsFiftyCharacters) {
    HeldLines lines(linesOfBank(std::string(60, 'T'), "1", "1", 1));
    EXPECT_EQ(bank::judge(lines).title, std::string(bank::kTextLength, 'T'));
}

TEST(VerdictTest, ABankEndingInsideARecordIsTheLinesOwnStop) {
    HeldLines lines(linesOfBank("Test", "2", "2", 1, 1));
    EXPECT_THROW(bank::judge(lines), platform::FileError);
    EXPECT_TRUE(lines.atEnd());
}

}  // namespace
