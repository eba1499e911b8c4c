// What the program tells the user, in one line, about a record it saved in the results log but not
// as a folder that keeps computers apart would have it. The lines' texts are here and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LogNotice {
    // The folder takes no locks (NFS without its lock service): the record was written without one,
    // in one write, and read back whole.
    WrittenWithoutLock,
    // Another computer wrote into the record as it was written (the folder's locks do not reach the
    // other computers, as on sshfs): it was written again, whole, at the end of the log.
    WrittenAgain,
};

// The line for a notice about the log named fileName, in English and the code page's ASCII.
std::string logNoticeText(LogNotice notice, std::string_view fileName);

// Where the file channel tells its notices, once the record is in the log.
class LogNotices {
public:
    virtual ~LogNotices() = default;
    virtual void tell(LogNotice notice, const std::string& fileName) = 0;
};

}  // namespace platform
