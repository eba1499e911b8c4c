// Start-up and the screens around the menu, run whole under belemchek-sim scripts: the font and bank
// checks, the title, menu and instructions screens against their committed pictures, the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sim/png_reader.h"
#include "tests/scenarios/scenario_fixture.h"
#include "tests/support/bank_builder.h"
#include "tests/support/image_difference.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"

namespace {

using scenarios::runScenario;
using testing_support::BankBuilder;
using testing_support::ProgramFolder;
using testing_support::sourceTreeFile;

// Up from the first item wraps round to item 3, the way out, so one key replaces two Downs.
const std::string kTitleToMenuAndOut = "wait\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n";

// The search resumes one character past the start of the last match, so overlapping matches count
// too: "aa" is found twice in "aaa". Tone log lines are three fields parted by tabs, so a
// frequency searched for with a tab on both sides cannot match a start time or a length.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// 4080 bytes are 255 glyphs of 16 bytes each. That size and one byte more must start; one byte
// less, or an empty file, must stop with status 1.
TEST(Startup, TheFontFileMustHoldAll255Glyphs) {
    const std::vector<std::string> fontError = {"", "", "", "Ошибка чтения файла шрифтов"};
    struct Case {
        std::size_t bytes;
        int status;
    };
    for (const Case c : {Case{4080, 0}, Case{4081, 0}, Case{4079, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.bytes);
        const ProgramFolder dir(sourceTreeFile("data/test4.TXT"));
        // substr can only shorten the font, so the size above 4080 gets its extra byte from the
        // appended x.
        dir.write("font9.tmf", sourceTreeFile("data/font9.tmf").substr(0, c.bytes) + std::string(c.bytes > 4080 ? 1 : 0, 'x'));
        const auto run = runScenario(dir, c.status == 0 ? kTitleToMenuAndOut : "end\n");
        EXPECT_EQ(run.status, c.status);
        // The whole output is compared, so a good start must print nothing at all.
        EXPECT_EQ(run.printed, c.status == 0 ? std::vector<std::string>{} : fontError);
    }
}

TEST(Startup, AMissingFontFileFailsAndIsLeftBehindEmpty) {
    const ProgramFolder dir(sourceTreeFile("data/test4.TXT"));
    dir.remove("font9.tmf");
    const auto run = runScenario(dir, "end\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.printed.back(), "Ошибка чтения файла шрифтов");
    // file_size throws when the file is missing, so its existence is asserted first.
    ASSERT_TRUE(std::filesystem::exists(dir / "font9.tmf"));
    EXPECT_EQ(std::filesystem::file_size(dir / "font9.tmf"), 0u);
}

TEST(Startup, ABadBankEndsWithItsMessageAndFourBells) {
    // Three questions to ask of two.
    const testing_support::BankQuestion question{"a", "b", {"1", "2", "3", "4"}, "1"};
    const ProgramFolder dir(BankBuilder("Сынау").question(question).question(question).toAsk(3).bytes());
    const auto run = runScenario(dir, "end\n");
    EXPECT_EQ(run.status, 1);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(run.printed, (std::vector<std::string>{"", "", "Oшибка в данных программы"}));
    EXPECT_EQ(count(run.tones, "\tbeep\t"), 4);
}

TEST(Startup, AMissingBankStopsWithFileNotFound) {
    const ProgramFolder dir(std::nullopt);
    const auto run = runScenario(dir, "end\n");
    EXPECT_EQ(run.status, 1);
    // front() on an empty vector is undefined, so the test stops here if nothing was printed.
    ASSERT_FALSE(run.printed.empty());
    EXPECT_EQ(run.printed.front(), "File not found");
}

TEST(Menu, ItemThreeEndsTheProgramNormally) {
    const ProgramFolder dir(sourceTreeFile("data/test4.TXT"));
    // Down twice reaches item 3 as Up once does.
    EXPECT_EQ(runScenario(dir, "wait\nkey Space\nwait\nkey Down\nwait\nkey Down\nwait\nkey Enter\nend\n").status, 0);
    EXPECT_EQ(runScenario(dir, kTitleToMenuAndOut).status, 0);
}

TEST(Instructions, EveryVisitTypesTheSameTenLines) {
    const ProgramFolder dir(sourceTreeFile("data/test4.TXT"));
    // The menu comes back with item 1 current after each visit.
    const std::string visit = "wait\nkey Down\nwait\nkey Enter\nwait\nkey Space\n";
    // Up reaches item 3 only from item 1, so this works after one visit or two because each leaves
    // item 1 current.
    const std::string quit = "wait\nkey Up\nwait\nkey Enter\nend\n";
    const auto once = runScenario(dir, "wait\nkey Space\n" + visit + quit);
    const auto twice = runScenario(dir, "wait\nkey Space\n" + visit + visit + quit);
    EXPECT_EQ(once.status, 0);
    EXPECT_EQ(twice.status, 0);
    // 462 characters, six tones and six silences before each; 122 Hz before every first one.
    EXPECT_EQ(count(once.tones, "\n"), 12 * 462);
    EXPECT_EQ(count(twice.tones, "\n"), 2 * 12 * 462);
    // The totals alone would not notice a second visit playing other pitches; this count would.
    EXPECT_EQ(count(twice.tones, "\t122\t"), 2 * count(once.tones, "\t122\t"));
}

// The tour's shots are the README's pictures. BELEMCHEK_UPDATE_SHOTS=1 writes them anew into
// docs/shots, to be looked at and committed.
TEST(Shots, TitleMenuAndInstructionsLookAsCommitted) {
    const ProgramFolder dir(sourceTreeFile("data/test4.TXT"));
    const std::string tour = sourceTreeFile("tests/scenarios/tour.sim");
    std::string script;
    for (std::size_t at = 0; at < tour.size();) {
        const auto end = tour.find('\n', at);
        std::string line = tour.substr(at, end - at);
        // Only a line that begins with "shot " is changed: the name after those five characters is
        // placed in the temporary folder, so the run leaves the committed pictures alone.
        if (line.rfind("shot ", 0) == 0) line = "shot " + (dir / line.substr(5)).string();
        script += line + "\n";
        // A last line without a line end gives npos, and npos + 1 wraps to 0, which would start
        // the tour over without end.
        at = end == std::string::npos ? tour.size() : end + 1;
    }
    ASSERT_EQ(runScenario(dir, script).status, 0);
    // Only the variable's presence counts: set to 0 or to nothing, it still updates.
    const bool update = std::getenv("BELEMCHEK_UPDATE_SHOTS") != nullptr;
    for (const char* name : {"title.png", "menu.png", "instructions.png"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path committed = testing_support::sourceTreePath("docs/shots") / name;
        // The copy comes before the comparison, so an updating run compares each picture with
        // itself, and only looking at it can show a mistake.
        if (update) std::filesystem::copy_file(dir / name, committed, std::filesystem::copy_options::overwrite_existing);
        const auto shot = platform::sim::decodeIndexedPng(dir.read(name));
        const auto expected = platform::sim::decodeIndexedPng(testing_support::TempDir::readFile(committed));
        EXPECT_EQ(shot.width, 640);
        EXPECT_EQ(shot.height, 480);
        // Pixels are palette indices, so equal indices can still show other colours; the palette
        // is compared as well.
        EXPECT_EQ(shot.palette, expected.palette);
        EXPECT_TRUE(testing_support::samePixels(shot, expected)) << "against " << committed.string();
    }
}

}  // namespace
