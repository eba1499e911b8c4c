// The program's entry: start-up, then the loop that runs one screen after another.
#include "quiz/program.h"

#include "baze/glyphs.h"
#include "quiz/grading.h"
#include "quiz/instructions.h"
#include "quiz/mainmenu.h"
#include "quiz/questionrun.h"
#include "quiz/quiz_state.h"
#include "quiz/registration.h"
#include "quiz/startup.h"
#include "quiz/texts.h"

namespace quiz {

namespace {

Next runScreen(Next screen) {
    switch (screen) {
        case Next::Mainmenu: return Mainmenu();
        case Next::Registration: registration(); return Next::Questionrun;
        // An aborted test goes back to the menu with nothing recorded.
        case Next::Questionrun: return questionRun() ? Next::Grading : Next::Mainmenu;
        case Next::Grading: grading(); return Next::Mainmenu;
        case Next::Instructions: return instructions();
    }
    return Next::Mainmenu;
}

}  // namespace

int runProgram(platform::Machine& machine) {
    platform::CurrentMachine current(machine);
    // The machine's notices while it writes the results log speak the program's words.
    machine.setNoticeTexts(texts::kLogNotices);
    // A process may run the program more than once; each run starts as the program does.
    baze::resetTextState();
    resetQuizState();
    try {
        startup();
        Next next = Next::Mainmenu;
        for (;;) next = runScreen(next);
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace quiz
