// Writing the table file.
#include "teacher/table_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/os/cfile.h"
#include "platform/paths.h"

namespace teacher {

namespace {

// Tells a table file's kind from its extension and replaces the file by way of a temporary one.
// writeReplacing() creates an empty file beside the target, has the caller's writer fill it by
// path, and renames it over the target only if the writer reported no failure. The writing
// functions report failure as a text, empty meaning success.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A call may fail without setting errno, and 0 would then read as success; callers clear errno
// first so that no stale value shows here.
std::string systemReason(int error) { return std::strerror(error != 0 ? error : EIO); }

// A name beside target that no other run picks: target's name, ".part" and a random number.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::filesystem::path temporary = target;
    // The suffix follows the extension, as in "a.xlsx.part123", so tableKindOf() gives nullopt for
    // the temporary name.
    temporary += ".part" + std::to_string(random() % 1000000000);
    return temporary;
}

}  // namespace

std::optional<TableKind> tableKindOf(const std::filesystem::path& path) {
    const std::string extension = lowerAscii(platform::utf8Of(path.extension()));
    if (extension == ".xlsx") return TableKind::Workbook;
    if (extension == ".csv") return TableKind::Csv;
    if (extension == ".png") return TableKind::Picture;
    return std::nullopt;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::exists(a, error) && std::filesystem::exists(b, error) &&
           std::filesystem::equivalent(a, b, error);
}

std::string writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    errno = 0;
    std::FILE* file = platform::openCFile(path, "wb");
    if (file == nullptr) return systemReason(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fclose may change errno.
    const int writeError = errno;
    // Closing flushes buffered bytes, so a full disk may first show here; the file is closed even
    // after a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written) return systemReason(writeError);
    if (!closed) return systemReason(errno);
    return {};
}

std::string writeReplacing(const std::filesystem::path& target, const TableWriter& write) {
    std::filesystem::path temporary;
    // Made here, exclusively, so that the reason a folder cannot be written is the system's own.
    for (int attempt = 0;; ++attempt) {
        temporary = temporaryBeside(target);
        errno = 0;
        std::FILE* file = platform::openNewCFile(temporary);
        if (file != nullptr) {
            std::fclose(file);
            break;
        }
        // Only a name already taken is worth another try. Any other error ends the loop at once,
        // and so does the eleventh taken name.
        if (errno != EEXIST || attempt == 10) return systemReason(errno);
    }
    std::string failure = write(temporary);
    std::error_code error;
    if (failure.empty()) {
        std::filesystem::rename(temporary, target, error);
        if (error) failure = error.message();
    }
    // The remove may overwrite error, but failure already holds the text to return.
    if (!failure.empty()) std::filesystem::remove(temporary, error);
    return failure;
}

}  // namespace teacher
