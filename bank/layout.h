// The question bank test4.TXT, in the Tatar code page or saved as UTF-8 or UTF-16: a three-line header
// (title, question total, number to ask) and seven-line question records (two question lines, four
// answers, the number of the correct one). The program never holds the bank in memory; every question
// is fetched from the file again when it is asked.
#pragma once

namespace bank {

inline constexpr char kFileName[] = "test4.TXT";

// Longest title and question line kept; the rest of a longer line is dropped.
inline constexpr int kTextLength = 50;

// The header's lines (title, question total, number to ask), and the lines of each record behind it.
inline constexpr int kHeaderLines = 3;
inline constexpr int kRecordLines = 7;

}  // namespace bank
