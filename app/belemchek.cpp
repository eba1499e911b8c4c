// belemchek: the quiz program in a window of its own. Like the program it rebuilds it takes no
// options; --help and --version only say what it is.
#include <SDL.h>  // on some systems SDL supplies the real entry point and calls main below

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arguments.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "quiz/program.h"

namespace {

// When no window can be opened.
constexpr int kExitNoDisplay = 2;

constexpr char kUsage[] =
    "usage: belemchek [--help | --version]\n"
    "\n"
    "Белемчек, a quiz for school pupils. Run it in the folder that holds the question bank test4.TXT\n"
    "and the letters font9.tmf; each finished test is added to rezf.txt there. It has no options.\n"
    "\n"
    "Keys: Alt+Enter or F11 switches between the window and the full screen.\n"
    "Exit status: 0 after a normal end (also when the window is closed or the program is told to\n"
    "end), 1 after a stop with a message, 2 when no window can be opened.\n";

// Whether the screen shows anything: after a stop with a message it does, after a normal end the
// program has cleared it.
bool somethingShown(const platform::Screen& screen) {
    const auto& palette = screen.palette();
    return std::any_of(screen.pixels().begin(), screen.pixels().end(), [&](std::uint8_t pixel) {
        return palette[pixel & 0x0F] != platform::Rgb6{0, 0, 0};
    });
}

// Arguments only ever print something; anything else is noted and ignored.
bool answerArguments(const std::vector<std::string>& arguments) {
    for (const std::string& arg : arguments) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (arg == "--version") {
            std::printf("belemchek %s\n", BELEMCHEK_VERSION);
            return true;
        }
        std::fprintf(stderr, "belemchek: takes no options; %s is ignored\n", arg.c_str());
    }
    return false;
}

int runInWindow() {
    platform::sdl::SdlBackend backend;
    platform::Machine machine(backend);
    const int status = quiz::runProgram(machine);
    // A message left on the screen stays readable, as the DOS screen stayed after the program ended.
    if (!backend.quitRequested() && somethingShown(machine.screen)) {
        machine.presentNow();
        backend.holdUntilDismissed();
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (answerArguments(platform::commandLineArguments(argc, argv))) return 0;
    try {
        return runInWindow();
    } catch (const platform::sdl::DisplayError& error) {
        std::fprintf(stderr, "belemchek: %s\n", error.what());
        return kExitNoDisplay;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belemchek: %s\n", error.what());
        return platform::kExitFatal;
    }
}
