// A limit on the size of the files a program writes (ulimit -f, POSIX systems) ends the program with a
// signal (SIGXFSZ) in the middle of a write, before it could cut a part-written record back or remove
// a half-written table. While one of these lives, a write past the limit fails with an ordinary write
// error (EFBIG) instead, which the writer reports. Windows ends no program for the size of its files:
// there it changes nothing. One version per system (file_size_limit_posix.cpp,
// file_size_limit_win32.cpp).
#pragma once

#include <memory>

namespace platform {

class FileSizeLimitFailsWrites {
public:
    FileSizeLimitFailsWrites();
    ~FileSizeLimitFailsWrites();  // puts back what the signal did before
    FileSizeLimitFailsWrites(const FileSizeLimitFailsWrites&) = delete;
    FileSizeLimitFailsWrites& operator=(const FileSizeLimitFailsWrites&) = delete;

private:
    struct Earlier;  // what the signal did before, where the system has it
    std::unique_ptr<Earlier> earlier_;
};

}  // namespace platform
