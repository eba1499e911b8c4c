// While one of these lives, the file channel's steps on one file name fail with a given error: the
// opens, as the system fails them for a user whom the file's permissions hold back, or the write of a
// record, as a full disk fails it. Root is never held back, and a full disk cannot be had at will,
// so tests that need such a refusal get it from here and run anywhere. Other files and other steps go
// on as they always do.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace testing_support {

class RefusedFile {
public:
    using Step = platform::FileStep;
    RefusedFile(std::string fileName, int error,
                std::vector<Step> steps = {Step::OpenToRead, Step::OpenToWrite})
        : fileName_(std::move(fileName)), error_(error), steps_(std::move(steps)) {
        if (platform::fileRefusal != nullptr) throw std::logic_error("one refused file at a time");
        active_ = this;
        platform::fileRefusal = &refusal;
    }
    ~RefusedFile() {
        platform::fileRefusal = nullptr;
        active_ = nullptr;
    }
    RefusedFile(const RefusedFile&) = delete;
    RefusedFile& operator=(const RefusedFile&) = delete;

    // How many steps were refused: the operation under test did come to the file.
    [[nodiscard]] int refusals() const { return refusals_; }

private:
    static int refusal(const std::filesystem::path& path, Step step) {
        if (path.filename() != active_->fileName_) return 0;
        bool refused = false;
        for (const Step s : active_->steps_) refused = refused || s == step;
        if (!refused) return 0;
        ++active_->refusals_;
        return active_->error_;
    }

    // The file channel calls a plain function, so the one active refusal is found from here.
    static inline RefusedFile* active_ = nullptr;
    std::string fileName_;
    int error_ = 0;
    std::vector<Step> steps_;
    int refusals_ = 0;
};

}  // namespace testing_support
