// Trying the results log at start-up on a POSIX system: each kind of name that cannot take a record
// is found without waiting and without anything written, and a log that can take one is left as it
// was, or not made when it was missing. Some refusals hold only for a user whom permissions hold
// back; those that need root and Linux (a read-only mount, an immutable file) are in
// appendprobe_linux_test.cpp.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/os/appendprobe.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/screen_messages.h"
#include "tests/support/not_a_file.h"
#include "tests/support/refused_file.h"
#include "tests/support/sim_machine.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct FileState {
    std::string bytes;
    struct timespec modified {};
    struct timespec changed {};
};

FileState stateOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return {TempDir::readFile(path), status.st_mtim, status.st_ctim};
}

bool sameTime(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

TEST(AppendProbe, ALogThatCanTakeARecordIsLeftAsItWasAndAMissingOneIsNotMade) {
    TempDir folder;
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    folder.write("rezf.txt", every);
    const FileState before = stateOf(folder / "rezf.txt");
    EXPECT_FALSE(probeAppend(folder / "rezf.txt"));
    const FileState after = stateOf(folder / "rezf.txt");
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_TRUE(sameTime(after.modified, before.modified)) << "its modification time";
    EXPECT_TRUE(sameTime(after.changed, before.changed)) << "its status change time";

    EXPECT_FALSE(probeAppend(folder / "missing.txt"));
    EXPECT_FALSE(fs::exists(folder / "missing.txt"));

    // A link to a missing file in a folder that is there: the append makes the file at the link's end.
    fs::create_symlink(folder / "made-by-append.txt", folder / "link.txt");
    EXPECT_FALSE(probeAppend(folder / "link.txt"));
    EXPECT_FALSE(fs::exists(folder / "made-by-append.txt"));
}

struct Unwritable {
    const char* what;
    std::function<void(const TempDir&)> make;  // puts something at rezf.txt
    Reason reason;
};

TEST(AppendProbe, EachNameThatCannotTakeARecordIsNamedWithItsReason) {
    std::vector<Unwritable> cases = {
        {"a folder", [](const TempDir& f) { fs::create_directory(f / "rezf.txt"); }, Reason::Folder},
        {"a link to a device", [](const TempDir& f) { fs::create_symlink("/dev/full", f / "rezf.txt"); }, Reason::NotAFile},
        {"a link into a folder that is not there",
         [](const TempDir& f) { fs::create_symlink(f / "gone" / "rezf.txt", f / "rezf.txt"); }, Reason::NotFound},
        {"a loop of links",
         [](const TempDir& f) {
             fs::create_symlink(f / "b.txt", f / "rezf.txt");
             fs::create_symlink(f / "rezf.txt", f / "b.txt");
         },
         Reason::Other},
    };
    if (testing_support::whyNoNamedPipeHere().empty()) {
        cases.push_back({"a named pipe, which nobody reads",
                         [](const TempDir& f) { testing_support::makeNamedPipe(f / "rezf.txt"); }, Reason::NotAFile});
    }
    if (testing_support::whyNoSocketHere().empty()) {
        cases.push_back({"a socket",
                         [](const TempDir& f) {
                             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                             sockaddr_un address{};
                             address.sun_family = AF_UNIX;
                             const std::string path = (f / "rezf.txt").string();
                             ASSERT_LT(path.size(), sizeof(address.sun_path));
                             path.copy(address.sun_path, path.size());
                             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
                             ::close(s);
                         },
                         Reason::NotAFile});
    }
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        c.make(folder);
        const std::error_code error = probeAppend(folder / "rezf.txt");
        ASSERT_TRUE(error);
        EXPECT_EQ(reasonOf(error), c.reason) << error.message();
    }
}

// Permissions hold back every user but root.
TEST(AppendProbe, AFileOrFolderThePermissionsKeepFromWritingIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root is held back by no permissions (see the read-only mount in appendprobe_linux_test.cpp)";
    }
    TempDir folder;
    folder.write("rezf.txt", "earlier\r\n");
    fs::permissions(folder / "rezf.txt", fs::perms::owner_read);
    EXPECT_EQ(reasonOf(probeAppend(folder / "rezf.txt")), Reason::NoPermission);
    fs::remove(folder / "rezf.txt");
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(reasonOf(probeAppend(folder / "rezf.txt")), Reason::NoPermission);
    fs::permissions(folder.path(), fs::perms::owner_all);
}

// The operation asks the test's refusal first, as every open does, and names the log as the program does.
TEST(AppendProbe, TryappendTakesTheSystemsRefusalAndTheNameAsSpelledInTheFolder) {
    testing_support::SimMachineInTempDir sim;
    sim.temp.write("REZF.TXT", "earlier\r\n");
    EXPECT_FALSE(Tryappend("rezf.txt").has_value());
    const testing_support::RefusedFile refused("REZF.TXT", EROFS, {FileStep::OpenToWrite});
    const std::optional<FileFailure> failure = Tryappend("rezf.txt");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->action, FileAction::Open);
    EXPECT_EQ(failure->fileName, "rezf.txt");
    EXPECT_EQ(reasonOf(failure->cause), Reason::ReadOnly);
    EXPECT_EQ(refused.refusals(), 1);
    EXPECT_EQ(sim.temp.read("REZF.TXT"), "earlier\r\n");
}

}  // namespace
}  // namespace platform
