// What the program decides about a question bank when it starts (Checkbank), as a function of the
// bank's lines alone, so that the program and the teachers' checker (belemchek-teacher check) judge
// every bank by the same code. The program ends through its data error when the verdict names a
// fault; the checker reports it.
//
// A bank that ends inside its header or inside a record, or a line too long to be text, is stopped by
// the lines themselves (a platform::FileError of the reader's file channel), never by the verdict.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bank/lines.h"

namespace bank {

enum class Fault {
    None,                // the program runs the bank
    TotalOutOfRange,     // line 2 holds a number that does not fit 16 bits
    ToAskOutOfRange,     // line 3 likewise
    TotalBelowOne,       // no question to draw from
    ToAskBelowOne,       // no question to ask
    MoreToAskThanTotal,  // more to ask than the bank holds
    RecordMissing,       // the file ends where record missingRecord should begin
};

struct Verdict {
    Fault fault = Fault::None;
    std::string title;               // line 1, cut to its first 50 characters
    std::int16_t questionTotal = 0;  // as read from line 2 when it fits 16 bits
    std::int16_t numberToAsk = 0;    // as read from line 3 when it fits 16 bits
    int missingRecord = 0;           // for RecordMissing: the first record that is not there
};

// Reads the header and walks the records as the program does at its start; the lines are left after
// the last record walked, or where the fault was found.
Verdict judge(Lines& lines);

// A title or question line as the program keeps it: its first 50 characters.
std::string keptText(std::string line);

// A header number line read the program's way (leading blanks skipped, the longest number there, 0
// when none) and rounded half to even; nullopt when the value does not fit 16 bits.
std::optional<std::int16_t> numberOf(std::string_view line);

// The correct-answer line of a record: only 1 to 4 can ever be chosen, so a number too large for 16
// bits (a slip of the keyboard, "40000") is one that no answer matches, as any other outside 1 to 4
// is, rather than bad data found half way through a test.
std::int16_t correctAnswerNumber(std::string_view line);

}  // namespace bank
