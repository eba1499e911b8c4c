// Where the seven-line rhythm of a bank's records breaks. The program finds record n by counting
// seven lines a record from line 4, whatever the lines hold, so one blank line between two questions,
// or one line missing or too many inside a question, moves every line after it: each later "right
// answer" line then holds a word (or an answer), and no such question can be answered right. The
// teacher needs the one line that did it, not the dozens of right-answer lines it spoilt.
//
// A record's right-answer line holds a number 1 to 4. Where the program's right-answer line holds
// something else while a line near it does, and the next record agrees (its line moved as much, its
// own place again holding something else), the records moved there. What lies between the last right
// answer in its place and the moved one tells why: blank lines at a question's start, an empty line
// inside it, or a question of more or fewer than seven lines.
#pragma once

#include <string>
#include <vector>

namespace teacher {

struct RhythmBreak {
    enum class Cause { BlankLines, EmptyLine, ExtraLines, MissingLines };
    Cause cause;
    int record;      // the question (as the program counts them) where the lines move
    int firstLine;   // BlankLines: the empty lines; EmptyLine: the empty line (lastLine the same);
    int lastLine;    // Extra/MissingLines: the question's lines as they stand in the file
    int linesTaken;  // the lines the question takes in the file
    // Extra/MissingLines, when the question before holds no right answer where it should: the line
    // may be missing (or too many) in either, and firstLine to lastLine are both questions' lines,
    // from firstRecord to record.
    int firstRecord = 0;
    int firstShifted = 0;  // the questions read from the wrong lines because of it; 0: none, the
    int lastShifted = 0;   // lines after it are back in their places
};

// lines: the bank's lines in the code page, from line 1; records: how many records the program reads.
// The breaks in the order of the file.
std::vector<RhythmBreak> rhythmBreaks(const std::vector<std::string>& lines, int records);

// Whether a line holds a right answer the program can match: a number 1 to 4 at its start.
bool holdsRightAnswer(const std::string& line);

}  // namespace teacher
