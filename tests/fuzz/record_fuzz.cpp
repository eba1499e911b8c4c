// Fuzzing the check of a record that a pupil's page sends to belemchek-teacher serve. The input is
// the request's body, bytes as they come. Whatever they are, the check answers, and:
// - a record it takes is at most kLongestRecord bytes, and is exactly the six lines that grading
//   writes for the pupil, class and figures it read from it (rule, a served title, the pupil line
//   with its ordinal ending, the mark, the errors, the right percentage, each ending in CR LF), so
//   nothing it lets into rezf.txt is other than a record of the program;
// - its figures are in the program's ranges: name 4 to 26 characters of codes 65 and up, class 2
//   to 11, mark 2 to 5, errors up to the bank's number to ask, percentage 0 to 100.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"
#include "platform/text/codepage.h"
#include "teacher/serve/record_check.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace platform::literals;
using teacher::serve::BankFacts;
using teacher::serve::CheckedRecord;

constexpr std::string_view kSampleTitle = "Информатика: компьютер белән танышу"_cp;
constexpr std::string_view kBackOrdinal = "нчы"_cp;
constexpr std::string_view kFrontOrdinal = "нче"_cp;
constexpr std::string_view kClassWords = " класс укучысы"_cp;
constexpr std::string_view kMarkText = "Сезнең билгегез:"_cp;
constexpr std::string_view kYou = "Сез "_cp;
constexpr std::string_view kErrorsText = " тапкыр ялгыштыгыз."_cp;
constexpr std::string_view kRightText = "% эшне дөрес эшләдегез."_cp;

// A bank of the sample's title, and one with an empty title asking the most questions.
const std::vector<BankFacts>& banks() {
    static const std::vector<BankFacts> served = {{std::string(kSampleTitle), 10}, {std::string(), 32767}};
    return served;
}

FUZZ_UNGUIDED std::string composed(const CheckedRecord& r, std::string_view title) {
    const bool back = r.classNumber == 6 || r.classNumber == 9 || r.classNumber == 10;
    std::string record = std::string(60, '-') + "\r\n" + std::string(title) + "\r\n";
    record += r.pupilName + " " + platform::Numbertext(r.classNumber) + std::string(back ? kBackOrdinal : kFrontOrdinal) +
              std::string(kClassWords) + "\r\n";
    record += std::string(kMarkText) + platform::Numbertext(r.mark) + "\r\n";
    record += std::string(kYou) + platform::Numbertext(r.errors) + std::string(kErrorsText) + "\r\n";
    record += std::string(kYou) + platform::Numbertext(r.rightPercentage) + std::string(kRightText) + "\r\n";
    return record;
}

FUZZ_UNGUIDED void checkTaken(std::string_view bytes, const CheckedRecord& r) {
    FUZZ_EXPECT(bytes.size() <= teacher::serve::kLongestRecord, "a record longer than the program writes was taken");
    const std::size_t titleStart = bytes.find("\r\n") + 2;
    const std::string_view title = bytes.substr(titleStart, bytes.find("\r\n", titleStart) - titleStart);
    const auto bank = std::find_if(banks().begin(), banks().end(), [&](const BankFacts& b) { return b.title == title; });
    FUZZ_EXPECT(bank != banks().end(), "a record of a title not served was taken");
    FUZZ_EXPECT(r.pupilName.size() >= 4 && r.pupilName.size() <= 26, "a name of " + std::to_string(r.pupilName.size()));
    FUZZ_EXPECT(std::all_of(r.pupilName.begin(), r.pupilName.end(), [](char c) { return static_cast<unsigned char>(c) >= 65; }),
                "a name with a character registration does not take");
    FUZZ_EXPECT(r.classNumber >= 2 && r.classNumber <= 11, "class " + std::to_string(r.classNumber));
    FUZZ_EXPECT(r.mark >= 2 && r.mark <= 5, "mark " + std::to_string(r.mark));
    FUZZ_EXPECT(r.errors >= 0 && r.errors <= bank->numberToAsk, "errors " + std::to_string(r.errors));
    FUZZ_EXPECT(r.rightPercentage >= 0 && r.rightPercentage <= 100, "percentage " + std::to_string(r.rightPercentage));
    FUZZ_EXPECT(composed(r, title) == bytes, "the record taken is not the one grading writes for its figures");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CheckedRecord checked = teacher::serve::checkRecord(bytes, banks());
    if (checked.fault == teacher::serve::RecordFault::None) checkTaken(bytes, checked);
    FUZZ_EXPECT(!teacher::serve::faultText(checked.fault).empty(), "a fault without words");
    return 0;
}
