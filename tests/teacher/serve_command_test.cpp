// belemchek-teacher serve as the teacher runs it: what it refuses to start with, and its help. The
// addresses it gives, a line for each record and its end on Ctrl+C are in serve_command_posix_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/teacher/process.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;

// The refusals are compared word for word, so the language is fixed for them.
const std::vector<std::string> kEnglish = {"LANGUAGE=en", "LANG=en_US.UTF-8"};

// One way of starting that must be refused. The message is only a beginning, because what follows
// can hold the path of a temporary folder, different on each run.
struct Refusal {
    const char* what;
    std::vector<std::string> args;     // after "serve", run in the folder
    std::string message;               // how standard error begins
};

// Each folder made here has one thing wrong with it, so that a refusal can come only from the
// check its row names.
TEST(ServeCommand, RefusesToStartWithWhatCannotServeAClass) {
    ServeFolder folder;
    fs::create_directory(folder.folder / "empty");
    fs::create_directory(folder.folder / "refused");
    // Five questions to ask out of three: a bank that can be read but not run. The real font goes
    // beside it so that the bank is the only fault.
    folder.folder.write("refused/test4.TXT", bankBytes("Тарих", 3, 5));
    folder.folder.write("refused/font9.tmf", folder.folder.read("font9.tmf"));
    fs::create_directory(folder.folder / "nofont");
    // Here the bank is good, three asked of three, so the checks get as far as the font.
    folder.folder.write("nofont/test4.TXT", bankBytes("Тарих", 3, 3));
    // The font file exists, but at 4079 bytes it must be refused with the same message as a
    // missing one.
    folder.folder.write("nofont/font9.tmf", std::string(4079, '\0'));
    const std::string web = "--web=";
    // Rows that name no folder run in the served one, which is complete, so only the option can be
    // at fault. 65536 is the first number past the allowed range. The bank and font rows pass a
    // good page folder, and the last row spoils only that.
    const std::vector<Refusal> cases = {
        {"no port", {"--port"}, "belemchek-teacher serve: “--port” needs a value after it (for example --port 8080)."},
        {"a port of letters", {"--port", "eighty"}, "belemchek-teacher serve: a port is a number from 0 to 65535"},
        {"a port too large", {"--port", "65536"}, "belemchek-teacher serve: a port is a number from 0 to 65535"},
        {"no address", {"--bind"}, "belemchek-teacher serve: “--bind” needs a value after it"},
        {"two folders", {".", "empty"}, "belemchek-teacher serve: one folder only, but “empty” follows “.”."},
        {"an unknown option", {"--public"}, "belemchek-teacher serve: unknown option “--public”."},
        {"no such folder", {"missing"}, "“missing” is not a folder, or there is none."},
        {"no bank", {"empty", "--web", "web"}, "There is no question bank test4.TXT in “"},
        {"a bank the program refuses", {"refused", "--web", "web"}, "The program does not run the question bank “"},
        {"a font cut short", {"nofont", "--web", "web"}, "There is no font file font9.tmf in “"},
        {"no page", {"--web", "empty"}, "The pupils' page (index.html of the program's browser build) is in none of these folders: empty."},
    };
    for (const Refusal& c : cases) {
        std::vector<std::string> args = {"serve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessRun run = runTeacher(args, folder.path(), kEnglish);
        // A refusal is status 2 with its reason on standard error and nothing on standard output;
        // c.what tells which row failed.
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_TRUE(run.err.starts_with(c.message)) << c.what << ":\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << c.what;
    }
    // Looked at after all the rows have run: a refused start must leave neither a log nor a list
    // of identities behind, in the served folder or in those named.
    for (const char* left : {"rezf.txt", "rezf.ids", "empty/rezf.ids", "refused/rezf.ids"}) {
        EXPECT_FALSE(fs::exists(folder.folder / left)) << left;
    }
}

TEST(ServeCommand, IsInTheHelp) {
    const ProcessRun help = runTeacher({"--help"});
    EXPECT_NE(help.out.find("  serve     pupils take the test in a browser; their results are gathered into rezf.txt"),
              std::string::npos)
        << help.out;
    const ProcessRun own = runTeacher({"serve", "--help"});
    // Help that was asked for is a success: status 0 and standard output, unlike the refusals
    // above.
    EXPECT_EQ(own.status, 0);
    EXPECT_TRUE(own.out.starts_with("Usage: belemchek-teacher serve [FOLDER] [--port N] [--bind ADDRESS] [--web FOLDER]"));
}

}  // namespace
}  // namespace teacher::testing
