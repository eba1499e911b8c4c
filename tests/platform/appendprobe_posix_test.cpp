// Trying the results log at start-up on a POSIX system: each kind of name that cannot take a record
// is found without waiting and without anything written, and a log that can take one is left as it
// was, or not made when it was missing. Some refusals need root (a read-only mount, an immutable file)
// and are skipped without it; others hold only for a user whom permissions hold back.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#endif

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
    const std::vector<Unwritable> cases = {
        {"a folder", [](const TempDir& f) { fs::create_directory(f / "rezf.txt"); }, Reason::Folder},
        {"a named pipe, which nobody reads", [](const TempDir& f) { testing_support::makeNamedPipe(f / "rezf.txt"); },
         Reason::NotAFile},
        {"a socket",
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
         Reason::NotAFile},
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
    if (::geteuid() == 0) GTEST_SKIP() << "root is held back by no permissions (see the read-only mount below)";
    TempDir folder;
    folder.write("rezf.txt", "earlier\r\n");
    fs::permissions(folder / "rezf.txt", fs::perms::owner_read);
    EXPECT_EQ(reasonOf(probeAppend(folder / "rezf.txt")), Reason::NoPermission);
    fs::remove(folder / "rezf.txt");
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(reasonOf(probeAppend(folder / "rezf.txt")), Reason::NoPermission);
    fs::permissions(folder.path(), fs::perms::owner_all);
}

#if defined(__linux__)
// A folder mounted read-only over itself, for as long as the test runs.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const fs::path& folder) : folder_(folder) {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        made_ = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    [[nodiscard]] bool made() const { return made_; }

private:
    fs::path folder_;
    bool mounted_ = false;
    bool made_ = false;
};

TEST(AppendProbe, AReadOnlyFileSystemRefusesAnExistingLogAndAMissingOne) {
    TempDir outer;
    const fs::path folder = outer / "share";
    fs::create_directory(folder);
    outer.write("share/rezf.txt", "earlier\r\n");
    const ReadOnlyMount readOnly(folder);
    if (!readOnly.made()) GTEST_SKIP() << "no read-only bind mount here (it needs root)";
    EXPECT_EQ(reasonOf(probeAppend(folder / "rezf.txt")), Reason::ReadOnly);
    EXPECT_EQ(reasonOf(probeAppend(folder / "missing.txt")), Reason::ReadOnly);
}

TEST(AppendProbe, AnImmutableLogIsRefused) {
    TempDir folder;
    folder.write("rezf.txt", "earlier\r\n");
    const int fd = ::open((folder / "rezf.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!set) {
        ::close(fd);
        GTEST_SKIP() << "cannot make a file immutable here (it needs root and a file system that has the flag)";
    }
    const std::error_code error = probeAppend(folder / "rezf.txt");
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_EQ(reasonOf(error), Reason::NoPermission) << error.message();
    EXPECT_EQ(folder.read("rezf.txt"), "earlier\r\n");
}

#endif  // __linux__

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
