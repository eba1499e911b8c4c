// The check of a received record: what the program writes passes, anything else is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teacher/serve/record_check.h"
#include "tests/teacher/serve_fixture.h"
#include "tests/teacher/sim_log.h"

namespace teacher::testing {
namespace {

using serve::BankFacts;
using serve::checkRecord;
using serve::RecordFault;

// Feeds records to checkRecord with the facts of the banks served, and compares the fault it names
// and the fields it reads out. Good records come from recordBytes and from belemchek-sim's logs;
// bad ones are mostly a good record with one line changed by withLine, so that the fault can only
// come from that line. The title picks the bank, and the bank's number to ask then limits the
// errors. Text inside records goes through cp, because the log is not in UTF-8.
const std::vector<BankFacts> kBanks = {{cp(kServedTitle), kServedToAsk}, {cp("Тарих"), 3}};

// Class 7 and one error of ten, so 90 per cent right. The bad records below keep these figures in
// the lines they leave alone.
std::string good() { return recordBytes(kServedTitle, "Әлфия", 7, 1, kServedToAsk); }

// Line n (from 1) of a record replaced.
std::string withLine(std::string record, int n, std::string_view line) {
    // Each step moves past one CR LF, so n = 3 takes two steps and start is at the pupil line.
    // Only the text up to the next CR LF is replaced, and the line end stays. n must be a line the
    // record has, since npos + 2 wraps round to 1.
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = record.find("\r\n", start) + 2;
    return record.replace(start, record.find("\r\n", start) - start, line);
}

std::string withoutCarriageReturns(const std::string& record) {
    std::string lines;
    for (const char c : record) {
        if (c != '\r') lines += c;
    }
    return lines;
}

TEST(ServeRecordCheck, TakesEveryRecordTheProgramWrote) {
    // belemchek-sim's own logs: three tests, five classes, marks from 2 to 5, a title with a comma
    // and quotes, names in Tatar and Latin letters.
    std::vector<BankFacts> banks;
    // The cast is needed because braces refuse to narrow an int to the 16-bit number to ask.
    for (const SimSession& session : standardSessions()) banks.push_back({cp(session.title), static_cast<std::int16_t>(session.toAsk)});
    const std::string& log = standardLog();
    std::size_t records = 0;
    for (std::size_t at = 0; at < log.size(); ++records) {
        std::size_t end = at;
        // Six line ends make one record. Each search begins just behind the last one found, so end
        // finishes on the first byte of the next record.
        for (int line = 0; line < 6; ++line) end = log.find("\r\n", end) + 2;
        const serve::CheckedRecord checked = checkRecord(std::string_view(log).substr(at, end - at), banks);
        EXPECT_EQ(checked.fault, RecordFault::None) << "record " << records + 1 << ": " << serve::faultText(checked.fault);
        at = end;
    }
    // The count guards the loop above, which would also pass on an empty log.
    EXPECT_EQ(records, expectedRecords(standardSessions()).size());
}

TEST(ServeRecordCheck, GivesThePupilAndTheFigures) {
    // Three errors of ten give 70 per cent and mark 2. The name is plain ASCII, so it needs no cp
    // to be compared.
    const serve::CheckedRecord checked = checkRecord(recordBytes(kServedTitle, "Zarina", 10, 3, kServedToAsk), kBanks);
    ASSERT_EQ(checked.fault, RecordFault::None);
    EXPECT_EQ(checked.pupilName, "Zarina");
    EXPECT_EQ(checked.classNumber, 10);
    EXPECT_EQ(checked.mark, 2);
    EXPECT_EQ(checked.errors, 3);
    EXPECT_EQ(checked.rightPercentage, 70);
    // A title of another bank served, within its own number to ask.
    EXPECT_EQ(checkRecord(recordBytes("Тарих", "Марат", 5, 3, 3), kBanks).fault, RecordFault::None);
}

struct BadRecord {
    const char* what;
    std::string bytes;
    RecordFault fault;
};

TEST(ServeRecordCheck, NamesWhatTheProgramNeverWrites) {
    const std::string record = good();
    // The cases follow the order of the checks. A megabyte of hyphens has no line ends either, yet
    // it is TooLong, so length is judged before form. The five-line record is cut by searching
    // back from size - 3, which skips the final CR LF and finds the end of line five. Numbers must
    // be written as the program writes them: 07, 04 and 01 are refused though their values are in
    // range, and the class ending must suit its number.
    const std::vector<BadRecord> cases = {
        {"nothing", "", RecordFault::Empty},
        {"a megabyte", std::string(1 << 20, '-'), RecordFault::TooLong},
        {"one byte past the longest", std::string(serve::kLongestRecord + 1, '-'), RecordFault::TooLong},
        {"five lines", record.substr(0, record.find_last_of('\n', record.size() - 3) + 1), RecordFault::LineEnds},
        {"LF line ends", withoutCarriageReturns(record), RecordFault::LineEnds},
        {"no line end at the end", record.substr(0, record.size() - 2), RecordFault::LineEnds},
        {"a seventh line", record + "more\r\n", RecordFault::LineEnds},
        {"a CR inside a line", withLine(record, 3, cp("Әлфия\r  7нче класс укучысы")), RecordFault::LineEnds},
        {"59 hyphens", withLine(record, 1, std::string(59, '-')), RecordFault::Rule},
        {"61 hyphens", withLine(record, 1, std::string(61, '-')), RecordFault::Rule},
        {"another test's title", withLine(record, 2, cp("География")), RecordFault::Title},
        {"the title with a blank behind", withLine(record, 2, cp(std::string(kServedTitle) + " ")), RecordFault::Title},
        {"a name of 3 letters", withLine(record, 3, cp("Али  7нче класс укучысы")), RecordFault::Pupil},
        {"a name of 27 letters", withLine(record, 3, std::string(27, 'A') + cp("  7нче класс укучысы")), RecordFault::Pupil},
        {"a digit in the name", withLine(record, 3, cp("Әлфия2  7нче класс укучысы")), RecordFault::Pupil},
        {"a blank in the name", withLine(record, 3, cp("Әлфия Н  7нче класс укучысы")), RecordFault::Pupil},
        {"one blank before the class", withLine(record, 3, cp("Әлфия 7нче класс укучысы")), RecordFault::Pupil},
        {"class 1", withLine(record, 3, cp("Әлфия  1нче класс укучысы")), RecordFault::Pupil},
        {"class 12", withLine(record, 3, cp("Әлфия  12нче класс укучысы")), RecordFault::Pupil},
        {"class 07", withLine(record, 3, cp("Әлфия  07нче класс укучысы")), RecordFault::Pupil},
        {"class 6 with нче", withLine(record, 3, cp("Әлфия  6нче класс укучысы")), RecordFault::Pupil},
        {"class 7 with нчы", withLine(record, 3, cp("Әлфия  7нчы класс укучысы")), RecordFault::Pupil},
        {"the pupil line in UTF-8", withLine(record, 3, "Әлфия  7нче класс укучысы"), RecordFault::Pupil},
        {"mark 1", withLine(record, 4, cp("Сезнең билгегез: 1")), RecordFault::Mark},
        {"mark 6", withLine(record, 4, cp("Сезнең билгегез: 6")), RecordFault::Mark},
        {"mark 04", withLine(record, 4, cp("Сезнең билгегез: 04")), RecordFault::Mark},
        {"mark without its blank", withLine(record, 4, cp("Сезнең билгегез:4")), RecordFault::Mark},
        {"more errors than questions asked", withLine(record, 5, cp("Сез  11 тапкыр ялгыштыгыз.")), RecordFault::Errors},
        {"-1 errors", withLine(record, 5, cp("Сез -1 тапкыр ялгыштыгыз.")), RecordFault::Errors},
        {"errors 01", withLine(record, 5, cp("Сез  01 тапкыр ялгыштыгыз.")), RecordFault::Errors},
        {"a number too long", withLine(record, 5, cp("Сез  1000000 тапкыр ялгыштыгыз.")), RecordFault::Errors},
        {"101 per cent", withLine(record, 6, cp("Сез  101% эшне дөрес эшләдегез.")), RecordFault::Right},
        {"per cent without its words", withLine(record, 6, cp("Сез  90%")), RecordFault::Right},
    };
    for (const BadRecord& c : cases) {
        EXPECT_EQ(checkRecord(c.bytes, kBanks).fault, c.fault) << c.what;
    }
    // A record of the second bank with more errors than it asks, though fewer than the first asks.
    EXPECT_EQ(checkRecord(recordBytes("Тарих", "Марат", 5, 4, 10), kBanks).fault, RecordFault::Errors);
    // No bank served at all: no title can be right.
    EXPECT_EQ(checkRecord(record, {}).fault, RecordFault::Title);
}

// A pupil's result of another test (a device that kept it while the server was started again with
// another bank) is told apart from bytes the program never writes, so that the teacher hears of it.
TEST(ServeRecordCheck, TellsAResultOfAnotherTestFromBytesTheProgramNeverWrites) {
    // The fault stays Title, and ofAnotherTest is what sets this record apart. The lines after the
    // title are still read, so the pupil and the mark are there to be told: 2 errors of 20 are 90
    // per cent, mark 4.
    const serve::CheckedRecord other = checkRecord(recordBytes("География", "Әлфия", 4, 2, 20), kBanks);
    EXPECT_EQ(other.fault, RecordFault::Title);
    EXPECT_TRUE(other.ofAnotherTest);
    EXPECT_EQ(other.otherTitle, cp("География"));
    EXPECT_EQ(other.pupilName, cp("Әлфия"));
    EXPECT_EQ(other.mark, 4);

    const std::string record = recordBytes("География", "Әлфия", 4, 2, 20);
    // None of these titles is served, so the fault is Title even where the mark or the pupil line
    // is wrong too. The flag needs every other line to be in the program's form and the title
    // itself to be one a bank could have, without control characters and not 51 long.
    const std::vector<std::pair<const char*, std::string>> notResults = {
        {"another title and mark 7", withLine(record, 4, cp("Сезнең билгегез: 7"))},
        {"another title and no pupil line", withLine(record, 3, cp("Әлфия"))},
        {"a title with an escape", withLine(record, 2, cp("Гео\x1b[2Jграфия"))},
        {"a title of 51 characters", withLine(record, 2, std::string(51, 'A'))},
    };
    for (const auto& [what, bytes] : notResults) {
        const serve::CheckedRecord checked = checkRecord(bytes, kBanks);
        EXPECT_EQ(checked.fault, RecordFault::Title) << what;
        EXPECT_FALSE(checked.ofAnotherTest) << what;
        // otherTitle is filled only together with the flag, so text from bytes that are no result
        // is not handed on.
        EXPECT_TRUE(checked.otherTitle.empty()) << what;
    }
    // A record of a served bank must not raise the flag, or the teacher would hear of it as
    // another test's.
    EXPECT_FALSE(checkRecord(good(), kBanks).ofAnotherTest);
}

}  // namespace
}  // namespace teacher::testing
