// Watching the program's folder with inotify: a change of output.txt is read at once, a close of
// rezf.txt after writing is noted with the time it was seen.
#include "bench/program_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "bench/program_process.h"

namespace bench {

namespace {

double wallClock_s() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

ProgramWatch::ProgramWatch(const ProgramProcess& program)
    : program_(program), outputPath_((program.folder() / "output.txt").string()) {
    inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify_ < 0) throw std::runtime_error("inotify_init1 failed");
    if (inotify_add_watch(inotify_, program.folder().c_str(), IN_MODIFY | IN_CLOSE_WRITE) < 0) {
        throw std::runtime_error("cannot watch " + program.folder().string());
    }
    readOutput();  // what it wrote before the watch began
}

ProgramWatch::~ProgramWatch() { close(inotify_); }

std::size_t ProgramWatch::waitFor(const std::string& what, std::size_t from, double timeout_s) {
    const double deadline_s = wallClock_s() + timeout_s;
    for (;;) {
        for (std::size_t i = from; i < told_.size(); ++i) {
            if (told_[i].what == what) return i;
        }
        from = told_.size();
        const double left_s = deadline_s - wallClock_s();
        if (left_s <= 0) throw std::runtime_error("the program did not tell " + what + " within the time given");
        if (!program_.running()) throw std::runtime_error("the program ended before it told " + what + ": " + program_.output());
        // Woken by the next change in its folder; at least every 100 ms to see that it still runs.
        pollfd waiting{inotify_, POLLIN, 0};
        poll(&waiting, 1, static_cast<int>(std::min(left_s, 0.1) * 1000) + 1);
        readEvents();
    }
}

std::size_t ProgramWatch::catchUp() {
    readEvents();
    return told_.size();
}

void ProgramWatch::readEvents() {
    alignas(inotify_event) char buffer[4096];
    bool outputChanged = false;
    for (;;) {
        const ssize_t got = read(inotify_, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len > 0 ? event->name : "";
            if (name == "output.txt") outputChanged = true;
            if (name == "rezf.txt" && (event->mask & IN_CLOSE_WRITE) != 0) {
                // The lines told before it are read first, so that the order stays the program's.
                readOutput();
                told_.push_back({"record-closed", wallClock_s()});
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (outputChanged) readOutput();
}

void ProgramWatch::readOutput() {
    std::FILE* f = std::fopen(outputPath_.c_str(), "rb");
    if (f == nullptr) return;
    std::fseek(f, outputRead_, SEEK_SET);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        outputRead_ += static_cast<long>(got);
        partialLine_.append(chunk, got);
    }
    std::fclose(f);
    for (std::size_t end = partialLine_.find('\n'); end != std::string::npos; end = partialLine_.find('\n')) {
        std::istringstream line(partialLine_.substr(0, end));
        partialLine_.erase(0, end + 1);
        Told told;
        // Lines without a time (the program's own messages) are kept with none.
        if (line >> told.what) {
            line >> told.t_s;
            told_.push_back(told);
        }
    }
}

}  // namespace bench
