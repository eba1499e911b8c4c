// A file a command reads, as the teacher named it: found as the program finds its own files (one
// whose name differs only in upper and lower case, TEST4.TXT copied from an old disk, will do), read
// whole and never written, and why it could not be read, in the teacher's words.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "teacher/logfile.h"
#include "teacher/messages.h"

namespace teacher {

struct FoundFile {
    std::filesystem::path path;  // the file that is read
    std::string shown;           // its name in messages: as given, or as found when the case differs
};

FoundFile findFile(const std::string& given);

// The words for each way a file could not be read; the results log has wording of its own.
struct InputMessages {
    MessageId missing, folder, notFile, noPermission, tooLarge, busy, unreadable;
    std::string_view folderExample;  // what a folder given by mistake should have held
};

// Why the file could not be read; nullopt when it was.
std::optional<std::string> inputFailure(const LogFile& file, const FoundFile& found, const LogReadLimits& limits,
                                        const Messages& messages, const InputMessages& words);
// The same for a bank or a file to convert (missing: the message for a file that is not there).
std::optional<std::string> inputFailure(const LogFile& file, const FoundFile& found, const LogReadLimits& limits,
                                        const Messages& messages, MessageId missing);

// Says on `err`, the moment a read begins to wait, what it waits for (the log's lock, or on Windows
// another program holding the file open), so that a teacher does not take the wait for a hang.
WaitNotice waitNotice(const FoundFile& found, const LogReadLimits& limits, std::ostream& err, const Messages& messages);

}  // namespace teacher
