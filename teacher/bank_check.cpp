// Reading the bank as the program does, line by line, and noting what each line holds.
#include "teacher/bank_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "bank/layout.h"
#include "bank/reader.h"
#include "platform/text/codepage.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen_messages.h"
#include "platform/text/utf16text.h"
#include "teacher/logtext.h"
#include "teacher/record_rhythm.h"

namespace teacher {

namespace {

using platform::codepage::Replacement;
using platform::codepage::ReplacementKind;
using platform::codepage::TextEncoding;
using Kind = BankFinding::Kind;

constexpr int kHeaderLines = bank::kHeaderLines;
constexpr int kRecordLines = bank::kRecordLines;
constexpr int kCorrectField = 6;  // the record's seventh line
constexpr auto kTextLength = static_cast<std::size_t>(bank::kTextLength);

// Problems about single lines beyond this many are counted, not shown: a bank in a language whose
// letters the code page lacks has one on nearly every letter. What decides the verdict is always kept.
constexpr std::size_t kKeptLineFindings = 200;
// Beyond this many they are not even held while the bank is read (some of those held are dropped
// later, as the consequences of lines that moved).
constexpr std::size_t kHeldLineFindings = 20 * kKeptLineFindings;
// The lines a notice of many places names.
constexpr std::size_t kNoticeLines = 5;

// What decides the verdict, and where the records' rhythm breaks, is shown however many other
// problems there are.
bool alwaysShown(Kind kind) {
    switch (kind) {
        case Kind::HeaderCutShort:
        case Kind::NumberMissing:
        case Kind::NumberOutOfRange:
        case Kind::TotalBelowOne:
        case Kind::ToAskBelowOne:
        case Kind::MoreToAskThanTotal:
        case Kind::QuestionsInFile:
        case Kind::RecordMissing:
        case Kind::RecordCutShort:
        case Kind::LineTooLong:
        case Kind::LinesNeverRead:
        case Kind::ShiftBlankLines:
        case Kind::ShiftEmptyLine:
        case Kind::ShiftExtraLines:
        case Kind::ShiftMissingLines: return true;
        default: return false;
    }
}

// Blanks as a teacher sees them: spaces, tabs and the no-break space (FFh).
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\xFF'; }

bool isBlankLine(std::string_view text) {
    for (const char c : text) {
        if (!isBlank(c)) return false;
    }
    return true;
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    return text;
}

// Whether a number stands at the start of a number line, as Textnumber reads one (platform/numbers.h):
// blanks, an optional sign, then a digit, or a point and a digit.
bool startsWithNumber(std::string_view line) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    if (line.front() == '+' || line.front() == '-') line.remove_prefix(1);
    const auto digit = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    return digit(0) || (!line.empty() && line.front() == '.' && digit(1));
}

// The file operations' messages may take two lines on the screen; in a sentence they take one.
std::string oneLine(std::string message) {
    for (std::size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at)) message.replace(at, 1, ": ");
    return message;
}

int firstLineOf(int record) { return kHeaderLines + kRecordLines * (record - 1) + 1; }

int recordOf(int line) { return line <= kHeaderLines ? 0 : (line - kHeaderLines - 1) / kRecordLines + 1; }

// Codes 1 to 31 and 127 are signs of the code page on the pupil's screen (a tab is a circle); line
// ends never stand inside a line.
bool isControl(char c) { return (c >= 1 && c < 0x20) || c == 0x7F; }

// The column a teacher's editor shows for byte `at` of a line in the code page: the same but for the
// characters that became more than one byte there (the ellipsis as "...").
int editorColumn(const std::vector<Replacement>& replaced, std::size_t at) {
    std::size_t extra = 0;
    for (const Replacement& r : replaced) {
        if (static_cast<std::size_t>(r.column - 1) + extra >= at) break;
        extra += r.codepage.size() - 1;
    }
    return static_cast<int>(at - extra) + 1;
}

// Notices of one kind are told once: a character and what it became, or what a line holds.
std::string noticeKey(const BankFinding& f) {
    std::string key = std::to_string(static_cast<int>(f.kind));
    if (f.kind != Kind::Replaced) return key + '/' + std::to_string(f.line);
    const Replacement& r = f.replacement;
    key += '/' + std::to_string(static_cast<int>(r.kind));
    if (r.kind == ReplacementKind::PlainForm) {
        key += '/' + r.codepage;
        if (r.codepage == " ") key += '/' + std::to_string(static_cast<int>(invisibleKind(r.character)));
    }
    return key;
}

// The findings about a question that mean nothing once its lines have moved: the program reads
// another question's lines in their places.
bool aboutTheRecord(Kind kind) {
    switch (kind) {
        case Kind::QuestionCut:
        case Kind::QuestionEmpty:
        case Kind::AnswerCut:
        case Kind::AnswerEmpty:
        case Kind::CorrectNotNumber:
        case Kind::CorrectOutOfRange:
        case Kind::CorrectTooLarge:
        case Kind::CorrectRounded:
        case Kind::DuplicateQuestion: return true;
        default: return false;
    }
}

// Every line the verdict reads passes here on its way, and is looked at.
class WatchedLines final : public bank::Lines {
public:
    WatchedLines(bank::Reader& reader, BankCheck& check) : reader_(reader), check_(check) {}

    std::string line() override {
        std::string text = reader_.line();
        keep(text);
        look(reader_.linesRead(), text);
        return text;
    }
    void skip(int count) override {
        for (int i = 0; i < count; ++i) line();
    }
    bool atEnd() override { return reader_.atEnd(); }

    void add(BankFinding finding) {
        if (isNotice(finding)) return tally(std::move(finding));
        if (!alwaysShown(finding.kind) && ++lineFindings_ > kHeldLineFindings) return;
        check_.findings.push_back(std::move(finding));
    }
    [[nodiscard]] std::size_t findingsNotHeld() const {
        return lineFindings_ > kHeldLineFindings ? lineFindings_ - kHeldLineFindings : 0;
    }
    [[nodiscard]] bool lineHadNoNumber(int line) const { return noNumber_.contains(line); }

    // Every line read, in the order of the file, for what only the lines together tell.
    void keep(const std::string& text) { fileLines_.push_back(text); }
    [[nodiscard]] const std::vector<std::string>& fileLines() const { return fileLines_; }

private:
    void tally(BankFinding finding) {
        const auto [at, isNew] = noticeIndex_.try_emplace(noticeKey(finding), check_.notices.size());
        if (isNew) check_.notices.push_back({.first = finding});
        NoticeTally& notice = check_.notices[at->second];
        ++notice.count;
        if (notice.lines.empty() || notice.lines.back() != finding.line) {
            if (notice.lines.size() < kNoticeLines) {
                notice.lines.push_back(finding.line);
            } else {
                notice.moreLines = true;
            }
        }
        const auto sameCharacter = [&](const Replacement& r) { return r.original == finding.replacement.original; };
        if (finding.kind == Kind::Replaced && std::none_of(notice.characters.begin(), notice.characters.end(), sameCharacter)) {
            notice.characters.push_back(finding.replacement);
        }
    }

    void look(int n, const std::string& text) {
        for (const auto& replaced : reader_.replacements()) {
            add({.kind = Kind::Replaced, .line = n, .column = replaced.column, .replacement = replaced});
        }
        if (n == 1) {
            lookForControls(n, text, kTextLength);
            return lookAtTitle(text);
        }
        if (n <= kHeaderLines) return lookAtNumberLine(n, text);
        const int record = recordOf(n);
        const int field = (n - kHeaderLines - 1) % kRecordLines;
        if (field < 2) {
            lookForControls(n, text, kTextLength);
            return lookAtQuestionLine(n, field, text);
        }
        if (field < kCorrectField) {
            lookForControls(n, text, kShownAnswerLength);
            return lookAtAnswer(n, field - 1, text);
        }
        lookAtCorrectLine(n, text);
        lookAtQuestion(record);
    }

    // The signs a pupil sees where the teacher's editor showed a blank or nothing, in the part of the
    // line the screen shows.
    void lookForControls(int n, const std::string& text, std::size_t shown) {
        for (std::size_t at = 0; at < std::min(text.size(), shown); ++at) {
            if (!isControl(text[at])) continue;
            add({.kind = Kind::ControlCharacter, .line = n, .column = editorColumn(reader_.replacements(), at),
                 .value = static_cast<unsigned char>(text[at])});
        }
    }

    void lookAtTitle(const std::string& text) {
        if (isBlankLine(text)) add({.kind = Kind::TitleEmpty, .line = 1});
        if (text.size() > kTextLength) cut(Kind::TitleCut, 1, text, kTextLength);
    }

    void lookAtNumberLine(int n, const std::string& text) {
        if (!startsWithNumber(text)) {
            noNumber_.insert(n);
            add({.kind = Kind::NumberMissing, .line = n, .text = text});
            return;
        }
        const auto value = bank::numberOf(text);
        if (!value) return add({.kind = Kind::NumberOutOfRange, .line = n, .text = text});
        if (platform::Textnumber(text) != *value) add({.kind = Kind::NumberRounded, .line = n, .value = *value, .text = text});
    }

    void lookAtQuestionLine(int n, int field, const std::string& text) {
        question_[field] = bank::keptText(text);
        if (text.size() > kTextLength) cut(Kind::QuestionCut, n, text, kTextLength);
    }

    void lookAtAnswer(int n, int answer, const std::string& text) {
        if (isBlankLine(text)) return add({.kind = Kind::AnswerEmpty, .line = n, .value = answer});
        if (text.size() > kShownAnswerLength) {
            add({.kind = Kind::AnswerCut, .line = n, .value = answer, .count = static_cast<long long>(text.size()),
                 .text = text.substr(kShownAnswerLength)});
        }
    }

    void lookAtCorrectLine(int n, const std::string& text) {
        if (!startsWithNumber(text)) return add({.kind = Kind::CorrectNotNumber, .line = n, .text = text});
        const auto value = bank::numberOf(text);
        if (!value) return add({.kind = Kind::CorrectTooLarge, .line = n, .text = text});
        if (*value < 1 || *value > 4) return add({.kind = Kind::CorrectOutOfRange, .line = n, .value = *value, .text = text});
        if (platform::Textnumber(text) != *value) add({.kind = Kind::CorrectRounded, .line = n, .value = *value, .text = text});
    }

    // The question as a pupil sees it: its two lines as far as the screen shows them.
    void lookAtQuestion(int record) {
        const int first = firstLineOf(record);
        if (isBlankLine(question_[0]) && isBlankLine(question_[1])) {
            return add({.kind = Kind::QuestionEmpty, .line = first, .lastLine = first + 1, .record = record});
        }
        const std::string key = withoutTrailingBlanks(question_[0]) + '\n' + withoutTrailingBlanks(question_[1]);
        const auto [earlier, isNew] = questions_.try_emplace(key, record);
        if (!isNew) {
            add({.kind = Kind::DuplicateQuestion, .line = first, .lastLine = firstLineOf(earlier->second), .record = record,
                 .value = earlier->second});
        }
    }

    void cut(Kind kind, int n, const std::string& text, std::size_t kept) {
        add({.kind = kind, .line = n, .count = static_cast<long long>(text.size()), .text = text.substr(kept)});
    }

    bank::Reader& reader_;
    BankCheck& check_;
    std::size_t lineFindings_ = 0;
    std::string question_[2];
    std::map<std::string, int> questions_;  // each question's text: the first record that asks it
    std::set<int> noNumber_;                // header lines without a number
    std::map<std::string, std::size_t> noticeIndex_;  // each kind of notice: its tally in check_.notices
    std::vector<std::string> fileLines_;
};

// What a failed read tells: the end of the file inside the header or a record, a line that is no
// text, or a file that cannot be read any more.
void noteStop(bank::Reader& reader, WatchedLines& lines, BankCheck& check, std::string_view bytes,
              const platform::FileError& error, bool decides) {
    const int read = reader.linesRead();
    bool atEnd = false;
    try {
        atEnd = reader.atEnd();
    } catch (const platform::FileError&) {
    }
    const std::string message = error.what();
    if (decides) {
        check.outcome = BankOutcome::FatalStop;
        // The first line the pupil's screen shows, as the program prints it.
        check.reason = platform::codepage::toUtf8(platform::fatalLines(error.failure()).front());
    }
    if (atEnd && read < kHeaderLines) {
        lines.add({.kind = Kind::HeaderCutShort, .line = read});
    } else if (atEnd) {
        const int record = (read - kHeaderLines - 1) / kRecordLines + 1;
        lines.add({.kind = Kind::RecordCutShort, .line = read, .lastLine = firstLineOf(record), .record = record,
                   .count = read - firstLineOf(record) + 1});
    } else {
        // The reader reads no line longer than the channel allows; the copy read beforehand tells
        // whether that is why it stopped.
        const LogText text(bytes);
        const auto next = static_cast<std::size_t>(read);
        if (next < text.lineCount() && text.raw(next).size() >= platform::FileChannel::kMaxLineLength) {
            lines.add({.kind = Kind::LineTooLong, .line = read + 1});
        } else if (decides) {
            check.outcome = BankOutcome::Unreadable;
            check.reason = oneLine(message);
        }
    }
}

// Walks records as the verdict does, for a bank the verdict refused for its header: the problems of
// the records are worth naming at once. total 0: as many records as the file holds. whole counts the
// records read whole, also when a read stops the walk.
void walkRecords(WatchedLines& lines, int total, int& whole) {
    for (int record = 1; total == 0 || record <= total; ++record) {
        if (lines.atEnd()) {
            if (total != 0) {
                lines.add({.kind = Kind::RecordMissing, .line = firstLineOf(record) - 1, .record = record, .count = total});
            }
            return;
        }
        lines.skip(kRecordLines);
        ++whole;
    }
}

// The lines behind the last record walked, which the program never reads; named only when one of
// them holds something.
void noteLinesNeverRead(bank::Reader& reader, WatchedLines& lines) {
    const int first = reader.linesRead() + 1;
    bool anyText = false;
    bool toTheEnd = true;
    try {
        while (!reader.atEnd()) {
            const std::string text = reader.line();
            lines.keep(text);
            anyText = !isBlankLine(text) || anyText;
        }
    } catch (const platform::FileError&) {
        toTheEnd = false;  // a line too long to read: the rest is not counted
        anyText = true;
    }
    if (!anyText) return;
    const int last = toTheEnd ? reader.linesRead() : 0;
    const int count = last - first + 1;
    lines.add({.kind = Kind::LinesNeverRead, .line = first, .lastLine = last,
               .count = toTheEnd && count % kRecordLines == 0 ? count / kRecordLines : 0});
}

bool asciiOnly(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The findings the verdict's fault adds to those the lines gave.
void noteFault(const bank::Verdict& verdict, WatchedLines& lines) {
    switch (verdict.fault) {
        case bank::Fault::TotalBelowOne:
            if (!lines.lineHadNoNumber(2)) lines.add({.kind = Kind::TotalBelowOne, .line = 2, .value = verdict.questionTotal});
            break;
        case bank::Fault::ToAskBelowOne:
            if (!lines.lineHadNoNumber(3)) lines.add({.kind = Kind::ToAskBelowOne, .line = 3, .value = verdict.numberToAsk});
            break;
        case bank::Fault::MoreToAskThanTotal:
            lines.add({.kind = Kind::MoreToAskThanTotal, .line = 3, .value = verdict.numberToAsk, .count = verdict.questionTotal});
            break;
        case bank::Fault::RecordMissing: {
            const int last = firstLineOf(verdict.missingRecord) - 1;
            lines.add({.kind = Kind::RecordMissing, .line = last, .record = verdict.missingRecord, .count = verdict.questionTotal});
            break;
        }
        default: break;  // numbers out of range: named by their lines
    }
}

// The records of a bank refused for its header; true when they were walked to their end.
bool walkRefusedBank(bank::Reader& reader, WatchedLines& lines, BankCheck& check, std::string_view bytes) {
    const bank::Fault fault = check.verdict.fault;
    const bool totalUnusable = fault == bank::Fault::TotalOutOfRange || fault == bank::Fault::TotalBelowOne;
    const bool toAskUnusable = fault == bank::Fault::ToAskOutOfRange || fault == bank::Fault::ToAskBelowOne ||
                               fault == bank::Fault::MoreToAskThanTotal;
    if (!totalUnusable && !toAskUnusable) return false;
    const int total = totalUnusable ? 0 : check.verdict.questionTotal;
    int whole = 0;
    bool walked = true;
    try {
        walkRecords(lines, total, whole);
    } catch (const platform::FileError& error) {
        noteStop(reader, lines, check, bytes, error, false);
        walked = false;
    }
    if (totalUnusable) lines.add({.kind = Kind::QuestionsInFile, .line = 2, .count = whole});
    return walked && whole == total;
}

Kind kindOf(RhythmBreak::Cause cause) {
    switch (cause) {
        case RhythmBreak::Cause::BlankLines: return Kind::ShiftBlankLines;
        case RhythmBreak::Cause::EmptyLine: return Kind::ShiftEmptyLine;
        case RhythmBreak::Cause::ExtraLines: return Kind::ShiftExtraLines;
        case RhythmBreak::Cause::MissingLines: break;
    }
    return Kind::ShiftMissingLines;
}

// The problems in the order of the file, but where the records' rhythm breaks first: each break
// explains every question after it. What the lines of those questions said about them, read from the
// wrong places, is dropped.
void orderProblems(BankCheck& check, const std::vector<std::string>& lines) {
    const int wholeRecords = (static_cast<int>(lines.size()) - kHeaderLines) / kRecordLines;
    const int records = check.verdict.questionTotal >= 1 ? check.verdict.questionTotal : wholeRecords;
    // Found as the lines pass, and the verdict's own at the end: in the order of the file for the teacher.
    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const BankFinding& a, const BankFinding& b) { return a.line < b.line; });
    const std::vector<RhythmBreak> breaks = rhythmBreaks(lines, records);
    if (breaks.empty()) return;
    std::vector<std::pair<int, int>> moved;  // questions read from other lines than their own
    std::vector<BankFinding> causes;
    for (const RhythmBreak& b : breaks) {
        moved.emplace_back(b.firstRecord != 0 ? b.firstRecord : b.record, std::max(b.record, b.lastShifted));
        causes.push_back({.kind = kindOf(b.cause), .line = b.firstLine, .lastLine = b.lastLine, .record = b.record,
                          .value = b.linesTaken, .count = b.firstRecord, .firstShifted = b.firstShifted,
                          .lastShifted = b.lastShifted});
    }
    const auto explained = [&](const BankFinding& f) {
        if (!aboutTheRecord(f.kind)) return false;
        const int record = recordOf(f.line);
        return std::any_of(moved.begin(), moved.end(), [&](const auto& r) { return record >= r.first && record <= r.second; });
    };
    std::erase_if(check.findings, explained);
    check.findings.insert(check.findings.begin(), causes.begin(), causes.end());
}

// The problems a teacher can read through: the first of those about single lines, and everything that
// is always shown.
void keepTheFirstProblems(BankCheck& check, std::size_t notHeld) {
    std::size_t single = 0;
    std::erase_if(check.findings, [&](const BankFinding& f) { return !alwaysShown(f.kind) && ++single > kKeptLineFindings; });
    check.findingsLeftOut = notHeld + (single > kKeptLineFindings ? single - kKeptLineFindings : 0);
}

}  // namespace

bool isNotice(const BankFinding& f) {
    switch (f.kind) {
        case Kind::NumberRounded: return true;  // the header's: what pupils meet is the number it rounds to
        case Kind::LinesNeverRead: return f.lastLine != 0 && f.count == 0;  // no whole question there
        case Kind::Replaced:
            return f.replacement.kind == ReplacementKind::UpperCaseFolded || f.replacement.kind == ReplacementKind::LookAlike ||
                   f.replacement.kind == ReplacementKind::PlainForm;
        default: return false;
    }
}

Invisible invisibleKind(char32_t c) {
    if (c == U'\t') return Invisible::Tab;
    if (c == 0xA0) return Invisible::NoBreakSpace;
    if (c == 0xAD) return Invisible::SoftHyphen;
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000) return Invisible::WideSpace;
    if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) return Invisible::ZeroWidth;
    if (c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
        return Invisible::DirectionMark;
    }
    if (c == 0x2028 || c == 0x2029) return Invisible::LineSeparator;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x2061 && c <= 0x206F)) return Invisible::Control;
    return Invisible::None;
}

bool pupilsMeetProblems(const BankCheck& check) {
    const EncodingClues& clues = check.clues;
    const bool encodingShowsWrong = clues.kind != FileKind::Text || clues.firstNonUtf8Line > 0 || clues.signNoBankHoldsLine > 0 ||
                                    clues.foreign != ForeignEncoding::None || clues.lostLetters > 0;
    return encodingShowsWrong || !check.findings.empty() || check.findingsLeftOut > 0;
}

BankCheck checkBank(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
    BankCheck check;
    check.asciiOnly = asciiOnly(bytes);
    platform::FileChannel channel(folder);
    try {
        bank::Reader reader(channel, name);
        check.encoding = reader.encoding();
        if (check.encoding == TextEncoding::Codepage) check.clues = encodingClues(bytes);
        // The reader measures a UTF-16 bank's lines in UTF-8, and so must the copy that tells why it stopped.
        std::string utf16AsUtf8;
        if (platform::codepage::isUtf16(check.encoding)) {
            utf16AsUtf8 = platform::codepage::utf16ToUtf8(bytes, check.encoding == TextEncoding::Utf16Be).utf8;
            bytes = utf16AsUtf8;
        }
        WatchedLines lines(reader, check);
        bool walked = false;
        try {
            check.verdict = bank::judge(lines);
            noteFault(check.verdict, lines);
            walked = check.verdict.fault == bank::Fault::None;
            if (!walked) check.outcome = BankOutcome::Dataerror;
        } catch (const platform::FileError& error) {
            noteStop(reader, lines, check, bytes, error, true);
        }
        if (check.outcome == BankOutcome::Dataerror) walked = walkRefusedBank(reader, lines, check, bytes);
        if (walked) noteLinesNeverRead(reader, lines);
        orderProblems(check, lines.fileLines());
        keepTheFirstProblems(check, lines.findingsNotHeld());
        reader.close();
    } catch (const platform::FileError& error) {
        check.outcome = BankOutcome::Unreadable;
        check.reason = oneLine(error.what());
    }
    return check;
}

}  // namespace teacher
