// What the program under measurement tells and writes, as it happens: the lines belemchek-bench puts
// on its standard output ("first-present T", "key-in T", "input-wait T", ...) and the closing of the
// results log it has appended a record to. Watched through inotify on its folder, so that waiting for
// the next of them sleeps until the program has written it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

class ProgramProcess;

class ProgramWatch {
public:
    struct Told {
        std::string what;  // the line's first word; "record-closed" for rezf.txt closed after writing
        double t_s = 0;    // the time the line gives; for rezf.txt the time it was seen closed (wall clock)
    };

    explicit ProgramWatch(const ProgramProcess& program);
    ~ProgramWatch();
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

    // Waits until the program has told `what` at or after index `from`, and gives its index; throws
    // when it has not within timeout_s or has ended.
    std::size_t waitFor(const std::string& what, std::size_t from, double timeout_s);
    [[nodiscard]] const Told& at(std::size_t index) const { return told_[index]; }
    // Reads what it has told by now, and gives how many things that is.
    std::size_t catchUp();

private:
    void readEvents();
    void readOutput();

    const ProgramProcess& program_;
    int inotify_ = -1;
    std::string outputPath_;
    long outputRead_ = 0;
    std::string partialLine_;
    std::vector<Told> told_;
};

}  // namespace bench
