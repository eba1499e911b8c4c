// The records of a results log, read from its lines, and every line that is not part of a whole
// record, kept with its line number so that nothing is left out unsaid.
//
// A record is six lines (the program's grading writes them): a rule of 60 hyphens, the test title,
// the pupil line ("Алсу  7нче класс укучысы"), "Сезнең билгегез: 4", "Сез  1 тапкыр ялгыштыгыз.",
// "Сез  88% эшне дөрес эшләдегез.". Each record is read in its own encoding (logtext.h); in one saved
// as Windows-1251 or KOI8-R the lines read with "?" for the Tatar letters ("Сезне? билгегез: 4").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "teacher/logtext.h"

namespace teacher {

struct Record {
    std::string title;
    std::string pupil;
    int classNumber = 0;
    int mark = 0;
    int errors = 0;
    int rightPercentage = 0;
    std::size_t line = 0;  // the record's first line (its rule), from 1

    bool operator==(const Record&) const = default;
};

// The lines of a record, in order.
enum class RecordLine { Rule, Title, Pupil, Mark, Errors, Right };

// A stretch of lines (firstLine to lastLine, from 1) that is not part of a whole record.
struct Problem {
    enum class Kind {
        CutShort,  // a record that ends early: linesPresent of its six lines, then another rule or the end
        BadLine,   // the record's line `line` does not read as the `expected` line
        BadValue,  // the record reads right but line `line` holds a number the program never writes
        Stray,     // lines outside every record
        Blank,     // empty lines outside every record
    };
    Kind kind = Kind::Stray;
    std::size_t firstLine = 0;
    std::size_t lastLine = 0;
    std::size_t line = 0;     // the line at fault; firstLine for CutShort, Stray and Blank
    RecordLine expected = RecordLine::Rule;
    std::string found;        // that line's text, whole
    int linesPresent = 0;

    bool operator==(const Problem&) const = default;
};

// Whole records that were saved in an encoding without the Tatar letters (Windows-1251, KOI8-R):
// their figures are whole, but their titles and names hold "?" where those letters were.
struct LettersLost {
    Encoding encoding = Encoding::Windows1251;
    std::size_t records = 0;
    std::size_t firstLine = 0;  // the first such record's rule, from 1

    bool operator==(const LettersLost&) const = default;
};

struct ReadLog {
    std::vector<Record> records;
    std::vector<Problem> problems;
    std::vector<LettersLost> lettersLost;  // one entry for each such encoding, in the order met
    bool hasRule = false;  // some line is a record's rule: the file is meant to be a results log
};

ReadLog readRecords(const LogText& text);

// How a record's line reads when it is right, for the messages that show one.
std::string exampleLine(RecordLine line);

}  // namespace teacher
