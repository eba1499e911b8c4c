// Holding a received record against what grading and registration write.
#include "teacher/serve/record_check.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "bank/layout.h"
#include "platform/numbers.h"
#include "platform/text/codepage.h"

namespace teacher::serve {

namespace {

using namespace platform::literals;

constexpr std::size_t kRecordLines = 6;
constexpr std::size_t kRuleLength = 60;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMarkText = "Сезнең билгегез:"_cp;
constexpr std::string_view kYou = "Сез "_cp;
constexpr std::string_view kErrorsText = " тапкыр ялгыштыгыз."_cp;
constexpr std::string_view kRightText = "% эшне дөрес эшләдегез."_cp;
constexpr std::string_view kClassWords = " класс укучысы"_cp;
constexpr std::string_view kBackOrdinal = "нчы"_cp;
constexpr std::string_view kFrontOrdinal = "нче"_cp;

// Registration: a name of 4 to 26 keys, each of code 65 ("A") or more; a class from 2 to 11.
constexpr std::size_t kShortestName = 4;
constexpr std::size_t kLongestName = 26;
constexpr unsigned char kFirstNameCode = 65;
constexpr int kLowestClass = 2;
constexpr int kHighestClass = 11;
constexpr int kLowestMark = 2;
constexpr int kHighestMark = 5;
constexpr int kMostQuestions = 32767;

// Numbertext writes " 7", " 100": a blank and digits, no leading zero.
constexpr std::size_t kLongestNumber = 6;  // " 32767"

constexpr std::size_t kLongestPupilLine = kLongestName + 1 + 3 + kBackOrdinal.size() + kClassWords.size();
static_assert(kLongestRecord == kRuleLength + bank::kTextLength + kLongestPupilLine + kMarkText.size() + 2 +
                                    kYou.size() + kLongestNumber + kErrorsText.size() + kYou.size() + 4 +
                                    kRightText.size() + kRecordLines * kLineEnd.size());

std::string_view ordinalFor(int classNumber) {
    return classNumber == 6 || classNumber == 9 || classNumber == 10 ? kBackOrdinal : kFrontOrdinal;
}

// The number at the start of text as Numbertext writes it, and the text behind it; nullopt when
// text does not begin so (" 007", "7", " -1", a number past kMostQuestions).
std::optional<int> numberAtStart(std::string_view& text) {
    if (!text.starts_with(' ')) return std::nullopt;
    std::size_t digits = 1;
    while (digits < text.size() && digits < kLongestNumber && text[digits] >= '0' && text[digits] <= '9') ++digits;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + digits, value);
    if (error != std::errc{} || end != text.data() + digits || value > kMostQuestions) return std::nullopt;
    if (platform::Numbertext(value) != text.substr(0, digits)) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// before + number + after, the whole line; the number, or nullopt.
std::optional<int> numberBetween(std::string_view line, std::string_view before, std::string_view after) {
    if (!line.starts_with(before)) return std::nullopt;
    line.remove_prefix(before.size());
    const std::optional<int> value = numberAtStart(line);
    if (!value || line != after) return std::nullopt;
    return value;
}

bool isNameCharacter(char c) { return static_cast<unsigned char>(c) >= kFirstNameCode; }

bool takePupil(std::string_view line, CheckedRecord& record) {
    // The name holds no blank, so the first blank ends it; Numbertext's blank follows the one
    // registration puts after the name.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, blank);
    if (name.size() < kShortestName || name.size() > kLongestName) return false;
    if (!std::all_of(name.begin(), name.end(), isNameCharacter)) return false;
    std::string_view rest = line.substr(blank + 1);
    const std::optional<int> classNumber = numberAtStart(rest);
    if (!classNumber || *classNumber < kLowestClass || *classNumber > kHighestClass) return false;
    const std::string_view ordinal = ordinalFor(*classNumber);
    if (!rest.starts_with(ordinal) || rest.substr(ordinal.size()) != kClassWords) return false;
    record.pupilName = name;
    record.classNumber = *classNumber;
    return true;
}

// The six lines without their CR LF; false when the bytes are not six such lines.
bool splitLines(std::string_view bytes, std::array<std::string_view, kRecordLines>& lines) {
    for (std::string_view& line : lines) {
        const std::size_t end = bytes.find(kLineEnd);
        if (end == std::string_view::npos) return false;
        line = bytes.substr(0, end);
        if (line.find_first_of("\r\n") != std::string_view::npos) return false;
        bytes.remove_prefix(end + kLineEnd.size());
    }
    return bytes.empty();
}

CheckedRecord faulty(RecordFault fault) {
    CheckedRecord record;
    record.fault = fault;
    return record;
}

}  // namespace

CheckedRecord checkRecord(std::string_view bytes, std::span<const BankFacts> banks) {
    if (bytes.empty()) return faulty(RecordFault::Empty);
    if (bytes.size() > kLongestRecord) return faulty(RecordFault::TooLong);
    std::array<std::string_view, kRecordLines> lines;
    if (!splitLines(bytes, lines)) return faulty(RecordFault::LineEnds);
    if (lines[0] != std::string(kRuleLength, '-')) return faulty(RecordFault::Rule);

    const auto bank = std::find_if(banks.begin(), banks.end(), [&](const BankFacts& b) { return b.title == lines[1]; });
    if (bank == banks.end()) {
        // A title the program could keep (at most 50 characters, no control character), on a record
        // whole in every other way: checked against a bank of that title that asks any number.
        const bool keepable = lines[1].size() <= bank::kTextLength &&
                              std::none_of(lines[1].begin(), lines[1].end(), [](char c) {
                                  const auto code = static_cast<unsigned char>(c);
                                  return code < 32 || code == 127;
                              });
        if (!keepable) return faulty(RecordFault::Title);
        const std::array<BankFacts, 1> other{BankFacts{std::string(lines[1]), static_cast<std::int16_t>(kMostQuestions)}};
        CheckedRecord record = checkRecord(bytes, other);
        if (record.fault != RecordFault::None) return faulty(RecordFault::Title);
        record.fault = RecordFault::Title;
        record.ofAnotherTest = true;
        record.otherTitle = lines[1];
        return record;
    }

    CheckedRecord record;
    if (!takePupil(lines[2], record)) return faulty(RecordFault::Pupil);

    const std::optional<int> mark = numberBetween(lines[3], kMarkText, "");
    if (!mark || *mark < kLowestMark || *mark > kHighestMark) return faulty(RecordFault::Mark);
    const std::optional<int> errors = numberBetween(lines[4], kYou, kErrorsText);
    // A record may name a title that several banks served have: its errors fit one of them.
    const bool errorsFit = errors && std::any_of(banks.begin(), banks.end(), [&](const BankFacts& b) {
                               return b.title == lines[1] && *errors <= b.numberToAsk;
                           });
    if (!errorsFit) return faulty(RecordFault::Errors);
    const std::optional<int> right = numberBetween(lines[5], kYou, kRightText);
    if (!right || *right > 100) return faulty(RecordFault::Right);

    record.mark = *mark;
    record.errors = *errors;
    record.rightPercentage = *right;
    return record;
}

std::string_view faultText(RecordFault fault) {
    switch (fault) {
        case RecordFault::None: return "a whole record";
        case RecordFault::Empty: return "no record was sent";
        case RecordFault::TooLong: return "longer than any record the program writes";
        case RecordFault::LineEnds: return "not six lines each ending in CR LF";
        case RecordFault::Rule: return "line 1 is not the rule of 60 hyphens";
        case RecordFault::Title: return "line 2 is not the title of the test being served";
        case RecordFault::Pupil: return "line 3 is not a pupil line the program writes";
        case RecordFault::Mark: return "line 4 is not a mark the program writes";
        case RecordFault::Errors: return "line 5 is not an error count the program writes for this test";
        case RecordFault::Right: return "line 6 is not a percentage the program writes";
    }
    return "";
}

}  // namespace teacher::serve
