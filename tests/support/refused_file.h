// While one of these lives, the file channel's steps on one file name fail with a given error: the
// opens, as the system fails them for a user whom the file's permissions hold back, the write of a
// record, as a full disk fails it, or the lock, as a folder that takes no locks refuses it. Root is
// never held back, and a full disk cannot be had at will, so tests that need such a refusal get it
// from here and run anywhere. Other files and other steps go on as they always do.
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
    static constexpr int kEveryTime = -1;
    // One step refused with one error, every time or only the first `times` times (a share that
    // finds the file again after a moment).
    struct Refusal {
        Step step;
        int error;
        int times = kEveryTime;
    };

    RefusedFile(std::string fileName, int error,
                const std::vector<Step>& steps = {Step::OpenToRead, Step::OpenToWrite})
        : RefusedFile(std::move(fileName), refusalsOf(error, steps)) {}
    RefusedFile(std::string fileName, std::vector<Refusal> refusals)
        : fileName_(std::move(fileName)), refusals_(std::move(refusals)) {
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
    [[nodiscard]] int refusals() const { return refused_; }

private:
    static std::vector<Refusal> refusalsOf(int error, const std::vector<Step>& steps) {
        std::vector<Refusal> refusals;
        for (const Step step : steps) refusals.push_back({step, error});
        return refusals;
    }
    static int refusal(const std::filesystem::path& path, Step step) {
        if (path.filename() != active_->fileName_) return 0;
        for (Refusal& r : active_->refusals_) {
            if (r.step != step || r.times == 0) continue;
            if (r.times > 0) --r.times;
            ++active_->refused_;
            return r.error;
        }
        return 0;
    }

    // The file channel calls a plain function, so the one active refusal is found from here.
    static inline RefusedFile* active_ = nullptr;
    std::string fileName_;
    std::vector<Refusal> refusals_;
    int refused_ = 0;
};

}  // namespace testing_support
