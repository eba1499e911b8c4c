// The instructions page: ten lines typed out with the typing tone inside the main frame, then the
// wait for Space or a click.
#pragma once

#include "quiz/program.h"

namespace quiz {

// Entered from the main menu with its palette in force; fades out and hands back to the menu.
Next instructions();

}  // namespace quiz
