// belemchek: the quiz program in a window of its own. Like the program it rebuilds it needs no
// options; --integer-scaling chooses how the picture is scaled, --help and --version only say what it is.
#include <SDL.h>  // on some systems SDL supplies the real entry point and calls main below

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/arguments.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "quiz/program.h"

namespace {

// When no window can be opened.
constexpr int kExitNoDisplay = 2;

constexpr char kUsage[] =
    "usage: belemchek [--integer-scaling] [--help | --version]\n"
    "\n"
    "Белемчек, a quiz for school pupils. Run it in the folder that holds the question bank test4.TXT\n"
    "and the letters font9.tmf; each finished test is added to rezf.txt there.\n"
    "\n"
    "The picture fills the window or the screen as far as its 4:3 shape allows, its pixels kept\n"
    "sharp. --integer-scaling (or BELEMCHEK_SCALING=integer in the environment) scales it by whole\n"
    "factors only, between black bars; BELEMCHEK_SCALING=sharp is the default.\n"
    "\n"
    "Keys: Alt+Enter or F11 switches between the window and the full screen.\n"
    "Exit status: 0 after a normal end (also when the window is closed or the program is told to\n"
    "end), 1 after a stop with a message, 2 when no window can be opened, 6 when it was closed while\n"
    "a pupil's record waited for rezf.txt, which another program held (the record was not saved).\n";

// Whether the screen shows anything: after a stop with a message it does, after a normal end the
// program has cleared it.
bool somethingShown(const platform::Screen& screen) {
    const auto& palette = screen.palette();
    return std::any_of(screen.pixels().begin(), screen.pixels().end(), [&](std::uint8_t pixel) {
        return palette[pixel & 0x0F] != platform::Rgb6{0, 0, 0};
    });
}

struct Arguments {
    bool answered = false;  // --help or --version: printed, nothing to run
    bool integerScaling = false;
};

// Besides the way of scaling, arguments only ever print something; anything else is noted and ignored.
Arguments readArguments(const std::vector<std::string>& given) {
    Arguments arguments;
    for (const std::string& arg : given) {
        if (arg == "--integer-scaling") {
            arguments.integerScaling = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            arguments.answered = true;
            return arguments;
        }
        if (arg == "--version") {
            std::printf("belemchek %s\n", BELEMCHEK_VERSION);
            arguments.answered = true;
            return arguments;
        }
        std::fprintf(stderr, "belemchek: %s is not an option (see --help); it is ignored\n", arg.c_str());
    }
    return arguments;
}

// The command line's choice, else the environment's, else sharp.
platform::sdl::Scaling chosenScaling(const Arguments& arguments) {
    if (arguments.integerScaling) return platform::sdl::Scaling::Integer;
    const char* named = std::getenv("BELEMCHEK_SCALING");
    if (named == nullptr || *named == '\0') return platform::sdl::Scaling::Sharp;
    if (const auto scaling = platform::sdl::scalingNamed(named)) return *scaling;
    std::fprintf(stderr, "belemchek: BELEMCHEK_SCALING=%s is neither integer nor sharp; sharp is used\n", named);
    return platform::sdl::Scaling::Sharp;
}

int runInWindow(platform::sdl::Scaling scaling) {
    platform::sdl::SdlBackend backend({.scaling = scaling});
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
    const Arguments arguments = readArguments(platform::commandLineArguments(argc, argv));
    if (arguments.answered) return 0;
    try {
        return runInWindow(chosenScaling(arguments));
    } catch (const platform::sdl::DisplayError& error) {
        std::fprintf(stderr, "belemchek: %s\n", error.what());
        return kExitNoDisplay;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belemchek: %s\n", error.what());
        return platform::kExitFatal;
    }
}
