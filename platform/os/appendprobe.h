// Whether a record could be appended to a file now, found without writing a byte and without making a
// file that is missing: so that a results log the program cannot write is named when the program
// starts rather than when a pupil has finished a test. One version per system
// (appendprobe_posix.cpp, appendprobe_win32.cpp).
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Nothing when the append of a record to the file at path (links followed) would get as far as
// writing; else why it would not. An existing file is opened for appending and closed again, so its
// bytes and its times stay as they were; a named pipe or a device is never opened, and a missing file
// is judged by the folder it would be made in.
std::error_code probeAppend(const std::filesystem::path& path);

}  // namespace platform
