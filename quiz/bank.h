// The program's question bank, test4.TXT (its layout: bank/layout.h): checked at start-up and read
// again for every question asked, through the bank's reader and verdict (bank/).
#pragma once

namespace quiz {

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
