// The installed program, as `cmake --install --prefix` lays it out: the programs and their data, a
// menu entry that desktop-file-validate accepts, the icon cut out of the title screen, the menu
// entry's command, which starts the program in the user's folder ~/Белемчек, copies there only what
// is missing and writes nothing under the prefix, and the browser build that the teachers' tool
// serves, when the build is given one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/png_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/packaged_web.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::sourceTreeFile;
using testing_support::TempDir;

const std::string kUserFolder = "Белемчек";

// `cmake --install` of this build folder into `prefix`. Only the default component, so that the
// manifest it leaves in the build folder is not the one of a user's own `cmake --install`.
// What went wrong, or "" when the install worked.
std::string installInto(const fs::path& prefix) {
    const auto r = testing_support::runCommand({BELEMCHEK_CMAKE, "--install", BELEMCHEK_BUILD_DIR, "--prefix",
                                                prefix.string(), "--component", "Unspecified"});
    return r.status == 0 ? "" : "cmake --install failed: " + r.output + r.errors;
}
void install(const fs::path& prefix) {
    const std::string failed = installInto(prefix);
    ASSERT_EQ(failed, "");
}

// The value of a key of the desktop entry's main group, as it stands in the file.
std::optional<std::string> entryValue(const std::string& entry, const std::string& key) {
    const std::string line = "\n" + key + "=";
    const auto at = ("\n" + entry).find(line);
    if (at == std::string::npos) return std::nullopt;
    const auto start = at + line.size() - 1;
    return entry.substr(start, entry.find('\n', start) - start);
}

// The Exec key as a command line, read as a desktop reads it: the string's own escapes first, then
// double-quoted arguments with \" \` \$ \\ inside them.
std::vector<std::string> execArguments(const std::string& exec) {
    std::string unescaped;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) {
            const char c = exec[++i];
            unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            unescaped += exec[i];
        }
    }
    std::vector<std::string> args;
    std::string arg;
    bool inArg = false, quoted = false;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (c == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') {  // a literal %, quoted or not
            arg += unescaped[++i];
            inArg = true;
        } else if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                arg += c == '\\' && i + 1 < unescaped.size() ? unescaped[++i] : c;
            }
        } else if (c == '"') {
            quoted = inArg = true;
        } else if (c == ' ') {
            if (inArg) args.push_back(arg);
            arg.clear();
            inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (inArg) args.push_back(arg);
    return args;
}

// Every file and folder under a tree with its size and time of change: what a start must not alter.
std::map<std::string, std::string> listing(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        files[fs::relative(e.path(), root).string()] =
            std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

class InstallTest : public ::testing::Test {
protected:
    // A failure here would only skip the tests: each test fails on it instead, in SetUp.
    static void SetUpTestSuite() {
        prefix_ = new TempDir();
        installFailure_ = installInto(prefix_->path());
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(installFailure_, "");
        ASSERT_TRUE(fs::exists(prefix() / "bin" / "belemchek")) << "the install left no program";
    }

    static const fs::path& prefix() { return prefix_->path(); }
    static std::string menuEntry() { return TempDir::readFile(prefix() / "share/applications/belemchek.desktop"); }

    // The menu entry's command with `extra` arguments, for a user whose home is `home`. --version is
    // the one argument that lets the window program end at once on a machine without a display.
    static testing_support::CommandResult startFromMenu(const fs::path& home,
                                                        const std::vector<std::string>& extra = {"--version"}) {
        std::vector<std::string> argv = execArguments(entryValue(menuEntry(), "Exec").value_or(""));
        argv.insert(argv.end(), extra.begin(), extra.end());
        testing_support::ProcessOptions options;
        options.environment["HOME"] = home.string();
        return testing_support::runCommand(argv, options);
    }

    static TempDir* prefix_;
    static std::string installFailure_;
    TempDir home_;
};

TempDir* InstallTest::prefix_ = nullptr;
std::string InstallTest::installFailure_;

TEST_F(InstallTest, PutsTheProgramsAndTheFilesTheProgramNeedsUnderThePrefix) {
    for (const char* program : {"belemchek", "belemchek-sim", "belemchek-teacher"}) {
        const auto path = prefix() / "bin" / program;
        EXPECT_EQ(access(path.c_str(), X_OK), 0) << path;
    }
    for (const char* file : {"font9.tmf", "test4.TXT", "OFL.txt"}) {
        EXPECT_EQ(TempDir::readFile(prefix() / "share/belemchek" / file), sourceTreeFile(std::string("data/") + file))
            << file;
    }
    for (const char* file : {"share/man/man1/belemchek.1.gz", "share/man/man1/belemchek-sim.1.gz",
                             "share/man/man1/belemchek-teacher.1.gz", "share/doc/belemchek/copyright",
                             "share/doc/belemchek/changelog.gz", "share/pixmaps/belemchek.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    // The installed sample bank is one the program runs.
    const auto check = testing_support::runCommand(
        {(prefix() / "bin/belemchek-teacher").string(), "check", (prefix() / "share/belemchek/test4.TXT").string()});
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
}

TEST_F(InstallTest, TheMenuEntryIsValidAndNamesTheProgramInThreeLanguages) {
    const fs::path entry = prefix() / "share/applications/belemchek.desktop";
    const auto r = testing_support::runCommand({BELEMCHEK_DESKTOP_FILE_VALIDATE, entry.string()});
    EXPECT_EQ(r.status, 0) << r.output << r.errors;
    EXPECT_EQ(r.output + r.errors, "");  // not even a hint

    const std::string text = menuEntry();
    const std::map<std::string, std::string> expected{
        {"Type", "Application"},
        {"Name", "Belemchek"},
        {"Name[tt]", "Белемчек"},
        {"Name[ru]", "Белемчек"},
        {"Comment", "A quiz for school pupils, in Tatar"},
        {"Comment[tt]", "Укучылар өчен тест"},
        {"Comment[ru]", "Тест для школьников на татарском языке"},
        {"Icon", "belemchek"},
        {"Terminal", "false"},
        {"Exec", (prefix() / "libexec/belemchek/belemchek-start").string()},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(entryValue(text, key), value) << key;
}

TEST_F(InstallTest, TheIconIsTheCornerOfTheTitleScreenTwiceAsLarge) {
    const fs::path icon = prefix() / "share/icons/hicolor/256x256/apps/belemchek.png";
    const auto image = platform::sim::decodeIndexedPng(TempDir::readFile(icon));
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);
    // The committed picture of the title screen, which the scenario tests hold to what the program draws.
    const auto title = platform::sim::decodeIndexedPng(sourceTreeFile("docs/shots/title.png"));
    EXPECT_EQ(image.palette, title.palette);
    int wrong = 0;
    for (int y = 0; y < 256 && wrong < 5; ++y) {
        for (int x = 0; x < 256 && wrong < 5; ++x) {
            const auto got = image.pixels[static_cast<std::size_t>(y * 256 + x)];
            const auto want = title.pixels[static_cast<std::size_t>((120 + y / 2) * title.width + 100 + x / 2)];
            if (got != want) {
                ++wrong;
                ADD_FAILURE() << "icon pixel (" << x << ", " << y << ") is " << int{got} << ", not " << int{want};
            }
        }
    }
    EXPECT_EQ(TempDir::readFile(prefix() / "share/pixmaps/belemchek.png"), TempDir::readFile(icon));
}

TEST_F(InstallTest, TheFirstStartMakesTheUsersFolderWithTheSampleBankAndTheLetters) {
    const auto r = startFromMenu(home_.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "belemchek " BELEMCHEK_VERSION "\n");  // the window program, reached through the launcher
    const fs::path folder = home_ / kUserFolder;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"font9.tmf", "test4.TXT"}));  // no log before a test is done
    EXPECT_EQ(TempDir::readFile(folder / "test4.TXT"), sourceTreeFile("data/test4.TXT"));
    EXPECT_EQ(TempDir::readFile(folder / "font9.tmf"), sourceTreeFile("data/font9.tmf"));
}

TEST_F(InstallTest, LaterStartsCopyOnlyWhatIsMissingAndTouchNothingElse) {
    struct Case {
        std::string what;
        std::map<std::string, std::string> before;  // the folder's files before the start
        std::map<std::string, std::string> after;   // and after it ("" for the installed copy)
    };
    const std::vector<Case> cases{
        {"the teacher's own bank and a log", {{"test4.TXT", "own bank"}, {"rezf.txt", "old results"}},
         {{"test4.TXT", "own bank"}, {"rezf.txt", "old results"}, {"font9.tmf", ""}}},
        {"files copied from old disks in capitals", {{"TEST4.TXT", "old bank"}, {"FONT9.TMF", "old letters"}},
         {{"TEST4.TXT", "old bank"}, {"FONT9.TMF", "old letters"}}},
        {"the letters only", {{"font9.tmf", "own letters"}}, {{"font9.tmf", "own letters"}, {"test4.TXT", ""}}},
        {"a copy once cut short", {{".test4.TXT.part", "cut"}}, {{"test4.TXT", ""}, {"font9.tmf", ""}}},
    };
    for (const Case& c : cases) {
        const TempDir home;
        const fs::path folder = home / kUserFolder;
        fs::create_directory(folder);
        for (const auto& [name, bytes] : c.before) home.write(kUserFolder + "/" + name, bytes);
        const auto r = startFromMenu(home.path());
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.errors;
        std::map<std::string, std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            const std::string bytes = TempDir::readFile(e.path());
            const fs::path installed = prefix() / "share/belemchek" / name;
            found[name] = fs::exists(installed) && bytes == TempDir::readFile(installed) ? "" : bytes;
        }
        EXPECT_EQ(found, c.after) << c.what;
    }
}

TEST_F(InstallTest, AUsersFolderThatIsALinkToAnotherIsUsedThroughTheLink) {
    // A teacher may point every pupil's folder at one shared folder of banks and results.
    const TempDir shared;
    fs::create_directory_symlink(shared.path(), home_ / kUserFolder);
    const auto r = startFromMenu(home_.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(fs::is_symlink(home_ / kUserFolder));
    EXPECT_TRUE(fs::exists(shared / "test4.TXT"));
    EXPECT_TRUE(fs::exists(shared / "font9.tmf"));
}

TEST_F(InstallTest, AFolderThatCannotBeMadeIsNamedAndTheProgramIsNotStarted) {
    home_.write(kUserFolder, "a file where the folder would be");
    const auto r = startFromMenu(home_.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "");
    EXPECT_NE(r.errors.find("belemchek-start: cannot make the folder " + (home_ / kUserFolder).string()), std::string::npos)
        << r.errors;
    EXPECT_EQ(TempDir::readFile(home_ / kUserFolder), "a file where the folder would be");
}

TEST_F(InstallTest, StartsWriteNothingUnderThePrefix) {
    const auto before = listing(prefix());
    ASSERT_EQ(startFromMenu(home_.path()).status, 0);
    ASSERT_EQ(startFromMenu(home_.path()).status, 0);
    EXPECT_EQ(listing(prefix()), before);
}

// Where `serve` looks for the pupils' page from a program in bin/: share/belemchek/web beside bin/.
// There is the browser build the build was given (BELEMCHEK_WEB_FOLDER), its page and program only:
// serve hands out the bank and the letters of the folder it serves, never copies beside the page.
// Without one the install has no such folder, and serve says where it looked.
TEST_F(InstallTest, TheTeachersToolServesTheBrowserBuildInstalledBesideIt) {
    const fs::path installed = prefix() / "share/belemchek/web";
    const fs::path given = BELEMCHEK_WEB_FOLDER;
    const TempDir served;
    served.write("test4.TXT", TempDir::readFile(prefix() / "share/belemchek/test4.TXT"));
    served.write("font9.tmf", TempDir::readFile(prefix() / "share/belemchek/font9.tmf"));
    testing_support::ProcessOptions teacher;
    teacher.directory = served.path();
    teacher.environment = {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}};
    const std::vector<std::string> serve = {(prefix() / "bin/belemchek-teacher").string(), "serve", "--bind", "127.0.0.1",
                                            "--port", "0"};
    if (given.empty()) {
        EXPECT_FALSE(fs::exists(installed));
        const auto r = testing_support::runCommand(serve, teacher);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.errors.find("The pupils' page"), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(installed.string()), std::string::npos) << r.errors;
        return;
    }

    EXPECT_EQ(testing_support::packagedWebDifference(installed, given), "");
    const auto run = testing_support::runServe(serve, teacher, {"/", "/belemchek.wasm", "/test4.TXT"});
    EXPECT_EQ(run.endStatus, 0) << run.output << run.errors;
    ASSERT_EQ(run.answers.size(), 3U) << "serve told no address: " << run.output << run.errors;
    const auto& index = run.answers.at("/");
    EXPECT_EQ(index.status, 200);
    EXPECT_EQ(index.contentType, "text/html; charset=utf-8");
    EXPECT_TRUE(index.body == TempDir::readFile(given / "index.html")) << "/ is not the page";
    const auto& program = run.answers.at("/belemchek.wasm");
    EXPECT_EQ(program.contentType, "application/wasm");
    EXPECT_TRUE(program.body == TempDir::readFile(given / "belemchek.wasm")) << "/belemchek.wasm is not the program";
    EXPECT_EQ(run.answers.at("/test4.TXT").body, served.read("test4.TXT"));
}

TEST(InstallInAnOddPrefix, TheMenuEntryQuotesThePathAndItsCommandStillStartsTheProgram) {
    const TempDir parent;
    const fs::path prefix = parent / "my programs \"$HOME\" 100%";
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    const fs::path entry = prefix / "share/applications/belemchek.desktop";
    const auto valid = testing_support::runCommand({BELEMCHEK_DESKTOP_FILE_VALIDATE, entry.string()});
    EXPECT_EQ(valid.status, 0) << valid.output << valid.errors;
    EXPECT_EQ(valid.output + valid.errors, "");

    const auto exec = entryValue(TempDir::readFile(entry), "Exec");
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(exec->front(), '"') << *exec;
    std::vector<std::string> argv = execArguments(*exec);
    ASSERT_EQ(argv, std::vector<std::string>{(prefix / "libexec/belemchek/belemchek-start").string()}) << *exec;
    const TempDir home;
    argv.push_back("--version");
    testing_support::ProcessOptions options;
    options.environment["HOME"] = home.path().string();
    const auto r = testing_support::runCommand(argv, options);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "belemchek " BELEMCHEK_VERSION "\n");
    EXPECT_TRUE(fs::exists(home / kUserFolder / "test4.TXT"));
}

}  // namespace
