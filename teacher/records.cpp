// Reading records from the lines of a log.
#include "teacher/records.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace teacher {

namespace {

// Sorts the lines of a log into whole records and stretches that belong to none. The main loop
// looks at one line at a time: a rule line starts an attempt to read six lines as a record, and a
// line of another kind starts a stretch running up to the next rule. Each step hands back the
// index where the next look begins, and records and problems gather in one ReadLog. The parsing
// functions answer nullopt for a line that does not read as expected, which is what ends a record
// early. Indexes count from 0 inside and become line numbers from 1 when stored.
constexpr std::size_t kRuleLength = 60;
constexpr std::size_t kRecordLines = 6;
constexpr std::string_view kMarkPrefix = "Сезнең билгегез:";
constexpr std::string_view kYou = "Сез";
// The endings carry what follows the digits, the blank here and the percent sign below, so that
// only blanks and digits are left between "Сез" and the ending.
constexpr std::string_view kErrorsEnd = " тапкыр ялгыштыгыз.";
constexpr std::string_view kRightEnd = "% эшне дөрес эшләдегез.";
constexpr std::string_view kPupilEnd = " класс укучысы";
constexpr std::string_view kOrdinalEndings[] = {"нче", "нчы"};
// The same lines as an editor saving in Windows-1251 or KOI8-R leaves them: "?" for ң, ө and ә.
constexpr std::string_view kMarkPrefixLettersLost = "Сезне? билгегез:";
constexpr std::string_view kRightEndLettersLost = "% эшне д?рес эшл?дегез.";

std::string_view trimmedRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::size_t leadingSpaces(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

// The program writes numbers with a blank (or "-") before the digits and none after; nine digits is
// more than a class entry takes.
std::optional<int> wholeNumber(std::string_view digits) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so the limit also rules out
    // overflow.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use and still reports success: "12a" gives
    // 12 with `end` at the "a". Comparing `end` refuses such text.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::size_t trailingDigits(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] >= '0' && s[s.size() - 1 - n] <= '9') ++n;
    return n;
}

// A line of a record saved without the Tatar letters, with the words the program writes put back, so
// that it reads as the program wrote it; its numbers are whole.
std::string withProgramsWords(std::string line) {
    // Only the mark line's beginning and the percentage line's ending need restoring. The fixed
    // words of the pupil and errors lines have no letter that is lost.
    if (line.starts_with(kMarkPrefixLettersLost)) {
        line.replace(0, kMarkPrefixLettersLost.size(), kMarkPrefix);
    }
    // This view is taken after the first replacement, since that one changes the string's length
    // and may move its bytes. Trailing blanks stay in `line`; the trimmed size only tells where
    // the ending starts.
    const std::string_view trimmed = trimmedRight(line);
    if (trimmed.ends_with(kRightEndLettersLost)) {
        line.replace(trimmed.size() - kRightEndLettersLost.size(), kRightEndLettersLost.size(), kRightEnd);
    }
    return line;
}

bool isBlank(std::string_view raw) { return trimmedRight(raw).empty(); }

// "Сез  12 тапкыр ялгыштыгыз." and "Сез  88% эшне дөрес эшләдегез.": the number between.
std::optional<int> numberBetween(std::string_view line, std::string_view prefix, std::string_view suffix) {
    line = trimmedRight(line);
    if (!line.starts_with(prefix) || !line.ends_with(suffix)) return std::nullopt;
    std::string_view middle = line.substr(prefix.size());
    // A beginning and an ending that share bytes would pass both tests above yet leave too little
    // here, and remove_suffix must not take more than the view holds.
    if (middle.size() < suffix.size()) return std::nullopt;
    middle.remove_suffix(suffix.size());
    const std::size_t spaces = leadingSpaces(middle);
    // At least one blank is required, but the count is free: "  12" gives 12, while "12" right
    // after "Сез" is refused.
    if (spaces == 0) return std::nullopt;
    return wholeNumber(middle.substr(spaces));
}

std::optional<int> markOf(std::string_view line) {
    line = trimmedRight(line);
    if (!line.starts_with(kMarkPrefix)) return std::nullopt;
    std::string_view number = line.substr(kMarkPrefix.size());
    number.remove_prefix(leadingSpaces(number));
    // A minus is read rather than refused, so that " -4" in an otherwise readable record becomes a
    // BadValue at this line, not a BadLine.
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);
    const auto value = wholeNumber(number);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

struct Pupil {
    std::string name;
    int classNumber = 0;
};

// "Алсу  7нче класс укучысы": the name, the blank and Numbertext's blank, the class, its ending.
std::optional<Pupil> pupilOf(std::string_view line) {
    // The line is taken apart from its right end, because a name may itself hold blanks or digits.
    // "Алсу  7нче класс укучысы" shrinks to "Алсу  7нче", then "Алсу  7", then "Алсу  " once the 7
    // is read, and trimming leaves "Алсу".
    line = trimmedRight(line);
    if (!line.ends_with(kPupilEnd)) return std::nullopt;
    line.remove_suffix(kPupilEnd.size());
    bool ending = false;
    for (const auto e : kOrdinalEndings) {
        if (line.ends_with(e)) {
            line.remove_suffix(e.size());
            ending = true;
            break;
        }
    }
    if (!ending) return std::nullopt;
    const std::size_t digits = trailingDigits(line);
    const auto classNumber = wholeNumber(line.substr(line.size() - digits));
    if (!classNumber) return std::nullopt;
    line.remove_suffix(digits);
    // Without a blank before the class, name and number cannot be told apart, so "Алсу7нче" is
    // refused.
    if (!line.ends_with(' ')) return std::nullopt;
    const std::string_view name = trimmedRight(line);
    if (name.empty()) return std::nullopt;
    return Pupil{std::string(name), *classNumber};
}

// Holds the text by reference, so the text must outlive the Reader. run moves the log out, which
// makes a Reader good for one run.
class Reader {
public:
    explicit Reader(const LogText& text) : text_(text) {}

    ReadLog run() {
        // Both branches return an index greater than the one they got, which is what makes the
        // loop end.
        std::size_t i = 0;
        while (i < count()) i = isRuleLine(text_.raw(i)) ? fromRule(i) : outsideRecords(i);
        return std::move(log_);
    }

private:
    [[nodiscard]] std::size_t count() const { return text_.lineCount(); }
    [[nodiscard]] bool lettersLost(std::size_t line) const { return lacksTatarLetters(text_.encoding(line)); }

    void countLettersLost(std::size_t rule) {
        const Encoding encoding = text_.encoding(rule);
        for (LettersLost& lost : log_.lettersLost) {
            if (lost.encoding == encoding) {
                ++lost.records;
                return;
            }
        }
        log_.lettersLost.push_back({encoding, 1, rule + 1});
    }

    // Gives count() when no rule follows, so the result serves as an end that is not included.
    std::size_t nextRule(std::size_t after) const {
        std::size_t j = after + 1;
        while (j < count() && !isRuleLine(text_.raw(j))) ++j;
        return j;
    }

    // Line i is a rule: a whole record, or a stretch left out up to the next rule.
    std::size_t fromRule(std::size_t i) {
        log_.hasRule = true;
        Record record;
        record.line = i + 1;
        // Remembers the first implausible number while reading goes on. A later line that does not
        // read at all then decides the outcome, and the record is reported as BadLine or CutShort
        // instead.
        std::optional<std::size_t> badValue;
        std::size_t k = 1;
        for (; k < kRecordLines; ++k) {
            if (i + k >= count()) break;
            // The encoding is asked of the rule, line i, for all lines of the record.
            const std::string line = lettersLost(i) ? withProgramsWords(text_.line(i + k)) : text_.line(i + k);
            const auto expected = static_cast<RecordLine>(k);
            if (!take(expected, line, record)) break;
            if (!badValue && !plausible(expected, record)) badValue = k;
        }
        if (k == kRecordLines && !badValue) {
            if (lettersLost(i)) countLettersLost(i);
            log_.records.push_back(std::move(record));
            return i + kRecordLines;
        }
        // All six lines read, so the next look starts right behind them although one number is
        // wrong.
        if (k == kRecordLines) {
            addProblem(Problem::Kind::BadValue, i, i + kRecordLines, i + *badValue, static_cast<RecordLine>(*badValue));
            return i + kRecordLines;
        }
        const std::size_t end = nextRule(i);
        if (i + k >= end) {
            Problem& p = addProblem(Problem::Kind::CutShort, i, end, i, RecordLine::Rule);
            p.linesPresent = static_cast<int>(end - i);
        } else {
            addProblem(Problem::Kind::BadLine, i, end, i + k, static_cast<RecordLine>(k));
        }
        return end;
    }

    // Lines from i up to the next rule belong to no record; empty ones are told apart.
    std::size_t outsideRecords(std::size_t i) {
        const std::size_t end = nextRule(i);
        while (i < end) {
            const bool blank = isBlank(text_.raw(i));
            // Each run of equal blankness becomes one problem: two empty lines, a word and an
            // empty line give Blank, Stray, Blank.
            std::size_t j = i + 1;
            while (j < end && isBlank(text_.raw(j)) == blank) ++j;
            addProblem(blank ? Problem::Kind::Blank : Problem::Kind::Stray, i, j, i, RecordLine::Rule);
            i = j;
        }
        return end;
    }

    // Lines first to end (not included) from 0; `line` the one at fault.
    Problem& addProblem(Problem::Kind kind, std::size_t first, std::size_t end, std::size_t line, RecordLine expected) {
        Problem p;
        p.kind = kind;
        p.firstLine = first + 1;
        p.lastLine = end;
        p.line = line + 1;
        p.expected = expected;
        p.found = text_.line(line);
        log_.problems.push_back(std::move(p));
        // The reference holds only until the next problem is added, as the vector may then move
        // its elements.
        return log_.problems.back();
    }

    static bool take(RecordLine expected, const std::string& line, Record& record) {
        switch (expected) {
            case RecordLine::Title: record.title = line; return true;
            case RecordLine::Pupil: {
                auto pupil = pupilOf(line);
                if (!pupil) return false;
                record.pupil = std::move(pupil->name);
                record.classNumber = pupil->classNumber;
                return true;
            }
            case RecordLine::Mark: return assign(markOf(line), record.mark);
            case RecordLine::Errors: return assign(numberBetween(line, kYou, kErrorsEnd), record.errors);
            case RecordLine::Right: return assign(numberBetween(line, kYou, kRightEnd), record.rightPercentage);
            case RecordLine::Rule: break;
        }
        return false;
    }

    static bool assign(std::optional<int> value, int& into) {
        if (value) into = *value;
        return value.has_value();
    }

    // The values registration and grading can produce: class 2 to 11, mark 2 to 5, percentage 0 to 100.
    static bool plausible(RecordLine line, const Record& r) {
        // Looks only at the field just read; those of later lines still hold 0, which would fail
        // the test for a mark.
        switch (line) {
            case RecordLine::Pupil: return r.classNumber >= 2 && r.classNumber <= 11;
            case RecordLine::Mark: return r.mark >= 2 && r.mark <= 5;
            case RecordLine::Errors: return r.errors <= 32767;
            case RecordLine::Right: return r.rightPercentage <= 100;
            default: return true;
        }
    }

    const LogText& text_;
    ReadLog log_;
};

}  // namespace

ReadLog readRecords(const LogText& text) { return Reader(text).run(); }

std::string exampleLine(RecordLine line) {
    switch (line) {
        case RecordLine::Rule: return std::string(kRuleLength, '-');
        case RecordLine::Title: return "Арифметика";
        case RecordLine::Pupil: return "Алсу  7нче класс укучысы";
        case RecordLine::Mark: return "Сезнең билгегез: 4";
        case RecordLine::Errors: return "Сез  1 тапкыр ялгыштыгыз.";
        case RecordLine::Right: return "Сез  88% эшне дөрес эшләдегез.";
    }
    return {};
}

}  // namespace teacher
