// The lock holder on POSIX systems: a child process takes the record lock over the whole file and
// keeps it until the test says, through a pipe, to let go.
#include "tests/support/lock_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

// Holds a lock from a forked child, which exchanges single bytes with the test over two pipes. The
// child sends 'L' once it has the lock; release() sends an order and waits for 'U'. The destructor
// closes the order pipe, which ends the child, and then reaps it.
std::string whyNoOtherProgram() { return {}; }

struct LockHolder::Holder {
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    pid_t pid = -1;

    // The child closes its copy of the order pipe's write end, or its own reads would never meet
    // the end of the pipe.
    [[noreturn]] void holdInChild(const std::filesystem::path& file) const {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0666);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        // l_start and l_len stay zero, which covers the file to its end however far it grows.
        whole.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_SETLKW, &whole) != 0) ::_exit(1);
        tell('L');
        char order = 0;
        if (::read(toChild[0], &order, 1) == 1) {
            whole.l_type = F_UNLCK;
            ::fcntl(fd, F_SETLK, &whole);
            tell('U');
            // Stays alive after unlocking until the destructor closes the pipe; further orders get
            // no answer.
            while (::read(toChild[0], &order, 1) == 1) {
            }
        }
        ::_exit(0);
    }
    void tell(char what) const {
        if (::write(fromChild[1], &what, 1) != 1) ::_exit(1);
    }
    // A child that ended early closes the pipe, so read gives 0 and this returns false.
    [[nodiscard]] bool heard(char expected) const {
        char got = 0;
        return ::read(fromChild[0], &got, 1) == 1 && got == expected;
    }
};

LockHolder::LockHolder(const std::filesystem::path& file, Hold hold) : holder_(std::make_unique<Holder>()) {
    if (hold != Hold::Lock) throw std::logic_error("POSIX files have no share modes to hold them by");
    Holder& h = *holder_;
    if (::pipe(h.toChild) != 0 || ::pipe(h.fromChild) != 0) throw std::runtime_error("pipe");
    h.pid = ::fork();
    if (h.pid < 0) throw std::runtime_error("fork");
    if (h.pid == 0) h.holdInChild(file);
    ::close(h.toChild[0]);
    ::close(h.fromChild[1]);
    if (!h.heard('L')) throw std::runtime_error("the lock holder could not take the lock");
}

LockHolder::~LockHolder() {
    ::close(holder_->toChild[1]);  // the child ends when the pipe closes, letting the lock go
    // The pipe must be closed before this wait, or the child would go on reading and never end.
    int status = 0;
    ::waitpid(holder_->pid, &status, 0);
    ::close(holder_->fromChild[0]);
}

void LockHolder::release() {
    const char go = 'R';
    if (::write(holder_->toChild[1], &go, 1) != 1 || !holder_->heard('U')) {
        throw std::runtime_error("the lock holder did not let go");
    }
}

}  // namespace testing_support
