// The checker's reading of a question bank: the bank read as the program reads it (the program's own
// BankReader on a file channel, and its verdict, quiz/bankverdict.h), with every line looked at as it
// passes, so that each problem is found at its line and the verdict is the program's own.
//
// The account holds no words, only what was found where; check_report.cpp puts it into the teacher's
// language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textencoding.h"
#include "platform/utf8tocodepage.h"
#include "quiz/bankverdict.h"
#include "tools/teacher/encoding_clues.h"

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
    quiz::BankVerdict verdict;
    BankOutcome outcome = BankOutcome::Runs;
    std::string reason;       // FatalStop: the program's message; Unreadable: the system's
    std::vector<BankFinding> findings;  // in the order of the file
    std::size_t findingsLeftOut = 0;    // findings about single lines beyond those kept
};

// Reads the bank `name` in `folder` with the program's reader and verdict. bytes is the whole file as
// read beforehand, for what only the whole file tells (its encoding's clues, the length of a line
// the reader refuses).
BankCheck checkBank(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace teacher
