// A browser build: no other program to hold a file. A page runs one program alone on its files; its
// system has no fork, no second thread, and file locks that every program is granted at once.
#include "tests/support/lock_holder.h"

#include <stdexcept>

namespace testing_support {

std::string whyNoOtherProgram() {
    return "a browser build runs one program alone: it starts no other (no fork), has no second thread to "
           "stand for one, gets no signal from outside, and grants every file lock at once";
}

struct LockHolder::Holder {};

LockHolder::LockHolder(const std::filesystem::path&, Hold) { throw std::logic_error(whyNoOtherProgram()); }

LockHolder::~LockHolder() = default;

void LockHolder::release() { throw std::logic_error(whyNoOtherProgram()); }

}  // namespace testing_support
