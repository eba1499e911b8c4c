// The Windows setup program as a school's administrator uses it, under Wine in a prefix of its own
// (scripts/test-windows-setup): a silent installation (/S); the programs, the shortcut and the entry
// in the list of installed programs where Windows looks for them; the program started as its
// Start-menu shortcut starts it, taking a whole test on the teacher's bank in the shared folder and
// writing there the record that belemchek-sim.exe writes, which the installed teachers' tool makes a
// table of; that tool's serve command handing out the pupils' page installed beside it, when the setup
// was made with a browser build; the setup run again over the installation; and the uninstaller run as
// that list runs it, which leaves the bank, the font and the log behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "tests/sdl/program_fixture.h"
#include "tests/sdl/shell_link.h"
#include "tests/sdl/walk.h"
#include "tests/support/bank_builder.h"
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

constexpr char kUninstallKey[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Belemchek";
constexpr char kProgramFolder[] = "C:\\Program Files\\Belemchek";
constexpr char kDataFolder[] = "C:\\users\\Public\\Documents\\Белемчек";  // Wine's public documents

using sdltest::countOf;

// A bank of the teacher's own, in the code page: two questions, both asked. Answer 1 is right in
// the first and wrong in the second, so answering 1 twice gives one error in whatever order the
// program draws them.
std::string twoQuestionBank() {
    return testing_support::BankBuilder("Сынау")
        .question({"Беренче сорау", "икенче юл", {"Бер", "Ике", "Өч", "Дүрт"}, "1"})
        .question({"Икенче сорау", "икенче юл", {"Бер", "Ике", "Өч", "Дүрт"}, "2"})
        .bytes();
}

// The values of the first key in a registry export (reg export), strings unescaped.
std::map<std::string, std::string> registryValues(const std::string& exported) {
    std::map<std::string, std::string> values;
    std::istringstream in(sdltest::utf8FromUtf16le(exported));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto equals = line.find("\"=");
        if (line.empty() || line[0] != '"' || equals == std::string::npos) continue;
        std::string value = line.substr(equals + 2);
        if (!value.empty() && value[0] == '"') {
            std::string text;
            for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i) text += value[i] == '\\' ? value[++i] : value[i];
            value = text;
        }
        values[line.substr(1, equals - 1)] = value;
    }
    return values;
}

class SetupTest : public ProgramTest {
protected:
    void SetUp() override {
        const char* prefix = std::getenv("WINEPREFIX");
        ASSERT_TRUE(prefix != nullptr && *prefix != '\0') << "no WINEPREFIX: run scripts/test-windows-setup";
        prefix_ = prefix;
        installFolder_ = unixPath(kProgramFolder);
        dataFolder_ = unixPath(kDataFolder);
        shortcut_ = unixPath("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Белемчек.lnk");
        // A machine the program was never installed on; the test removes nothing that is there.
        ASSERT_FALSE(fs::exists(installFolder_) || fs::exists(dataFolder_) || fs::exists(shortcut_))
            << "Belemchek is installed in " << prefix_ << " already: scripts/test-windows-setup makes a fresh prefix";
    }

    // Where a path on the prefix's drive C: is for Linux.
    [[nodiscard]] fs::path unixPath(const std::string& windowsPath) const {
        EXPECT_EQ(windowsPath.rfind("C:\\", 0), 0U) << windowsPath;
        std::string relative = windowsPath.substr(3);
        for (char& c : relative) c = c == '\\' ? '/' : c;
        return prefix_ / "drive_c" / relative;
    }

    sdltest::CommandResult wine(std::vector<std::string> command, double timeout_s = 60.0) const {
        command.insert(command.begin(), BELEMCHEK_WINE);
        sdltest::ProcessOptions here;
        here.directory = simFolder_.path();
        return sdltest::runCommand(command, here, timeout_s);
    }

    void install() const {
        const auto r = wine({BELEMCHEK_WINDOWS_SETUP, "/S"}, 120.0);
        ASSERT_EQ(r.status, 0) << r.output << r.errors;
    }

    // The program's entry in the list of installed programs, nullopt when there is none.
    [[nodiscard]] std::optional<std::map<std::string, std::string>> uninstallEntry() const {
        fs::remove(simFolder_ / "entry.reg");
        if (wine({"reg", "export", kUninstallKey, "entry.reg", "/y"}).status != 0) return std::nullopt;
        return registryValues(simFolder_.read("entry.reg"));
    }

    // Runs the entry's quiet uninstaller, as a deployment tool does, and waits for its last step, the
    // entry's removal: the uninstaller hands its work to a copy of itself and ends at once.
    void uninstall() const {
        const auto entry = uninstallEntry();
        ASSERT_TRUE(entry.has_value());
        const std::string command = entry->at("QuietUninstallString");
        ASSERT_EQ(command, std::string("\"") + kProgramFolder + "\\uninstall.exe\" /S");
        const auto closing = command.find('"', 1);
        const auto r = wine({command.substr(1, closing - 1), command.substr(closing + 2)});
        ASSERT_EQ(r.status, 0) << r.errors;
        bool gone = false;
        for (const double deadline = monotonic_s() + 60.0; !gone && monotonic_s() < deadline;) {
            gone = !uninstallEntry().has_value();
            if (!gone) usleep(200'000);
        }
        ASSERT_TRUE(gone) << "the uninstaller left its entry";
    }

    fs::path prefix_;
    fs::path installFolder_;
    fs::path dataFolder_;
    fs::path shortcut_;
};

TEST_F(SetupTest, InstalledSilentlyItTakesATestInItsShortcutsFolderAndItsUninstallerLeavesTheBankAndTheLog) {
    ASSERT_NO_FATAL_FAILURE(install());

    // The programs under Program Files, with the uninstaller; the files a teacher works with in the
    // public documents, and no log before the first test.
    for (const char* name : {"belemchek.exe", "belemchek-sim.exe", "belemchek-teacher.exe", "uninstall.exe"}) {
        EXPECT_TRUE(fs::is_regular_file(installFolder_ / name)) << name;
    }
    EXPECT_FALSE(fs::exists(installFolder_ / "test4.TXT"));
    EXPECT_EQ(TempDir::readFile(dataFolder_ / "font9.tmf"), sourceTreeFile("data/font9.tmf"));
    EXPECT_EQ(TempDir::readFile(dataFolder_ / "test4.TXT"), sourceTreeFile("data/test4.TXT"));
    EXPECT_EQ(TempDir::readFile(dataFolder_ / "OFL.txt"), sourceTreeFile("data/OFL.txt"));
    EXPECT_FALSE(fs::exists(dataFolder_ / "rezf.txt"));
    // The README as Notepad shows it, telling where the files are.
    const std::string readme = TempDir::readFile(dataFolder_ / "README.txt");
    EXPECT_EQ(readme.rfind("\xEF\xBB\xBF", 0), 0U);
    EXPECT_EQ(countOf(readme, "\n"), countOf(readme, "\r\n"));
    EXPECT_NE(readme.find("Белемчек " BELEMCHEK_VERSION " —"), std::string::npos);
    EXPECT_NE(readme.find("«Уртак документлар\\Белемчек»"), std::string::npos);
    EXPECT_NE(readme.find("«Общие документы\\Белемчек»"), std::string::npos);
    // And where the teachers' tool is, which has no shortcut.
    EXPECT_EQ(countOf(readme, "\"C:\\Program Files\\Belemchek\\belemchek-teacher.exe\" results"), 2U);
    // Every user may write in the shared folder. Wine keeps no access list of a folder; it turns an
    // entry that lets a group of the user write there into the Unix group's write bit. The programs'
    // folder, made by the same setup, keeps what everyone may do there: read.
    EXPECT_NE(fs::status(dataFolder_).permissions() & fs::perms::group_write, fs::perms::none);
    EXPECT_EQ(fs::status(installFolder_).permissions() & fs::perms::group_write, fs::perms::none);

    // The entry in Windows' list of installed programs.
    const auto entry = uninstallEntry();
    ASSERT_TRUE(entry.has_value()) << "no " << kUninstallKey;
    EXPECT_EQ(entry->at("DisplayName"), "Белемчек");
    EXPECT_EQ(entry->at("DisplayVersion"), BELEMCHEK_VERSION);
    EXPECT_EQ(entry->at("InstallLocation"), kProgramFolder);
    EXPECT_EQ(entry->at("UninstallString"), std::string("\"") + kProgramFolder + "\\uninstall.exe\"");

    // The Start menu's shortcut: the installed program, started in the shared folder.
    const auto link = sdltest::readShellLink(TempDir::readFile(shortcut_));
    ASSERT_TRUE(link.has_value()) << shortcut_ << " is no shortcut";
    EXPECT_EQ(link->target, std::string(kProgramFolder) + "\\belemchek.exe");
    EXPECT_EQ(link->workingFolder, kDataFolder);
    EXPECT_EQ(link->arguments, "");

    // The teacher puts a bank of their own there; a pupil takes the test.
    const std::string bank = twoQuestionBank();
    const fs::path folder = unixPath(link->workingFolder);
    TempDir::writeFile(folder / "test4.TXT", bank);
    testing_support::putProgramFiles(simFolder_.path(), bank);
    const Walk steps = sdltest::throughRegistration() +
                       Walk{sdltest::question(1), sdltest::question(2),
                            sdltest::at("results.png", sdltest::kSpaceKey)} +
                       sdltest::outThroughTheMenu();
    ASSERT_NO_FATAL_FAILURE(runSimulated(steps));
    ASSERT_NO_FATAL_FAILURE(startCommand({BELEMCHEK_WINE, unixPath(link->target).string()}, folder));
    EXPECT_EQ(display_.windowName(window_), "Белемчек");
    ASSERT_TRUE(walk(steps));
    ASSERT_EQ(waitForExit(10.0), 0);
    const std::string record = TempDir::readFile(folder / "rezf.txt");
    EXPECT_EQ(record, simFolder_.read("rezf.txt"));
    EXPECT_EQ(countOf(record, "\r\n"), 6U);
    EXPECT_NE(record.find(platform::codepage::fromUtf8("Сез  1 тапкыр ялгыштыгыз.\r\n")), std::string::npos);

    // The installed teachers' tool, started in that folder as its README says, makes a table of it.
    sdltest::ProcessOptions inFolder;
    inFolder.directory = folder;
    inFolder.environment["LANGUAGE"] = "en";
    const auto table = sdltest::runCommand(
        {BELEMCHEK_WINE, (installFolder_ / "belemchek-teacher.exe").string(), "results", "-o", "results.csv"}, inFolder);
    EXPECT_EQ(table.status, 0) << table.errors;
    const std::string csv = TempDir::readFile(folder / "results.csv");
    EXPECT_NE(csv.find(",Abcd,7,"), std::string::npos) << csv;
    EXPECT_EQ(countOf(csv, "\r\n"), 2U) << "the header and the one record: " << csv;
    fs::remove(folder / "results.csv");

    // Its serve command, started there as the README says, finds the browser build in web\ beside it
    // and hands out its page with the teacher's bank; a setup made without one has no web\, and its
    // README tells of none.
    const fs::path givenWeb = BELEMCHEK_WINDOWS_WEB;
    const fs::path web = installFolder_ / "web";
    const std::string serveLine = "\"C:\\Program Files\\Belemchek\\belemchek-teacher.exe\" serve";
    const auto run = testing_support::runServe(
        {BELEMCHEK_WINE, (installFolder_ / "belemchek-teacher.exe").string(), "serve", "--bind", "127.0.0.1", "--port", "0"},
        inFolder, {"/", "/test4.TXT"});
    if (givenWeb.empty()) {
        EXPECT_FALSE(fs::exists(web));
        EXPECT_EQ(countOf(readme, serveLine), 0U);
        EXPECT_EQ(run.endStatus, 2) << run.output << run.errors;
    } else {
        EXPECT_EQ(testing_support::packagedWebDifference(web, givenWeb), "");
        EXPECT_EQ(countOf(readme, serveLine), 2U);
        EXPECT_EQ(run.endStatus, 0) << run.output << run.errors;
        ASSERT_EQ(run.answers.size(), 2U) << "serve told no address: " << run.output << run.errors;
        EXPECT_EQ(run.answers.at("/").status, 200);
        EXPECT_TRUE(run.answers.at("/").body == TempDir::readFile(givenWeb / "index.html")) << "/ is not the page";
        EXPECT_EQ(run.answers.at("/test4.TXT").body, bank);
    }

    // The setup run again over the installation: the programs are there, the teacher's bank and the
    // log as they were.
    ASSERT_NO_FATAL_FAILURE(install());
    EXPECT_TRUE(fs::is_regular_file(installFolder_ / "belemchek.exe"));
    EXPECT_EQ(TempDir::readFile(folder / "test4.TXT"), bank);
    EXPECT_EQ(TempDir::readFile(folder / "rezf.txt"), record);

    // Uninstalled: the programs, the shortcut and the entry are gone; the bank, the font and the log
    // stay.
    ASSERT_NO_FATAL_FAILURE(uninstall());
    EXPECT_FALSE(fs::exists(installFolder_));
    EXPECT_FALSE(fs::exists(shortcut_));
    EXPECT_EQ(TempDir::readFile(folder / "test4.TXT"), bank);
    EXPECT_EQ(TempDir::readFile(folder / "rezf.txt"), record);
    EXPECT_EQ(TempDir::readFile(folder / "font9.tmf"), sourceTreeFile("data/font9.tmf"));
}

}  // namespace
