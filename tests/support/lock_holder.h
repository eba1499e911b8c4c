// Another program holding a file: a computer that crashed while it wrote to a log in a network
// folder holds its lock; a spreadsheet showing the log holds it open so that no other program may
// write to it (Windows). A program of its own, started for it, takes hold of the file and keeps it
// until released: record locks belong to a process (POSIX) or to a handle (Windows), and the
// program under test must meet them as another program's. A browser build has no other program to
// hold anything. One form per system (lock_holder_posix.cpp, lock_holder_win32.cpp, lock_holder_web.cpp).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// Why this system has no other program beside the test's own, to hold a file, write to it at the same
// moment or send a signal while the program waits (a thread of the test's stands for that one); empty
// where it has.
std::string whyNoOtherProgram();

class LockHolder {
public:
    enum class Hold {
        Lock,               // the program's own exclusive lock over the whole file
        OpenWithoutWriting, // Windows: open, letting other programs read the file but not write to it
    };

    // Returns once the file is held; a missing file is made. A hold this system has no such thing as
    // throws std::logic_error.
    explicit LockHolder(const std::filesystem::path& file, Hold hold = Hold::Lock);
    ~LockHolder();  // lets go, if release() has not
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Returns once the file has been let go.
    void release();

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};

}  // namespace testing_support
