// The check command's report.
#include "teacher/check_report.h"

#include <cstdio>

#include "bank/layout.h"
#include "platform/text/codepage.h"

namespace teacher {

namespace {

using Kind = BankFinding::Kind;
using platform::codepage::ReplacementKind;
using platform::codepage::TextEncoding;

// Counted in code-page letters, one byte each, not in bytes of the UTF-8 that is printed.
constexpr std::size_t kQuotedLength = 60;
constexpr int kRecordLines = bank::kRecordLines;

std::string number(long long n) { return std::to_string(n); }

std::string atLine(std::string_view name, int line, const Messages& m) {
    return m(MessageId::AtLine, {name, number(line)});
}

std::string atLines(std::string_view name, int first, int last, const Messages& m) {
    // A range of one line is worded as a single place, so callers can pass both ends without
    // comparing them first.
    if (first == last) return atLine(name, first, m);
    return m(MessageId::AtLines, {name, number(first), number(last)});
}

// Characters that show nothing in an editor, or would steer the terminal, are named in words.
MessageId nameOf(Invisible kind) {
    switch (kind) {
        case Invisible::Tab: return MessageId::NameTab;
        case Invisible::NoBreakSpace: return MessageId::NameNoBreakSpace;
        case Invisible::WideSpace: return MessageId::NameWideSpace;
        case Invisible::ZeroWidth: return MessageId::NameZeroWidth;
        case Invisible::DirectionMark: return MessageId::NameDirectionMark;
        case Invisible::SoftHyphen: return MessageId::NameSoftHyphen;
        case Invisible::LineSeparator: return MessageId::NameLineSeparator;
        // Control characters share one general name. None ends there too, so callers ask for a
        // name only after finding that the character is invisible.
        case Invisible::Control:
        case Invisible::None: break;
    }
    return MessageId::NameControl;
}

// A character in words, for one that shows nothing in an editor.
std::string characterName(const platform::codepage::Replacement& r, const Messages& m) {
    return m(nameOf(invisibleKind(r.character)));
}

// The no-break and wide spaces (and a tab, in a bank read as UTF-8) become a blank.
bool becameSpace(const platform::codepage::Replacement& r) {
    // Both conditions count: quotes in plain form are visible, and an invisible character of kind
    // Unknown has no plain form. noticeText needs the distinction because a list of such
    // characters would look blank.
    return r.kind == ReplacementKind::PlainForm && invisibleKind(r.character) != Invisible::None;
}

// The characters of a notice, each once: "« » “ ”" (quotes around quotes would hide them).
std::string characterList(const NoticeTally& notice) {
    std::string list;
    for (const auto& r : notice.characters) list += (list.empty() ? "" : " ") + r.original;
    return list;
}

std::string hexBytes(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char byte[4];
        // The cast through unsigned char keeps a byte above 127 at two digits; a signed char would
        // be extended to FFFFFFC3 instead of C3. Two digits and the closing zero fit into the four
        // places.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        hex += (hex.empty() ? "" : " ") + std::string(byte);
    }
    return hex;
}

// Names the first line lacking in a question that stops early, from the number of its lines that
// are there. The order is two question lines, four answers, the correct answer's number: 1 present
// lacks the second question line, 2 to 5 lack an answer, 6 lack the number.
MessageId missingField(long long linesPresent) {
    if (linesPresent == 1) return MessageId::FieldQuestion2;
    if (linesPresent < 6) return MessageId::FieldAnswer;
    return MessageId::FieldCorrect;
}

// The lines of a notice's places: all of them, or the first and "others".
std::string placesText(const NoticeTally& notice, const Messages& m) {
    std::string list;
    for (const int line : notice.lines) list += (list.empty() ? "" : ", ") + number(line);
    // The tally holds only some of the places when moreLines is set, so the wording must not
    // present the list as complete.
    if (notice.moreLines) return m(MessageId::NoticeAtLinesMore, {list});
    return m(notice.lines.size() == 1 ? MessageId::NoticeAtLine : MessageId::NoticeAtLines, {list});
}

// How the bank was saved, and what its bytes say about it.
void printEncoding(std::ostream& out, const BankCheck& check, std::string_view name, const Messages& m) {
    // Prints exactly one line, by the first case that fits, so the order of the tests matters. The
    // file's kind goes before the encoding, because an encoding says nothing useful about a
    // document or a picture.
    if (check.clues.kind == FileKind::Document) {
        out << m(MessageId::LooksLikeDocument, {name}) << '\n';
        return;
    }
    if (check.clues.kind == FileKind::Binary) {
        out << m(MessageId::NotText, {name}) << '\n';
        return;
    }
    if (check.clues.kind == FileKind::Utf16Like) {
        out << m(MessageId::LooksLikeUtf16, {name}) << '\n';
        return;
    }
    // Before the test for ASCII: a UTF-16 file's zero bytes are ASCII too.
    if (check.encoding == TextEncoding::Utf16Le) {
        out << m(MessageId::EncodingUtf16Le, {name}) << '\n';
    } else if (check.encoding == TextEncoding::Utf16Be) {
        out << m(MessageId::EncodingUtf16Be, {name}) << '\n';
    } else if (check.asciiOnly) {
        // Before the UTF-8 cases, since plain ASCII is valid UTF-8 as well and would otherwise be
        // reported as that.
        out << m(MessageId::EncodingAscii, {name}) << '\n';
    } else if (check.encoding == TextEncoding::Utf8WithBom) {
        out << m(MessageId::EncodingUtf8Bom, {name}) << '\n';
    } else if (check.encoding == TextEncoding::Utf8) {
        out << m(MessageId::EncodingUtf8, {name}) << '\n';
    } else if (check.clues.firstNonUtf8Line > 0) {
        // From here on none of the Unicode encodings above was recognised, and the clues tell
        // whether the bytes hint at something other than the program's code page. A line number of
        // 0 means that the clue was not found.
        out << m(MessageId::MostlyUtf8, {name, number(check.clues.firstNonUtf8Line)}) << '\n';
    } else if (check.clues.signNoBankHoldsLine > 0) {
        out << m(MessageId::Utf8WithSignNoBankHolds, {name, check.clues.signNoBankHolds, number(check.clues.signNoBankHoldsLine)}) << '\n';
    } else if (check.clues.foreign != ForeignEncoding::None) {
        out << m(MessageId::LooksLikeForeign, {name, foreignEncodingName(check.clues.foreign)}) << '\n';
    } else {
        // Without any clue against it, the bank is taken to be in the code page.
        out << m(MessageId::EncodingCodepage, {name}) << '\n';
    }
}

// Letters an editor lost when it saved the bank in an encoding without them.
void printLostLetters(std::ostream& out, const BankCheck& check, std::string_view name, const Messages& m) {
    // The count of lost letters is reported for text only; in other kinds of file such a number
    // would mean nothing to the teacher.
    if (check.clues.kind != FileKind::Text || check.clues.lostLetters == 0) return;
    out << m(MessageId::LettersLost, {name, foreignEncodingName(check.clues.foreign), number(check.clues.lostLetters),
                                      number(check.clues.firstLostLetterLine)})
        << '\n';
}

std::string verdictText(const BankCheck& check, std::string_view name, const Messages& m) {
    switch (check.outcome) {
        case BankOutcome::Runs:
            // Asks pupilsMeetProblems, as the check command does for its exit status, so that the
            // words and the status agree.
            return m(pupilsMeetProblems(check) ? MessageId::VerdictRunsWithProblems : MessageId::VerdictRuns,
                     {name, number(check.verdict.numberToAsk), number(check.verdict.questionTotal)});
        case BankOutcome::Dataerror: return m(MessageId::VerdictDataerror, {name});
        case BankOutcome::FatalStop: return m(MessageId::VerdictStops, {name, check.reason});
        // The check command reports an unreadable bank itself and returns before it prints a
        // report. The case keeps the text complete for other callers.
        case BankOutcome::Unreadable: return m(MessageId::FileUnreadable, {name, check.reason});
    }
    return {};
}

std::string linesNeverReadText(const BankFinding& f, const BankCheck& check, std::string_view name, const Messages& m) {
    const std::string total = number(check.verdict.questionTotal);
    // A last line of 0 stands for "to the end of the file", so there is no range to name and no
    // number of lines to work out.
    if (f.lastLine == 0) return m(MessageId::LinesNeverReadToEnd, {atLine(name, f.line, m), total});
    const std::string at = atLines(name, f.line, f.lastLine, m);
    if (f.count > 0) {
        // f.count is the number of questions beyond the stated total. With a total of 20 and 3
        // more, the message gets 20, 3 and the 23 that the first line would have to say to include
        // them.
        return m(MessageId::LinesNeverReadQuestions, {at, total, number(f.count), number(check.verdict.questionTotal + f.count)});
    }
    return m(MessageId::LinesNeverRead, {at, total, number(f.lastLine - f.line + 1)});
}

// What lines that moved do to the questions after them.
std::string shiftedText(const BankFinding& f, const Messages& m) {
    // Question numbers start at 1, so 0 is free to say that no later question is displaced.
    if (f.firstShifted == 0) return m(MessageId::ShiftedBack);
    if (f.firstShifted == f.lastShifted) return m(MessageId::ShiftedQuestion, {number(f.firstShifted)});
    return m(MessageId::ShiftedQuestions, {number(f.firstShifted), number(f.lastShifted)});
}

// A question, or questions in a row, of more or fewer lines than seven each.
std::string wrongLengthText(const BankFinding& f, std::string_view name, const Messages& m) {
    // Both kinds carry the same fields and differ only in the message chosen. f.count decides how
    // f.record is read: with 0 it is the one question concerned, otherwise f.count is the first
    // question of a row and f.record the last.
    const bool missing = f.kind == Kind::ShiftMissingLines;
    const std::string at = atLines(name, f.line, f.lastLine, m);
    if (f.count == 0) {
        return m(missing ? MessageId::ShiftMissingLines : MessageId::ShiftExtraLines,
                 {at, number(f.record), number(f.value), shiftedText(f, m)});
    }
    // The lines the whole row should have, both ends counted: for questions 4 to 6 that is 7 * (6
    // - 4 + 1) = 21.
    const std::string expected = number(kRecordLines * (f.record - f.count + 1));
    return m(missing ? MessageId::ShiftMissingLinesIn : MessageId::ShiftExtraLinesIn,
             {at, number(f.count), number(f.record), number(f.value), expected, shiftedText(f, m)});
}

std::string controlText(const BankFinding& f, std::string_view name, const Messages& m) {
    const std::string at = m(MessageId::AtColumn, {name, number(f.line), number(f.column)});
    // f.value holds the byte itself. It is converted as one code-page letter, to show the teacher
    // the sign that stands at that code.
    const std::string sign = platform::codepage::toUtf8(std::string(1, static_cast<char>(f.value)));
    return m(f.value == '\t' ? MessageId::TabShown : MessageId::ControlShown, {at, sign});
}

// Notices of one kind in one line: the place itself when there is one, else what changes, how often and where.
std::string noticeText(const NoticeTally& notice, const BankCheck& check, std::string_view name, const Messages& m) {
    const BankFinding& first = notice.first;
    // A single notice keeps its exact column through findingText. Kinds other than Replaced also
    // show only their first finding, since they carry no replacement to summarise.
    if (notice.count == 1 || first.kind != Kind::Replaced) return findingText(first, check, name, m);
    // The first replacement speaks for the whole tally: its kind picks the message, and for a
    // plain form its result is given as the result of every character listed. A tally must
    // therefore not mix kinds or results.
    const platform::codepage::Replacement& r = first.replacement;
    const std::string count = number(notice.count);
    const std::string places = placesText(notice, m);
    // Has to come before the switch, where these characters would fall under PlainForm and be
    // listed as themselves, with nothing to see. Here they are named in words.
    if (becameSpace(r)) return m(MessageId::NoticeSpace, {name, characterName(r, m), count, places});
    switch (r.kind) {
        case ReplacementKind::UpperCaseFolded: return m(MessageId::NoticeCapitals, {name, characterList(notice), count, places});
        case ReplacementKind::LookAlike: return m(MessageId::NoticeLookAlike, {name, characterList(notice), count, places});
        case ReplacementKind::PlainForm:
            return m(MessageId::NoticePlain, {name, characterList(notice), platform::codepage::toUtf8(r.codepage), count, places});
        // Unknown and Malformed have no summary of their own and fall back to the text of the
        // first finding.
        default: break;
    }
    return findingText(first, check, name, m);
}

}  // namespace

std::string quotedText(std::string_view codepageText) {
    // Exactly 60 letters are quoted whole; from 61 on, the first 60 are followed by the ellipsis.
    // The cut is made before the conversion to UTF-8, so it cannot fall inside a letter.
    const bool isLong = codepageText.size() > kQuotedLength;
    return platform::codepage::toUtf8(codepageText.substr(0, kQuotedLength)) + (isLong ? "…" : "");
}

std::string replacementText(const platform::codepage::Replacement& r, std::string_view fileName, const Messages& m) {
    const std::string at = m(MessageId::AtColumn, {fileName, number(r.line), number(r.column)});
    const std::string result = platform::codepage::toUtf8(r.codepage);
    // Decides between showing the character and naming it. Printed as it is, an invisible one
    // would leave a gap in the message or act on the terminal.
    const bool invisible = invisibleKind(r.character) != Invisible::None;
    switch (r.kind) {
        case ReplacementKind::UpperCaseFolded: return m(MessageId::ReplacedCapital, {at, r.original, result});
        case ReplacementKind::LookAlike: return m(MessageId::ReplacedLookAlike, {at, r.original, result});
        case ReplacementKind::PlainForm:
            if (invisible) return m(MessageId::ReplacedSpace, {at, characterName(r, m)});
            return m(MessageId::ReplacedPlain, {at, r.original, result});
        case ReplacementKind::Unknown:
            if (invisible) return m(MessageId::ReplacedInvisible, {at, characterName(r, m)});
            return m(MessageId::ReplacedUnknown, {at, r.original});
        // The original bytes form no valid character and cannot be printed as text, so they are
        // given as hex digits such as "C3 28".
        case ReplacementKind::Malformed: return m(MessageId::ReplacedMalformed, {at, hexBytes(r.original)});
    }
    return {};
}

// Turns one finding into one message. The fields line, lastLine, count, value and text change
// their meaning with the kind, so each case must match what the check stores for that kind. The
// place is prepared for the first line only; cases about a range build their own.
std::string findingText(const BankFinding& f, const BankCheck& check, std::string_view name, const Messages& m) {
    const std::string at = atLine(name, f.line, m);
    switch (f.kind) {
        case Kind::HeaderCutShort:
            // No line was read at all, so there is no line number to give.
            if (f.line == 0) return m(MessageId::FileEmpty, {name});
            return m(MessageId::HeaderCutShort, {name, number(f.line)});
        case Kind::TitleEmpty: return m(MessageId::TitleEmpty, {at});
        case Kind::TitleCut: return m(MessageId::TitleCut, {at, number(f.count), quotedText(f.text)});
        case Kind::NumberMissing:
            return m(MessageId::NumberMissing, {at, m(f.line == 2 ? MessageId::LineTotal : MessageId::LineToAsk), quotedText(f.text)});
        case Kind::NumberRounded:
        case Kind::CorrectRounded: return m(MessageId::NumberRounded, {at, quotedText(f.text), number(f.value)});
        case Kind::NumberOutOfRange: return m(MessageId::NumberOutOfRange, {at, quotedText(f.text)});
        case Kind::TotalBelowOne: return m(MessageId::TotalBelowOne, {at, number(f.value)});
        case Kind::ToAskBelowOne: return m(MessageId::ToAskBelowOne, {at, number(f.value)});
        case Kind::MoreToAskThanTotal: return m(MessageId::MoreToAskThanTotal, {at, number(f.value), number(f.count)});
        case Kind::QuestionsInFile:
            if (f.count == 0) return m(MessageId::NoQuestionsInFile, {at});
            return m(MessageId::QuestionsInFile, {at, number(f.count)});
        case Kind::RecordMissing:
            if (f.record == 1) return m(MessageId::NoRecordAtAll, {at, number(f.count)});
            // f.record is the first question that is lacking, so the bank holds one fewer. For the
            // first question that would be 0, which has its own message above.
            return m(MessageId::RecordMissing, {at, number(f.count), number(f.record - 1), number(f.record)});
        case Kind::RecordCutShort: {
            const MessageId field = missingField(f.count);
            // Two question lines come before the answers, so with 4 lines present answers 1 and 2
            // are there and the missing one is 4 - 1 = 3. The other fields need no number.
            const std::string missing = field == MessageId::FieldAnswer ? m(field, {number(f.count - 1)}) : m(field);
            // The ends are the other way round for this kind: f.lastLine is where the question
            // starts and f.line where it breaks off. Passing them in the usual order would give a
            // range running backwards.
            return m(MessageId::QuestionCutShort, {atLines(name, f.lastLine, f.line, m), number(f.record), number(f.count), missing});
        }
        case Kind::LineTooLong: return m(MessageId::LineTooLong, {at});
        case Kind::QuestionCut: return m(MessageId::QuestionCut, {at, number(f.count), quotedText(f.text)});
        case Kind::QuestionEmpty: return m(MessageId::QuestionEmpty, {atLines(name, f.line, f.lastLine, m), number(f.record)});
        case Kind::AnswerCut: return m(MessageId::AnswerCut, {at, number(f.value), number(f.count), quotedText(f.text)});
        case Kind::AnswerEmpty: return m(MessageId::AnswerEmpty, {at, number(f.value)});
        case Kind::CorrectNotNumber: return m(MessageId::CorrectNotNumber, {at, quotedText(f.text)});
        case Kind::CorrectOutOfRange: return m(MessageId::CorrectOutOfRange, {at, number(f.value)});
        case Kind::CorrectTooLarge: return m(MessageId::CorrectTooLarge, {at, quotedText(f.text)});
        case Kind::DuplicateQuestion:
            // The place is always the two question lines, f.line and the next. f.lastLine is no
            // end of a range here; it goes into the message as a number of its own, beside
            // f.value.
            return m(MessageId::DuplicateQuestion,
                     {atLines(name, f.line, f.line + 1, m), number(f.record), number(f.value), number(f.lastLine)});
        case Kind::LinesNeverRead: return linesNeverReadText(f, check, name, m);
        case Kind::Replaced: return replacementText(f.replacement, name, m);
        case Kind::ControlCharacter: return controlText(f, name, m);
        case Kind::ShiftBlankLines:
            // A single blank line has its own message; for several the range is named instead.
            if (f.line == f.lastLine) return m(MessageId::ShiftBlankLine, {at, shiftedText(f, m)});
            return m(MessageId::ShiftBlankLines, {atLines(name, f.line, f.lastLine, m), shiftedText(f, m)});
        case Kind::ShiftEmptyLine: return m(MessageId::ShiftEmptyLine, {at, number(f.record), number(f.value), shiftedText(f, m)});
        case Kind::ShiftExtraLines:
        case Kind::ShiftMissingLines: return wrongLengthText(f, name, m);
    }
    return {};
}

// The problems first, in the order of the file, then the notices, each kind once, then the verdict.
void printBankCheck(std::ostream& out, const BankCheck& check, std::string_view name, const Messages& m) {
    printEncoding(out, check, name, m);
    printLostLetters(out, check, name, m);
    // What the lines of a document or a picture hold says nothing to the teacher; the verdict does.
    const bool text = check.clues.kind == FileKind::Text;
    if (text) {
        for (const BankFinding& finding : check.findings) out << findingText(finding, check, name, m) << '\n';
        // The list of findings may have been cut short; the number left out is given so that the
        // teacher doesn't take it for complete.
        if (check.findingsLeftOut > 0) out << m(MessageId::ProblemsMore, {number(static_cast<long long>(check.findingsLeftOut))}) << '\n';
    }
    // The same question that verdictText asks, so this line cannot appear above a verdict that
    // speaks of problems.
    if (!pupilsMeetProblems(check)) out << m(MessageId::NothingToFix) << '\n';
    // The heading is printed only when notices follow it, and, like the findings, they are left
    // out for a file that is not text.
    if (text && !check.notices.empty()) {
        out << '\n' << m(MessageId::NoticesHeading) << '\n';
        for (const NoticeTally& notice : check.notices) out << noticeText(notice, check, name, m) << '\n';
    }
    // Printed for every kind of file, so that the report always ends with what the program does
    // with the bank.
    out << '\n' << verdictText(check, name, m) << '\n';
}

}  // namespace teacher
