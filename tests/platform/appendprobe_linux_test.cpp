// Trying the results log at start-up where Linux refuses it: a read-only file system and an
// immutable file. Both need root (and a file system that has the immutable flag), and are skipped
// without it.
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/os/appendprobe.h"
#include "platform/screen_messages.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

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

}  // namespace
}  // namespace platform
