// Another program holding the lock of a file, as a computer that crashed while it wrote to a log in a
// network folder holds it: a child process takes the POSIX record lock over the whole file and keeps
// it until released. Record locks belong to a process, so the holder must be another one.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace testing_support {

class LockHolder {
public:
    // Returns once the child holds the lock.
    explicit LockHolder(const std::filesystem::path& file) {
        if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) holdInChild(file);
        ::close(toChild_[0]);
        ::close(fromChild_[1]);
        if (!heard('L')) throw std::runtime_error("the lock holder could not take the lock");
    }
    ~LockHolder() {
        ::close(toChild_[1]);  // the child ends when the pipe closes, letting the lock go
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(fromChild_[0]);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Returns once the child has let the lock go.
    void release() {
        const char go = 'R';
        if (::write(toChild_[1], &go, 1) != 1 || !heard('U')) throw std::runtime_error("the lock holder did not let go");
    }

private:
    [[noreturn]] void holdInChild(const std::filesystem::path& file) {
        ::close(toChild_[1]);
        ::close(fromChild_[0]);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0666);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_SETLKW, &whole) != 0) ::_exit(1);
        tell('L');
        char order = 0;
        if (::read(toChild_[0], &order, 1) == 1) {
            whole.l_type = F_UNLCK;
            ::fcntl(fd, F_SETLK, &whole);
            tell('U');
            while (::read(toChild_[0], &order, 1) == 1) {
            }
        }
        ::_exit(0);
    }
    void tell(char what) const {
        if (::write(fromChild_[1], &what, 1) != 1) ::_exit(1);
    }
    [[nodiscard]] bool heard(char expected) const {
        char got = 0;
        return ::read(fromChild_[0], &got, 1) == 1 && got == expected;
    }

    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace testing_support
