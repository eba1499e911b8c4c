// The Windows zip as a teacher unpacks it onto a school PC, into a folder with a Tatar name: the files
// it holds, and the program in it, under Wine, taking a whole test on its own sample bank and writing
// the record into that folder, which the teachers' tool in it then makes a table of; and when the
// build was given a browser build, that tool's serve command handing out the pupils' page from the
// folder web beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "tests/sdl/program_fixture.h"
#include "tests/sdl/walk.h"
#include "tests/support/packaged_web.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"

namespace {

namespace fs = std::filesystem;
using sdltest::monotonic_s;
using sdltest::ProgramTest;
using sdltest::Walk;
using testing_support::sourceTreeFile;
using testing_support::TempDir;

using sdltest::countOf;

TEST_F(ProgramTest, TheWindowsZipUnpackedIntoAFolderTakesATestOnItsSampleBank) {
    const fs::path unpacked = windowFolder_ / "Мәктәп компьютеры";
    fs::create_directory(unpacked);
    sdltest::ProcessOptions here;
    here.directory = unpacked;
    const auto untar = sdltest::runCommand({"cmake", "-E", "tar", "xf", BELEMCHEK_WINDOWS_ZIP}, here);
    ASSERT_EQ(untar.status, 0) << untar.errors;
    // One folder, named as the zip.
    const fs::path folder = unpacked / fs::path(BELEMCHEK_WINDOWS_ZIP).stem();
    // Those files, and nothing else: no second copy laid out for Linux's folders. The folder web, when
    // there is one, holds the browser build's page and program only (the bank and the letters that
    // serve hands out are those beside the program).
    const fs::path givenWeb = BELEMCHEK_WINDOWS_WEB;
    std::set<std::string> expected{"belemchek.exe", "belemchek-sim.exe", "belemchek-teacher.exe", "font9.tmf",
                                   "test4.TXT",     "OFL.txt",           "README.txt"};
    if (!givenWeb.empty()) expected.insert("web");
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        EXPECT_TRUE(entry.is_regular_file() || entry.path().filename() == "web") << entry.path();
        found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, expected);
    if (!givenWeb.empty()) {
        EXPECT_EQ(testing_support::packagedWebDifference(folder / "web", givenWeb), "");
    }
    EXPECT_EQ(TempDir::readFile(folder / "font9.tmf"), sourceTreeFile("data/font9.tmf"));
    EXPECT_EQ(TempDir::readFile(folder / "test4.TXT"), sourceTreeFile("data/test4.TXT"));
    // The README as Notepad shows it: UTF-8 marked as such, and CR LF at every line's end.
    const std::string readme = TempDir::readFile(folder / "README.txt");
    EXPECT_EQ(readme.rfind("\xEF\xBB\xBF", 0), 0U);
    EXPECT_EQ(countOf(readme, "\n"), countOf(readme, "\r\n"));
    EXPECT_NE(readme.find("=== Татарча ==="), std::string::npos);
    EXPECT_NE(readme.find("=== По-русски ==="), std::string::npos);

    // The simulated machine on the same files shows what the screens must look like, up to the last
    // question answered; the results are the draw's.
    testing_support::putProgramFiles(simFolder_.path(), sourceTreeFile("data/test4.TXT"));
    constexpr int kAsked = 10;  // of the sample's 14 questions
    Walk answered = sdltest::throughRegistration();
    for (int q = 1; q <= kAsked; ++q) answered.push_back(sdltest::question(q));
    ASSERT_NO_FATAL_FAILURE(
        runSimulated(answered + Walk{sdltest::then(sdltest::kSpaceKey)} + sdltest::outThroughTheMenu()));

    ASSERT_NO_FATAL_FAILURE(startCommand({BELEMCHEK_WINE, (folder / "belemchek.exe").string()}, folder));
    ASSERT_TRUE(walk(answered));
    // The record is written as the results screen comes up; which questions were drawn, and so the
    // mark, is the program's own draw.
    const fs::path log = folder / "rezf.txt";
    std::string record;
    for (const double deadline = monotonic_s() + sdltest::kPatience_s; monotonic_s() < deadline; usleep(200'000)) {
        if (fs::exists(log) && countOf(record = TempDir::readFile(log), "\r\n") == 6) break;
    }
    EXPECT_EQ(countOf(record, "\r\n"), 6U) << record;
    EXPECT_NE(record.find(platform::codepage::fromUtf8("Abcd  7нче класс укучысы\r\n")), std::string::npos);
    display_.closeWindow(window_);
    EXPECT_EQ(waitForExit(), 0);

    // The zip's teachers' tool gathers that record into a table there.
    sdltest::ProcessOptions inFolder;
    inFolder.directory = folder;
    inFolder.environment["LANGUAGE"] = "en";
    const auto table = sdltest::runCommand(
        {BELEMCHEK_WINE, (folder / "belemchek-teacher.exe").string(), "results", "-o", "results.csv"}, inFolder);
    EXPECT_EQ(table.status, 0) << table.errors;
    const std::string csv = TempDir::readFile(folder / "results.csv");
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFTest,Pupil,Class,")) << csv;
    EXPECT_NE(csv.find(",Abcd,7,"), std::string::npos) << csv;
    EXPECT_EQ(countOf(csv, "\r\n"), 2U) << "the header and the one record";

    // Its serve command, started there as the README says, finds the page in web\ beside it.
    const std::vector<std::string> serve = {BELEMCHEK_WINE, (folder / "belemchek-teacher.exe").string(), "serve",
                                            "--bind", "127.0.0.1", "--port", "0"};
    const auto run = testing_support::runServe(serve, inFolder, {"/", "/test4.TXT"});
    if (givenWeb.empty()) {
        EXPECT_EQ(run.endStatus, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find("The pupils' page"), std::string::npos) << run.errors;
        return;
    }
    EXPECT_EQ(run.endStatus, 0) << run.output << run.errors;
    ASSERT_EQ(run.answers.size(), 2U) << "serve told no address: " << run.output << run.errors;
    EXPECT_EQ(run.answers.at("/").status, 200);
    EXPECT_TRUE(run.answers.at("/").body == TempDir::readFile(givenWeb / "index.html")) << "/ is not the page";
    EXPECT_EQ(run.answers.at("/test4.TXT").body, sourceTreeFile("data/test4.TXT"));
}

}  // namespace
