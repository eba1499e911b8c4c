// The check of a results record that a pupil's page sends to `belemchek-teacher serve`: the six
// lines exactly as the program's grading writes them into rezf.txt, bytes of the Tatar code page, each
// ending in CR LF, and nothing else. Only a record that the program itself could have written is
// appended to the log, so that what desktop programs and pages write stays one readable log.
//
// What is held against the program: the rule of 60 hyphens; the title of a bank being served; the
// pupil line as registration composes it (a name of 4 to 26 characters of codes 65 to 255, class 2
// to 11 with its ordinal ending); the mark 2 to 5; the errors from 0 to the bank's number to ask; the
// right percentage 0 to 100; every number written as Numbertext writes it. The figures themselves are
// the page's own program's: they are not computed again here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace teacher::serve {

// A bank the server hands out: its title as the program keeps it (code page, at most 50
// characters) and how many questions a test asks.
struct BankFacts {
    std::string title;
    std::int16_t numberToAsk = 0;
};

enum class RecordFault {
    None,
    Empty,          // no bytes at all
    TooLong,        // more bytes than any record the program writes
    LineEnds,       // not six lines each ending in CR LF, or a CR or LF inside a line
    Rule,           // line 1 is not 60 hyphens
    Title,          // line 2 is the title of no bank being served
    Pupil,          // line 3 is not a pupil line registration composes
    Mark,           // line 4
    Errors,         // line 5, or more errors than the bank's test asks questions
    Right,          // line 6
};

// What the teacher is shown of a record as it arrives.
struct CheckedRecord {
    RecordFault fault = RecordFault::None;
    // A Title fault of a record whole in every other way, with a title the program could keep (at
    // most 50 characters, none a control character): a pupil's result of another test (the server
    // was started again with another bank while a device still held one).
    bool ofAnotherTest = false;
    std::string otherTitle;  // code page
    std::string pupilName;  // code page
    int classNumber = 0;
    int mark = 0;
    int errors = 0;
    int rightPercentage = 0;
};

// The longest record the program can write: the rule, a 50-character title, the longest pupil line
// and the longest figures, each with CR LF (record_check.cpp adds it up).
inline constexpr std::size_t kLongestRecord = 247;

// The bytes checked against every bank in `banks` (a record may name any of them).
CheckedRecord checkRecord(std::string_view bytes, std::span<const BankFacts> banks);

// The fault in a few English words, for the HTTP answer the page gets.
std::string_view faultText(RecordFault fault);

}  // namespace teacher::serve
