// Finding a file by the program's rule and saying why it could not be read.
#include "tools/teacher/input_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/paths.h"

namespace teacher {

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The name of the file called `name` in folder as the folder spells it. A folder that ignores case
// (Windows) opens TEST4.TXT by the name test4.TXT; the teacher is still shown the name it has.
std::string spelledAsInFolder(const fs::path& folder, const std::string& name) {
    std::error_code error;
    std::string spelled = name;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = platform::utf8Of(it->path().filename());
        if (entry == name) return name;
        if (equalIgnoringAsciiCase(entry, name) && (spelled == name || entry < spelled)) spelled = entry;
    }
    return spelled;
}

}  // namespace

FoundFile findFile(const std::string& given) {
    const fs::path path = platform::pathFromUtf8(given);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string name = platform::utf8Of(path.filename());
    if (name.empty() || !given.ends_with(name)) return {path, given};
    const fs::path resolved = platform::FileChannel(folder).resolve(name);
    const std::string found = spelledAsInFolder(folder, platform::utf8Of(resolved.filename()));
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

}  // namespace teacher
