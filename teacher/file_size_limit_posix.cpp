// POSIX: SIGXFSZ ignored, so that a write past the limit fails with EFBIG.
#include <csignal>

#include "teacher/file_size_limit.h"

namespace teacher {

void letFileSizeLimitFailWrites() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace teacher
