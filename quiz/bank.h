// The question bank test4.TXT, in the Tatar code page or saved as UTF-8 or UTF-16: a three-line header (title,
// question total, number to ask) and seven-line question records. The bank is never held in memory;
// every question is fetched from the file again when it is asked.
#pragma once

namespace quiz {

inline constexpr char kBankFileName[] = "test4.TXT";

// Longest title and question line kept; the rest of a longer line is dropped.
inline constexpr int kBankTextLength = 50;

// The header's lines (title, question total, number to ask), and the lines of each record behind it.
inline constexpr int kBankHeaderLines = 3;
inline constexpr int kBankRecordLines = 7;

// Reads the header into the quiz state and makes sure the file holds as many records as the total
// announces. Returns only for a usable bank; a bad one ends the program through Dataerror.
void Checkbank();

// Walks the records 1 to n (1 <= n <= question total) and makes record n the current question: its
// two question lines, its four answers in text-list entries 1 to 4 and its correct answer number.
// A bank that ends before record n ends the program through Dataerror.
void Loadquestion(int n);

// The program's report of a bad question bank: a beep, then a message in the display's own font
// with the bell rung three more times, then the program ends with the fatal status.
[[noreturn]] void Dataerror();

}  // namespace quiz
