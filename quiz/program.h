// The program's entry, shared by the real window and the simulated machine: start-up, then the
// screens, each of which returns the one to run next, so a day of tests does not grow the stack.
#pragma once

#include "platform/machine.h"

namespace quiz {

// What a screen hands over to.
enum class Next {
    Mainmenu,
    Registration,  // "Тест": the pupil's name and class
    Questionrun,   // the questions of one test
    Grading,       // the mark, the results log and the results screen
    Instructions,  // "Инструкция"
};

// Runs the whole program on the machine (installed as the current one for the run) and returns its
// exit status: 0 after "Программадан чыгу", 1 after a fatal stop.
int runProgram(platform::Machine& machine);

}  // namespace quiz
