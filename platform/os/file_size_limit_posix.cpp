// POSIX: SIGXFSZ ignored, so that a write past the limit fails with EFBIG; its earlier action is put
// back afterwards.
#include "platform/os/file_size_limit.h"

#include <csignal>

namespace platform {

struct FileSizeLimitFailsWrites::Earlier {
    struct sigaction action {};
};

FileSizeLimitFailsWrites::FileSizeLimitFailsWrites() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    auto earlier = std::make_unique<Earlier>();
    if (::sigaction(SIGXFSZ, &ignore, &earlier->action) == 0) earlier_ = std::move(earlier);
}

FileSizeLimitFailsWrites::~FileSizeLimitFailsWrites() {
    if (earlier_) ::sigaction(SIGXFSZ, &earlier_->action, nullptr);
}

}  // namespace platform
