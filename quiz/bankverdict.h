// What Checkbank decides about a question bank, as a function of the bank's lines alone, so that the
// program and the teacher's checker (belemchek-teacher check) judge every bank by the same code.
// Checkbank ends the program through Dataerror when the verdict names a fault; the checker reports it.
//
// The lines come from a BankLines: the program's BankReader on the file channel, or a reader of the
// checker's own that looks at every line as it passes. A bank that ends inside its header or inside a
// record, or a line too long to be text, is stopped by the lines themselves (the platform's fatal
// stop in the program), never by the verdict.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// A bank's lines in the code page, read one after another from the first.
class BankLines {
public:
    virtual ~BankLines() = default;
    virtual std::string line() = 0;    // the next line
    virtual void skip(int count) = 0;  // lines read and thrown away
    virtual bool atEnd() = 0;          // no byte left to read
};

enum class BankFault {
    None,                // the program runs the bank
    TotalOutOfRange,     // line 2 holds a number that does not fit 16 bits
    ToAskOutOfRange,     // line 3 likewise
    TotalBelowOne,       // no question to draw from
    ToAskBelowOne,       // no question to ask
    MoreToAskThanTotal,  // more to ask than the bank holds
    RecordMissing,       // the file ends where record missingRecord should begin
};

struct BankVerdict {
    BankFault fault = BankFault::None;
    std::string title;               // line 1, cut to its first 50 characters
    std::int16_t questionTotal = 0;  // as read from line 2 when it fits 16 bits
    std::int16_t numberToAsk = 0;    // as read from line 3 when it fits 16 bits
    int missingRecord = 0;           // for RecordMissing: the first record that is not there
};

// Reads the header and walks the records as Checkbank does; the lines are left after the last record
// walked, or where the fault was found.
BankVerdict bankVerdict(BankLines& lines);

// A title or question line as the program keeps it: its first 50 characters.
std::string bankText(std::string line);

// A header number line read the program's way (leading blanks skipped, the longest number there, 0
// when none) and rounded half to even; nullopt when the value does not fit 16 bits.
std::optional<std::int16_t> bankNumber(std::string_view line);

// The correct-answer line of a record: only 1 to 4 can ever be chosen, so a number too large for 16
// bits (a slip of the keyboard, "40000") is one that no answer matches, as any other outside 1 to 4
// is, rather than bad data found half way through a test.
std::int16_t correctAnswerNumber(std::string_view line);

}  // namespace quiz
