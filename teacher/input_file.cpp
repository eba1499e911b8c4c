// Finding a file by the program's rule and saying why it could not be read.
#include "teacher/input_file.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace teacher {

namespace fs = std::filesystem;

FoundFile findFile(const std::string& given) {
    const fs::path path = platform::pathFromUtf8(given);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string name = platform::utf8Of(path.filename());
    if (name.empty() || !given.ends_with(name)) return {path, given};
    // A folder that ignores case (Windows) opens TEST4.TXT by the name test4.TXT; the teacher is still
    // shown the name it has.
    const std::string found = platform::spelledInFolder(folder, name);
    if (found == name) return {path, given};
    // The folder part as the teacher typed it, and the name as found.
    return {folder / platform::pathFromUtf8(found), given.substr(0, given.size() - name.size()) + found};
}

std::optional<std::string> inputFailure(const LogFile& file, const FoundFile& found, const LogReadLimits& limits,
                                        const Messages& m, const InputMessages& words) {
    const std::string& name = found.shown;
    switch (file.status) {
        case LogFile::Status::Read: return std::nullopt;
        case LogFile::Status::Missing: return m(words.missing, {name});
        case LogFile::Status::Folder: return m(words.folder, {name, platform::utf8Of(found.path / words.folderExample)});
        case LogFile::Status::NotFile: return m(words.notFile, {name});
        case LogFile::Status::NoPermission: return m(words.noPermission, {name});
        case LogFile::Status::TooLarge: {
            constexpr std::uint64_t kMegabyte = 1u << 20;
            const std::uint64_t megabytes = (file.size_bytes + kMegabyte - 1) / kMegabyte;
            return m(words.tooLarge, {name, std::to_string(megabytes), std::to_string(limits.maxBytes / kMegabyte)});
        }
        case LogFile::Status::Busy: return m(words.busy, {name, std::to_string(static_cast<int>(limits.lockWait_s))});
        case LogFile::Status::Failed: return m(words.unreadable, {name, file.reason});
    }
    return std::nullopt;
}

std::optional<std::string> inputFailure(const LogFile& file, const FoundFile& found, const LogReadLimits& limits,
                                        const Messages& m, MessageId missing) {
    return inputFailure(file, found, limits, m,
                        {missing, MessageId::FileIsFolder, MessageId::FileNotFile, MessageId::FileNoPermission,
                         MessageId::FileTooLarge, MessageId::FileBusy, MessageId::FileUnreadable, "test4.TXT"});
}

WaitNotice waitNotice(const FoundFile& found, const LogReadLimits& limits, std::ostream& err, const Messages& m) {
    return [&found, &err, &m, seconds = std::to_string(static_cast<int>(limits.lockWait_s))](WaitReason reason) {
        const MessageId id = reason == WaitReason::Lock ? MessageId::LogWaitingForLock : MessageId::LogWaitingHeldOpen;
        err << m(id, {found.shown, seconds}) << std::endl;  // now, not when the wait is over
    };
}

}  // namespace teacher
