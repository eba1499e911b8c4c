// The checker's reading of a question bank: the bank read as the program reads it (the bank's own
// reader on a file channel, bank/reader.h, and its verdict, bank/verdict.h), with every line looked at
// as it passes, so that each problem is found at its line and the verdict is the program's own.
//
// The account holds no words, only what was found where; check_report.cpp puts it into the teacher's
// language. Each finding is a problem a pupil will meet (or one that decides the verdict), or a notice
// of something the program changes that no pupil is hindered by; notices are tallied by kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bank/verdict.h"
#include "platform/text/textencoding.h"
#include "platform/text/utf8tocodepage.h"
#include "teacher/encoding_clues.h"

namespace teacher {

// How many characters the question screen shows of an answer (quiz/questionrun.cpp); the rest of the
// line is kept but never seen.
inline constexpr std::size_t kShownAnswerLength = 40;

struct BankFinding {
    enum class Kind {
        // the header
        HeaderCutShort,      // the file ends after line `line` (0 to 2) of the three header lines
        TitleEmpty,
        TitleCut,            // count characters; text: the part dropped
        NumberMissing,       // line 2 or 3 (or a record's last line: see CorrectNotNumber) has no number at its start
        NumberRounded,       // text: the line; value: what it rounds to
        NumberOutOfRange,    // text: the line
        TotalBelowOne,       // value: the question total
        ToAskBelowOne,       // value: the number to ask
        MoreToAskThanTotal,  // value: to ask; count: the total
        QuestionsInFile,     // the header's total is unusable; count: the whole records the file holds
        // the records
        RecordMissing,       // record `record` is not there: the file ends after line `line`; count: the total
        RecordCutShort,      // record `record`, from line `lastLine`, ends after `count` of its 7 lines at line `line`
        LineTooLong,         // line `line` is longer than a line the program reads
        QuestionCut,         // count characters; text: the part dropped
        QuestionEmpty,       // lines `line` to `lastLine`
        AnswerCut,           // answer `value`; count characters; text: the part not shown
        AnswerEmpty,         // answer `value`
        CorrectNotNumber,    // text: the line
        CorrectOutOfRange,   // value: the number read
        CorrectTooLarge,     // text: the line, which reads as 0
        CorrectRounded,      // text: the line; value: what it rounds to
        DuplicateQuestion,   // record `record` asks what record `value` asks, at line `lastLine`
        LinesNeverRead,      // lines `line` to `lastLine` (lastLine 0: to the end, not counted); count: whole records there
        Replaced,            // line, column; replacement
        ControlCharacter,    // line, column; value: the code, which the screen shows as a sign
        // where the seven lines of the records lose their rhythm (record_rhythm.h); record: the first
        // question it moves; firstShifted to lastShifted: the questions read from the wrong lines
        // because of it (0: none, the lines after it are back in their places)
        ShiftBlankLines,     // lines `line` to `lastLine` are empty, between two questions
        ShiftEmptyLine,      // line `line` is empty, inside question `record`, which takes `value` lines
        ShiftExtraLines,     // question `record` takes lines `line` to `lastLine`: `value` lines, more than 7
        ShiftMissingLines,   // question `record` takes lines `line` to `lastLine`: `value` lines, fewer than 7
                             // (both: count > 0 when questions `count` to `record` take those lines, the line
                             // too many or missing in any of them)
    };
    Kind kind;
    int line = 0;
    int lastLine = 0;
    int column = 0;
    int record = 0;
    long long value = 0;
    long long count = 0;
    std::string text{};  // in the code page
    platform::codepage::Replacement replacement{};
    int firstShifted = 0;
    int lastShifted = 0;
};

// Whether a finding only notes a change no pupil is hindered by (a typographic quote read as a plain
// one, a capital Ө shown as ө, a no-break space read as a space, a fraction in a header number), rather
// than a problem a pupil will meet or one that decides the verdict.
bool isNotice(const BankFinding& finding);

// The characters a teacher cannot see in an editor, to be named in words rather than shown.
enum class Invisible { None, Tab, NoBreakSpace, WideSpace, ZeroWidth, DirectionMark, SoftHyphen, LineSeparator, Control };
Invisible invisibleKind(char32_t c);

// Notices of one kind: how many, where first, and which characters (a replacement's first of each).
struct NoticeTally {
    BankFinding first;
    long long count = 0;
    std::vector<int> lines{};  // the first few lines, each once
    bool moreLines = false;    // places on lines beyond those
    std::vector<platform::codepage::Replacement> characters{};
};

enum class BankOutcome {
    Runs,        // Checkbank passes: the program runs the bank
    Dataerror,   // Checkbank ends the program through Dataerror
    FatalStop,   // the file operations stop the program (the bank ends inside its header or a record,
                 // or holds a line too long to be text)
    Unreadable,  // the file could not be read at all (reason says why)
};

struct BankCheck {
    platform::codepage::TextEncoding encoding = platform::codepage::TextEncoding::Codepage;
    bool asciiOnly = false;   // no byte beyond ASCII: the same in the code page and in UTF-8
    EncodingClues clues;      // for a file read in the code page
    bank::Verdict verdict;
    BankOutcome outcome = BankOutcome::Runs;
    std::string reason;       // FatalStop: the program's message; Unreadable: the system's
    std::vector<BankFinding> findings;  // problems: where the rhythm breaks first, then in the order of the file
    std::size_t findingsLeftOut = 0;    // problems about single lines beyond those kept
    std::vector<NoticeTally> notices;   // in the order of each kind's first place
};

// Whether the program, when it runs the bank, shows pupils something other than what the teacher
// wrote: a problem found in a line, or the file's encoding.
bool pupilsMeetProblems(const BankCheck& check);

// Reads the bank `name` in `folder` with the program's reader and verdict. bytes is the whole file as
// read beforehand, for what only the whole file tells (its encoding's clues, the length of a line
// the reader refuses).
BankCheck checkBank(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace teacher
