// A results log that cannot take a record, run whole under belemchek-sim scripts: the title screen
// says so in Tatar below its frame before it waits for Space, the warning is gone from the menu, a
// test can still be taken, and the record at its end stops the program as before, in Tatar.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/png_reader.h"
#include "tests/scenarios/scenario_fixture.h"
#include "tests/support/bank_builder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/program_folder.h"
#include "tests/support/refused_file.h"

namespace {

namespace fs = std::filesystem;
using scenarios::runScenario;
using testing_support::ProgramFolder;

// White letters in the rows between the frame and the prompt for Space, where the warning stands.
int warningInk(const std::string& png) {
    const auto shot = platform::sim::decodeIndexedPng(png);
    int ink = 0;
    for (int y = 362; y < 418; ++y) {
        for (int x = 0; x < shot.width; ++x) ink += shot.pixels[static_cast<std::size_t>(y * shot.width + x)] == 15 ? 1 : 0;
    }
    return ink;
}

const std::string kOneQuestion =
    testing_support::BankBuilder("Сынау").question({"Сорау", "икенче юл", {"Әйе", "Юк", "Бәлки", "Белмим"}, "1"}).bytes();

struct Case {
    const char* what;
    std::function<void(const ProgramFolder&)> make;
    const char* reason;   // UTF-8, as the warning and the stop word it
    bool refused = false;  // the system refuses writing rezf.txt: a read-only folder as root sees it
};

TEST(UnwritableLog, TheTitleSaysSoTheTestGoesOnAndTheRecordStillStops) {
    std::vector<Case> cases = {
        {"a folder named rezf.txt", [](const ProgramFolder& d) { fs::create_directory(d / "rezf.txt"); },
         "бу исемдә папка тора"},
        {"a read-only folder", [](const ProgramFolder&) {}, "диск укыр өчен генә", true},
    };
    if (testing_support::whyNoNamedPipeHere().empty()) {
        cases.push_back({"a named pipe, which nobody reads",
                         [](const ProgramFolder& d) { testing_support::makeNamedPipe(d / "rezf.txt"); },
                         "бу исемдә файл түгел, канал яки җайланма тора"});
    }
    {
        const testing_support::TempDir probe;
        std::error_code noLinks;
        fs::create_symlink(probe / "gone" / "rezf.txt", probe / "link", noLinks);
        if (!noLinks) {
            cases.push_back({"a link into a folder that is gone",
                             [](const ProgramFolder& d) { fs::create_symlink(d / "gone" / "rezf.txt", d / "rezf.txt"); },
                             "андый файл яки папка юк"});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolder dir(kOneQuestion);
        c.make(dir);
        std::optional<testing_support::RefusedFile> refused;
        if (c.refused) refused.emplace("rezf.txt", EROFS, std::vector{platform::FileStep::OpenToWrite});
        const std::string script = "wait\nshot " + (dir / "title.png").string() + "\nkey Space\nwait\nshot " +
                                   (dir / "menu.png").string() +
                                   "\nkey Enter\ntype АБВГ\nwait\nkey Enter\ntype 7\nwait\nkey Enter\nwait\nkey Enter\nend\n";
        const auto run = runScenario(dir, script);
        EXPECT_EQ(run.status, 1) << "the record at the end of the test stops the program";
        const std::string warning = std::string("rezf.txt файлына язып булмый: ") + c.reason + ".";
        const std::string stop = std::string("rezf.txt файлын ачып булмады: ") + c.reason + ".";
        EXPECT_EQ(run.printed, (std::vector<std::string>{warning, "Тест нәтиҗәләре сакланмаячак, укытучыга әйтегез!", stop,
                                                          "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды."}));
        EXPECT_GT(warningInk(dir.read("title.png")), 300) << "the warning below the frame";
        EXPECT_EQ(warningInk(dir.read("menu.png")), 0) << "gone with the prompt";
        EXPECT_FALSE(fs::is_regular_file(dir / "gone" / "rezf.txt"));
    }
}

// A log that can take the record: nothing said, the title as it always was (the committed pictures
// in startup_scenario_test.cpp), and nothing made or changed before a test ends.
TEST(UnwritableLog, ALogThatCanTakeTheRecordIsNeitherNamedNorTouchedAtStartup) {
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "an earlier log" : "no log yet");
        const ProgramFolder dir(kOneQuestion);
        if (exists) dir.write("rezf.txt", "earlier\r\n");
        const auto run = runScenario(dir, "wait\nshot " + (dir / "title.png").string() + "\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.printed.empty());
        EXPECT_EQ(warningInk(dir.read("title.png")), 0);
        EXPECT_EQ(fs::exists(dir / "rezf.txt"), exists);
        if (exists) {
            EXPECT_EQ(dir.read("rezf.txt"), "earlier\r\n");
        }
    }
}

}  // namespace
