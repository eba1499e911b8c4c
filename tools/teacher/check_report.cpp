// The check command's report.
#include "tools/teacher/check_report.h"

#include <cstdio>

#include "platform/codepage.h"

namespace teacher {

namespace {

using Kind = BankFinding::Kind;
using platform::codepage::ReplacementKind;
using platform::codepage::TextEncoding;

// Turns a finished BankCheck into the text the teacher reads. printBankCheck sets the order: how
// the file is encoded, one line for each finding, and the verdict last, after an empty line. The
// helpers pick a MessageId and fill in its values, while the wording comes from Messages, so the
// order of the values in each list must match the message. Nothing here changes the check or reads
// the bank again. The length below counts bytes of code page text, before the conversion to UTF-8.
constexpr std::size_t kQuotedLength = 60;

std::string number(long long n) { return std::to_string(n); }

std::string atLine(std::string_view name, int line, const Messages& m) {
    return m(MessageId::AtLine, {name, number(line)});
}

// A range of one line is worded as a single line, so callers can pass first and last without
// comparing them.
std::string atLines(std::string_view name, int first, int last, const Messages& m) {
    if (first == last) return atLine(name, first, m);
    return m(MessageId::AtLines, {name, number(first), number(last)});
}

// Characters that show nothing, or steer the terminal, are named by their code instead.
bool invisible(char32_t c) {
    // Covers the control characters, the no-break space (0xA0), the soft hyphen (0xAD), the wide
    // and zero-width spaces, the line separators, the marks that change text direction, and the
    // byte order mark (0xFEFF).
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0xFEFF;
}

std::string codeOf(char32_t c) {
    char code[16];
    // Pads to at least four digits: 0xAD gives U+00AD, while 0x1F600 keeps its five digits.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

std::string shownCharacter(const platform::codepage::Replacement& r) {
    return invisible(r.character) ? codeOf(r.character) : r.original;
}

std::string hexBytes(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char byte[4];
        // The cast through unsigned char matters where char is signed: without it the byte 0xE9
        // would widen to FFFFFFE9 and be cut to "FFF" by the small buffer.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        hex += (hex.empty() ? "" : " ") + std::string(byte);
    }
    return hex;
}

// Names the first line a cut-off record lacks. A record holds two question lines, four answers and
// the correct answer's number, so 1 line present lacks the second question line, 2 to 5 lack an
// answer, and 6 lack the number.
MessageId missingField(long long linesPresent) {
    if (linesPresent == 1) return MessageId::FieldQuestion2;
    if (linesPresent < 6) return MessageId::FieldAnswer;
    return MessageId::FieldCorrect;
}

// How the bank was saved, and what its bytes say about it.
void printEncoding(std::ostream& out, const BankCheck& check, std::string_view name, const Messages& m) {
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
        out << m(MessageId::EncodingAscii, {name}) << '\n';
    } else if (check.encoding == TextEncoding::Utf8WithBom) {
        out << m(MessageId::EncodingUtf8Bom, {name}) << '\n';
    } else if (check.encoding == TextEncoding::Utf8) {
        out << m(MessageId::EncodingUtf8, {name}) << '\n';
    } else if (check.clues.firstNonUtf8Line > 0) {
        // firstNonUtf8Line is 0 when there is no such line. This test comes before the guess at a
        // foreign encoding, so a file with a known first bad line is reported by that line.
        out << m(MessageId::MostlyUtf8, {name, number(check.clues.firstNonUtf8Line)}) << '\n';
    } else if (check.clues.foreign != ForeignEncoding::None) {
        out << m(MessageId::LooksLikeForeign, {name, foreignEncodingName(check.clues.foreign)}) << '\n';
    } else {
        out << m(MessageId::EncodingCodepage, {name}) << '\n';
    }
}

// True when the encoding line already tells the teacher of a problem. printBankCheck relies on it
// to avoid saying that nothing needs fixing right after such a line, so a new warning in
// printEncoding needs a matching test here.
bool encodingIsAProblem(const BankCheck& check) {
    return check.clues.kind != FileKind::Text || check.clues.firstNonUtf8Line > 0 ||
           check.clues.foreign != ForeignEncoding::None;
}

std::string verdictText(const BankCheck& check, std::string_view name, const Messages& m) {
    switch (check.outcome) {
        case BankOutcome::Runs:
            return m(MessageId::VerdictRuns, {name, number(check.verdict.numberToAsk), number(check.verdict.questionTotal)});
        case BankOutcome::Dataerror: return m(MessageId::VerdictDataerror, {name});
        case BankOutcome::FatalStop: return m(MessageId::VerdictStops, {name, check.reason});
        case BankOutcome::Unreadable: return m(MessageId::FileUnreadable, {name, check.reason});
    }
    return {};
}

std::string linesNeverReadText(const BankFinding& f, const BankCheck& check, std::string_view name, const Messages& m) {
    const std::string total = number(check.verdict.questionTotal);
    // A lastLine of 0 marks a stretch without a known end, so only its first line is named.
    if (f.lastLine == 0) return m(MessageId::LinesNeverReadToEnd, {atLine(name, f.line, m), total});
    const std::string at = atLines(name, f.line, f.lastLine, m);
    if (f.count > 0) {
        // Offers the total that would take in the unread questions: with a total of 10 and 3
        // questions left over, the message gets 13.
        return m(MessageId::LinesNeverReadQuestions, {at, total, number(f.count), number(check.verdict.questionTotal + f.count)});
    }
    return m(MessageId::LinesNeverRead, {at, total, number(f.lastLine - f.line + 1)});
}

}  // namespace

std::string quotedText(std::string_view codepageText) {
    const bool isLong = codepageText.size() > kQuotedLength;
    // Cutting before the conversion keeps the cut from splitting a multi-byte UTF-8 character. A
    // text of exactly 60 bytes is shown whole; one of 61 loses its last byte and gains the
    // ellipsis.
    return platform::codepage::toUtf8(codepageText.substr(0, kQuotedLength)) + (isLong ? "…" : "");
}

std::string replacementText(const platform::codepage::Replacement& r, std::string_view fileName, const Messages& m) {
    const std::string at = m(MessageId::AtColumn, {fileName, number(r.line), number(r.column)});
    const std::string result = platform::codepage::toUtf8(r.codepage);
    switch (r.kind) {
        case ReplacementKind::UpperCaseFolded: return m(MessageId::ReplacedCapital, {at, shownCharacter(r), result});
        case ReplacementKind::LookAlike: return m(MessageId::ReplacedLookAlike, {at, shownCharacter(r), result});
        case ReplacementKind::PlainForm: return m(MessageId::ReplacedPlain, {at, shownCharacter(r), result});
        case ReplacementKind::Unknown: return m(MessageId::ReplacedUnknown, {at, shownCharacter(r)});
        // Malformed bytes form no character that could be shown, so they are listed in hex, such
        // as "C3 28".
        case ReplacementKind::Malformed: return m(MessageId::ReplacedMalformed, {at, hexBytes(r.original)});
    }
    return {};
}

// The fields of a finding change meaning with its kind: count, value and lastLine hold different
// things from case to case. Check what a kind stores before reusing its values in another message.
std::string findingText(const BankFinding& f, const BankCheck& check, std::string_view name, const Messages& m) {
    const std::string at = atLine(name, f.line, m);
    switch (f.kind) {
        case Kind::HeaderCutShort:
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
            // With record 5 missing, the message gets 4 and 5. Record 1 has its own wording above,
            // since no record comes before it.
            return m(MessageId::RecordMissing, {at, number(f.count), number(f.record - 1), number(f.record)});
        case Kind::RecordCutShort: {
            const MessageId field = missingField(f.count);
            // Two of the lines present are the question, so count - 1 is the number of the first
            // missing answer: 3 lines present hold answer 1 and lack answer 2.
            const std::string missing = field == MessageId::FieldAnswer ? m(field, {number(f.count - 1)}) : m(field);
            // The range runs from lastLine to line here, the reverse of the other cases.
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
            // The question takes two lines, hence line + 1. For this kind lastLine is not the end
            // of the range but a number of its own in the message.
            return m(MessageId::DuplicateQuestion,
                     {atLines(name, f.line, f.line + 1, m), number(f.record), number(f.value), number(f.lastLine)});
        case Kind::LinesNeverRead: return linesNeverReadText(f, check, name, m);
        case Kind::Replaced: return replacementText(f.replacement, name, m);
    }
    return {};
}

void printBankCheck(std::ostream& out, const BankCheck& check, std::string_view name, const Messages& m) {
    printEncoding(out, check, name, m);
    // What the lines of a document or a picture hold says nothing to the teacher; the verdict does.
    if (check.clues.kind == FileKind::Text) {
        for (const BankFinding& finding : check.findings) out << findingText(finding, check, name, m) << '\n';
    }
    if (check.clues.kind == FileKind::Text && check.findingsLeftOut > 0) out << m(MessageId::ProblemsMore, {number(static_cast<long long>(check.findingsLeftOut))}) << '\n';
    // Findings hidden for a file that is not text cannot lead to this message, because
    // encodingIsAProblem is true for every such kind.
    if (check.findings.empty() && !encodingIsAProblem(check)) out << m(MessageId::NothingToFix) << '\n';
    out << '\n' << verdictText(check, name, m) << '\n';
}

}  // namespace teacher
