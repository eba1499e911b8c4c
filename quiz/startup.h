// Start-up: the graphics mode, the checks of the font file and the question bank, the mouse and the
// bitmap text, and the title screen up to its fade-out.
#pragma once

namespace quiz {

// Ends the program with "Ошибка чтения файла шрифтов" when the font file is missing or too short,
// and through Dataerror when the question bank is bad. Returns with the star field on the screen and
// the title faded out, ready for the main menu.
void startup();

}  // namespace quiz
