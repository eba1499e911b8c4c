// One folder mounted twice over sshfs, as two computers of a school see one shared folder: an sshd of
// its own bound to 127.0.0.1 only (its own configuration and host key in a temporary folder, a key of
// its own for root and no password), and two sshfs mounts of the server's folder. A POSIX lock taken
// through one mount is the kernel's own and does not reach the other, as with two computers on such
// a share. Everything is taken down when the share goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class SshfsShare {
public:
    // What this machine lacks for a share (not root, no sshd, no sshfs, no usable /dev/fuse); empty
    // when it has everything.
    static std::string whyNotHere();

    // Starts the server and mounts the folder twice; throws std::runtime_error saying what failed.
    SshfsShare();
    ~SshfsShare();  // unmounts both and stops the server
    SshfsShare(const SshfsShare&) = delete;
    SshfsShare& operator=(const SshfsShare&) = delete;

    // The folder as the server has it, and as each of the two computers sees it (0 or 1).
    [[nodiscard]] std::filesystem::path onServer() const { return temp_ / "shared"; }
    [[nodiscard]] std::filesystem::path mount(int computer) const;

private:
    void unmountAll();

    TempDir temp_;
    std::unique_ptr<ChildProcess> server_;
    bool mounted_[2] = {false, false};
};

}  // namespace testing_support
