// A virtual X display of the key-latency bench's own, so that nothing else draws on it or takes its keys.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

// Xvfb on a free display number, 1280 x 1024, no window manager; ended with the object.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace bench
