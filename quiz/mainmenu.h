// The main menu, the program's hub: "Тест", "Инструкция" and "Программадан чыгу", chosen with the
// arrow keys and Enter or with the mouse.
#pragma once

#include "quiz/program.h"

namespace quiz {

// Entered with the star field on the screen and the palette faded out: clears the content box, fades
// the menu in and polls the mouse and the keyboard until an item is chosen. Returns the screen that
// item leads to; "Программадан чыгу" clears the screen and ends the program instead.
// The keyboard is not emptied first: keys typed during the fades are acted on.
Next Mainmenu();

}  // namespace quiz
