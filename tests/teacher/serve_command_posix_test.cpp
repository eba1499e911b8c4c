// belemchek-teacher serve started as a teacher starts it, told each record, and ended with Ctrl+C
// (SIGINT), which a test can send to a POSIX program only (ChildProcess::signal).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/network_addresses.h"
#include "tests/support/child_process.h"
#include "tests/teacher/process.h"
#include "tests/teacher/serve_client.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

// Handed to each run whose messages are compared in English, so that the wording does not follow
// the language set on the computer that runs the tests.
const std::vector<std::string> kEnglish = {"LANGUAGE=en", "LANG=en_US.UTF-8"};

// Output of the program, once it holds what is looked for (or the patience ran out).
std::string outputWith(ChildProcess& program, const std::string& text) {
    // One deadline for the whole wait: all the polls below share a single kPatience_s instead of
    // starting it anew each time.
    const double until = testing_support::monotonic_s() + testing_support::kPatience_s;
    std::string out = program.output();
    // A program that has ended stops the wait too, so a failed start shows up at once and not
    // after the full patience.
    while (out.find(text) == std::string::npos && program.running() && testing_support::monotonic_s() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        out = program.output();
    }
    // Read once more, since the program may have written its last words after the read in the loop
    // and before running() turned false.
    return program.output();
}

int portIn(const std::string& out) {
    std::smatch match;
    // The slash after the digits makes sure the number is whole: output caught halfway, at “:491”,
    // does not match.
    if (!std::regex_search(out, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/"))) return 0;
    return std::stoi(match[1]);
}

// The options in args follow “serve”, and the program is given the served folder to run in, so a
// relative “web” means the page folder inside it.
ChildProcess startServe(const ServeFolder& folder, std::vector<std::string> args, const std::vector<std::string>& env) {
    std::vector<std::string> argv = {BELEMCHEK_TEACHER, "serve"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ChildProcess(argv, processOptions(env, folder.path()));
}

TEST(ServeCommand, TellsEachRecordAndEndsCleanlyOnCtrlC) {
    ServeFolder folder;
    // Port 0 lets the system choose a free port, so a port already in use cannot fail the test.
    // The one chosen is then read from the output.
    ChildProcess server = startServe(folder, {"--bind", "127.0.0.1", "--port", "0", "--web", "web"}, kEnglish);
    // This sentence closes the greeting. Waiting for it means that started holds the whole text,
    // which is compared in full below.
    const std::string started = outputWith(server, "Ctrl+C ends the server.");
    const int port = portIn(started);
    ASSERT_GT(port, 0) << started << server.errors();
    // The program prints the log's resolved path. Without canonical() a temporary folder reached
    // through a symbolic link would compare unequal.
    const std::string log = (fs::canonical(folder.path()) / "rezf.txt").string();
    EXPECT_EQ(started, "Results are written into “" + log + "”. Test: “" + std::string(kServedTitle) +
                           "”. Pupils open one of these addresses in a browser:\n"
                           "  http://127.0.0.1:" + std::to_string(port) + "/\n"
                           "Only a browser on this computer can open http://127.0.0.1:" + std::to_string(port) + "/.\n"
                           "Each result is shown here as it arrives. Ctrl+C ends the server.\n");

    httplib::Client pupil("127.0.0.1", port);
    // One error in ten must give mark 4 and three in ten mark 2, as the lines expected from the
    // server below say.
    const std::string alfia = recordBytes(kServedTitle, "Әлфия", 5, 1, kServedToAsk);
    const std::string zarina = recordBytes(kServedTitle, "Zarina", 10, 3, kServedToAsk);
    EXPECT_EQ(sendRecord(pupil, "first-record-identity", alfia)->status, 201);
    EXPECT_EQ(sendRecord(pupil, "first-record-identity", alfia)->status, 200);
    EXPECT_EQ(sendRecord(pupil, "second-record-identity", zarina)->status, 201);
    EXPECT_EQ(pupil.Get("/rezf.txt")->status, 404);

    // A second server on the same folder would write the same records again.
    const ProcessRun second = runTeacher({"serve", "--bind", "127.0.0.1", "--port", "0", "--web", "web"}, folder.path(), kEnglish);
    // The second server must end by itself with status 2, while the first keeps running and holds
    // the folder.
    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(second.err.starts_with("Another belemchek-teacher serve is already receiving results into “")) << second.err;

    server.signal(SIGINT);
    EXPECT_EQ(server.wait(testing_support::kPatience_s), 0) << server.errors();
    // Read only after wait(), so that the closing line with the count is in it.
    const std::string out = server.output();
    // Three records were accepted with 201 or 200, but the repeated one gets no line of its own
    // and is not counted: two lines, “2 results”.
    EXPECT_TRUE(out.ends_with("Ctrl+C ends the server.\n1. Әлфия, class 5: mark 4\n2. Zarina, class 10: mark 2\n"
                              "Server ended. 2 results received.\n"))
        << out;
    EXPECT_EQ(server.errors(), "");
    EXPECT_EQ(folder.log(), alfia + zarina);
}

TEST(ServeCommand, ListensOnEveryNetworkWithAWarningWhenNoAddressIsGiven) {
    ServeFolder folder;
    // Without --bind the server listens on every network. LANGUAGE=tt asks for the Tatar messages
    // that are looked for below.
    ChildProcess server = startServe(folder, {"--port", "0", "--web", "web"}, {"LANGUAGE=tt"});
    const std::string out = outputWith(server, "Ctrl+C туктата.");
    EXPECT_NE(out.find("\nИгътибар: серверга бу компьютерның барлык челтәрләреннән керергә була."), std::string::npos) << out;
    EXPECT_TRUE(out.starts_with("Нәтиҗәләр «")) << out;
    // The addresses of the computer's networks, not the loopback, which no pupil's device reaches.
    for (const std::string& address : platform::networkAddresses()) {
        EXPECT_NE(out.find("  http://" + address + ":"), std::string::npos) << address << "\n" << out;
    }
    // Checked only when the computer has a network address, for otherwise there is no other
    // address that should have taken the loopback's place.
    if (!platform::networkAddresses().empty()) {
        EXPECT_EQ(out.find("http://127.0.0.1"), std::string::npos) << out;
    }
    // SIGTERM must end the server as gently as Ctrl+C does: status 0 and the closing line, here
    // with no results.
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(testing_support::kPatience_s), 0);
    EXPECT_TRUE(server.output().ends_with("Сервер туктады. 0 нәтиҗә кабул ителде.\n")) << server.output();
}

}  // namespace
}  // namespace teacher::testing
