// While one of these lives, the file channel's every open of one file name fails with a given error,
// as the system fails it for a user whom the file's permissions hold back. Root is never held back,
// so tests that need such a refusal get it from here and run as root too. Other files open as they
// always do.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/files.h"

namespace testing_support {

class RefusedOpen {
public:
    RefusedOpen(std::string fileName, int error) : fileName_(std::move(fileName)), error_(error) {
        if (platform::openRefusal != nullptr) throw std::logic_error("one refused open at a time");
        active_ = this;
        platform::openRefusal = &refusal;
    }
    ~RefusedOpen() {
        platform::openRefusal = nullptr;
        active_ = nullptr;
    }
    RefusedOpen(const RefusedOpen&) = delete;
    RefusedOpen& operator=(const RefusedOpen&) = delete;

    // How many opens were refused: the operation under test did come to open the file.
    [[nodiscard]] int refusals() const { return refusals_; }

private:
    static int refusal(const std::filesystem::path& path) {
        if (path.filename() != active_->fileName_) return 0;
        ++active_->refusals_;
        return active_->error_;
    }

    // The file channel calls a plain function, so the one active refusal is found from here.
    static inline RefusedOpen* active_ = nullptr;
    std::string fileName_;
    int error_ = 0;
    int refusals_ = 0;
};

}  // namespace testing_support
