// Registration, the first screen of a test: the pupil types a name and a class, and from them the
// pupil line that the results log keeps is composed.
#pragma once

#include <string>

namespace quiz {

// Waits for a key and returns it as the program's keyboard read gives it: one character, or code 0
// and the scan code for a key without a character. The one exception is character E0h with scan
// code 0, the letter "р" typed on the keypad with Alt, which comes back as that one character
// rather than being taken for one of the grey keys that also carry E0h.
std::string Getkey();

// Entered from the main menu with the star field on the screen. Asks for the name (4 to 26 letters,
// codes 65 and above) and the class (2 to 11) inside the content box, sets the pupil line of
// quizState() and draws a fresh star field, on which the question run follows. It cannot be left
// any other way.
void registration();

}  // namespace quiz
