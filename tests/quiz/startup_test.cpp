// The whole program on the simulated machine: the checks of start-up and how each failure ends, the
// title screen, the order from the title to the menu, the roads through the menu, and running the
// program more than once in one process.
#include "quiz/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "quiz/quiz_state.h"
#include "tests/quiz/screens_fixture.h"
#include "tests/support/bank_builder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/program_driver.h"
#include "tests/support/refused_file.h"
#include "tests/support/source_tree.h"

namespace {

using namespace quiz::testing;
using testing_support::InputScript;
using testing_support::Picture;
using testing_support::ProgramDriver;

// Space on the title screen, then up to the last item and Enter: the shortest road through.
InputScript quitAtOnce() {
    InputScript script;
    script.key(kSpace).key(kUp).key(kEnter);
    return script;
}

// The palette of every frame shown from the first step (Space on the title screen) on, where the
// palette changed: one for each step of a fade.
void recordFramesFromSpaceOn(SimRig& rig, ProgramDriver& driver, PaletteRecorder& frames) {
    driver.watch([&rig, &driver, &frames, presents = std::uint64_t{0}](platform::Machine& m) mutable {
        if (driver.given() >= 1 && rig.backend.presents() != presents) frames.observe(m);
        presents = rig.backend.presents();
    });
}

// Runs the whole program under the driver's script: its status, or nothing when it still waited for
// input after the script.
std::optional<int> runProgram(SimRig& rig, ProgramDriver& driver) {
    int status = -1;
    if (!driver.run([&] { status = quiz::runProgram(rig.machine); })) return std::nullopt;
    return status;
}

const std::vector<std::string> kFontError = {"", "", "", "Ошибка чтения файла шрифтов"};

struct FolderCase {
    const char* what;
    std::function<void(const ProgramFolder&)> prepare;
    int status;
    std::vector<std::string> printed;  // the lines printed when it fails, in the display's own font
    bool firstLineOnly = false;        // the platform's stop names the file after its message
    bool fontReadOnly = false;         // the system refuses to open font9.tmf for writing
};

// Runs the program in a folder that c.prepare made and checks how it ends.
void expectFolderCase(const FolderCase& c) {
    SCOPED_TRACE(c.what);
    ProgramFolder folder;
    c.prepare(folder);
    SimRig rig(folder.path());
    ProgramDriver driver(rig.backend, rig.machine, quitAtOnce());
    std::optional<testing_support::RefusedFile> readOnly;
    if (c.fontReadOnly) readOnly.emplace("font9.tmf", EACCES, std::vector{platform::FileStep::OpenToWrite});
    EXPECT_EQ(runProgram(rig, driver), c.status);
    const std::vector<std::string>& printed = rig.backend.printedLines();
    if (c.status == 0) {
        EXPECT_TRUE(driver.done());
        EXPECT_TRUE(printed.empty());
        return;
    }
    EXPECT_EQ(driver.waits(), 0U) << "ended before the title screen waited";
    if (c.firstLineOnly) {
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.front(), c.printed.front());
    } else {
        EXPECT_EQ(printed, c.printed);
    }
    if (c.printed == kFontError && !c.fontReadOnly) {
        // Measuring the font file opens it for appending, which leaves an empty one where none was.
        EXPECT_TRUE(folder.exists("font9.tmf"));
        if (c.what == std::string("no font file")) {
            EXPECT_EQ(folder.read("font9.tmf"), "");
        }
    }
}

TEST(Startup, ChecksTheFontFileThenTheQuestionBank) {
    const std::string font = testing_support::sourceTreeFile("data/font9.tmf");
    ASSERT_EQ(font.size(), 4080u);
    auto fontOf = [](std::string bytes) { return [bytes](const ProgramFolder& f) { f.write("font9.tmf", bytes); }; };
    const std::vector<FolderCase> cases = {
        {"a complete font file of 4080 bytes", fontOf(font), 0, {}},
        {"a longer font file", fontOf(font + "x"), 0, {}},
        {"a complete font file on a read-only share", fontOf(font), 0, {}, false, true},
        {"a short font file on a read-only share", fontOf(font.substr(0, 100)), 1, kFontError, false, true},
        {"a font file of 4079 bytes", fontOf(font.substr(0, 4079)), 1, kFontError},
        {"an empty font file", fontOf(""), 1, kFontError},
        {"no font file", [](const ProgramFolder& f) { f.remove("font9.tmf"); }, 1, kFontError},
        {"no font file and no bank: the font is checked first",
         [](const ProgramFolder& f) {
             f.remove("font9.tmf");
             f.remove("test4.TXT");
         },
         1, kFontError},
        {"no question bank", [](const ProgramFolder& f) { f.remove("test4.TXT"); }, 1, {"File not found"}, true},
        {"a bank that asks more questions than it holds",
         [](const ProgramFolder& f) { f.write("test4.TXT", testing_support::BankBuilder("Сынау").total(1).toAsk(2).bytes()); },
         1,
         {"", "", "Oшибка в данных программы"}},
    };
    for (const FolderCase& c : cases) expectFolderCase(c);
}

// A named pipe would hold the font's open until another program wrote to it; it is refused at once.
TEST(Startup, ANamedPipeForTheFontFileIsRefused) {
    if (const std::string why = testing_support::whyNoNamedPipeHere(); !why.empty()) GTEST_SKIP() << why;
    expectFolderCase({"a named pipe for the font file",
                      [](const ProgramFolder& f) {
                          f.remove("font9.tmf");
                          testing_support::makeNamedPipe(f.path() / "font9.tmf");
                      },
                      1, {"font9.tmf файлын ачып булмады: бу исемдә файл түгел, канал яки җайланма тора."}});
}

// Ink of a colour in a rectangle of the content box.
int ink(const platform::Screen& s, int colour, int x1, int y1, int x2, int y2) {
    return countColour(s, colour, x1, y1, x2, y2);
}

TEST(Startup, ShowsTheTitleThenFadesItOutAndFadesTheMenuIn) {
    ProgramFolder folder;
    SimRig rig(folder.path());
    PaletteRecorder fades(rig, false);
    ProgramDriver driver(rig.backend, rig.machine, InputScript().key(kSpace).as("Space").key(kUp).key(kEnter));
    // The fades from Space on.
    recordFramesFromSpaceOn(rig, driver, fades);

    EXPECT_EQ(runProgram(rig, driver), 0);
    ASSERT_EQ(driver.waits(), 3U);
    {
        const Picture& title = driver.at("Space");
        const platform::Screen& s = title.screen;
        EXPECT_EQ(s.palette(), platform::kStandardPalette);
        EXPECT_TRUE(title.cursorVisible);
        EXPECT_EQ(title.cursorX, 200);
        EXPECT_EQ(title.cursorY, 400);
        EXPECT_GT(ink(s, 3, 140, 142, 300, 178), 50) << "\"Белемчек.\" in cyan";
        EXPECT_GT(ink(s, 11, 140, 142, 300, 178), 50) << "and light cyan";
        EXPECT_GT(ink(s, 4, 115, 183, 529, 250), 200) << "\"Уңышлар сезгә\" in red";
        EXPECT_GT(ink(s, 12, 115, 183, 529, 250), 200) << "and light red";
        EXPECT_GT(ink(s, 5, 150, 297, 475, 330), 50) << "the credit line in magenta";
        EXPECT_GT(ink(s, 13, 150, 297, 475, 330), 50) << "and light magenta";
        EXPECT_GT(ink(s, 12, 200, 420, 431, 435), 100) << "the prompt below the frame";
        EXPECT_GT(ink(s, 8, 0, 0, 639, 119), 100) << "the star field's dots";
        maybeShoot(s, "title.png");
    }
    {
        const Picture& menu = driver.after("Space");
        const platform::Screen& s = menu.screen;
        EXPECT_EQ(s.palette(), platform::kStandardPalette);
        EXPECT_TRUE(menu.cursorVisible);
        EXPECT_EQ(ink(s, 4, 111, 131, 529, 349), 0) << "the title screen's texts are gone";
        EXPECT_GT(ink(s, 15, 198, 188, 270, 216), 50) << "item 1 is current";
        EXPECT_EQ(ink(s, 12, 200, 420, 431, 435), 0) << "the prompt is erased";
    }
    EXPECT_EQ(countColour(rig.screen(), 0, 0, 0, 639, 479), 640 * 480) << "the program cleared the screen";

    // Fadeoutall's 63 steps, light red lowering with them; then Menufadein's, which leaves light red
    // dark until it ends with the default palette.
    ASSERT_EQ(fades.steps.size(), 127u);
    EXPECT_EQ(fades.steps.back().palette, platform::kStandardPalette);
    for (int j = 0; j < 63; ++j) {
        EXPECT_EQ(fades.steps[j].palette[15].r, 63 - j) << "fade-out step " << 63 - j;
        EXPECT_EQ(fades.steps[j].palette[12].r, 63 - j);
    }
    for (int j = 0; j < 63; ++j) {
        EXPECT_EQ(fades.steps[63 + j].palette[15].r, j + 1) << "fade-in step " << j + 1;
        EXPECT_EQ(fades.steps[63 + j].palette[12], (platform::Rgb6{1, 0, 0}));
    }

    const quiz::QuizState& state = quiz::quizState();
    EXPECT_EQ(state.testTitle, platform::codepage::fromUtf8("Белемчек сынау"));
    EXPECT_EQ(state.chosenQuestions.size(), 3u) << "lists for positions 0 to the number to ask";
    EXPECT_EQ(state.answerResults.size(), 3u);
}

struct RoadCase {
    const char* what;
    bool mouseDriver;
    std::vector<KeyPair> keys;
    long fades;         // fade steps seen after the title
    std::size_t tones;  // sounds made
};

TEST(Program, RoadsThroughTheMenu) {
    const std::vector<RoadCase> cases = {
        {"quit at once", true, {kSpace, kUp, kEnter}, 2 * 63, 0},
        {"the instructions, then quit", true, {kSpace, kDown, kEnter, kSpace, kUp, kEnter}, 4 * 63, 12 * 462},
        {"without a mouse driver", false, {kSpace, kDown, kEnter, kSpace, kUp, kEnter}, 4 * 63, 12 * 462},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        SimRig rig(folder.path(), {.mouseDriver = c.mouseDriver});
        PaletteRecorder fades(rig, false);
        ProgramDriver driver(rig.backend, rig.machine, InputScript().keys(c.keys));
        recordFramesFromSpaceOn(rig, driver, fades);
        EXPECT_EQ(runProgram(rig, driver), 0);
        EXPECT_TRUE(driver.done());
        // Every fade step differs from the default palette, which the frames between the fades show.
        const auto fadeSteps = std::count_if(fades.steps.begin(), fades.steps.end(), [](const PaletteStep& s) {
            return s.palette != platform::kStandardPalette;
        });
        EXPECT_EQ(fadeSteps, c.fades);
        EXPECT_EQ(rig.backend.tones().size(), c.tones);
    }
}

TEST(Program, EachRunStartsAfreshAndOtherExceptionsPassThrough) {
    std::vector<platform::Framebuffer> titles;
    for (int run = 0; run < 2; ++run) {
        ProgramFolder folder;
        SimRig rig(folder.path());
        ProgramDriver driver(rig.backend, rig.machine, quitAtOnce());
        EXPECT_EQ(runProgram(rig, driver), 0);
        if (driver.waits() > 0) titles.push_back(driver.pictures().front().screen.pixels());
    }
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_TRUE(titles[0] == titles[1]) << "the same title screen and star field at every start";

    // Only Endprogram's end is the program's: the simulator's time limit goes on to its caller.
    ProgramFolder folder;
    SimRig rig(folder.path());
    rig.backend.setLimit(2.0);
    EXPECT_THROW(quiz::runProgram(rig.machine), platform::sim::SimLimitReached);
}

}  // namespace
