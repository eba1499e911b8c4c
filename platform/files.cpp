// The single file channel: reading over a C stream in binary mode, so that bytes and line ends pass
// unchanged; appending over the shared append file, a whole record at a time.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os/appended.h"
#include "platform/os/cfile.h"
#include "platform/paths.h"

namespace platform {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The program names its files by fixed plain names; a folder part or "." / ".." would reach outside
// the program's folder, so such names are refused.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// The C library's error numbers, whose words are strerror's.
std::error_code reason(int error) { return {error, std::generic_category()}; }

// What a test has a step on path fail with; no error for the program, which leaves fileRefusal unset.
// The numbers are the C library's (EACCES), whose words on Windows are not the system's codes'.
std::error_code refusalOf(const std::filesystem::path& path, FileStep step) {
    return {fileRefusal != nullptr ? fileRefusal(path, step) : 0, std::generic_category()};
}

// Why what has the name is no file to open, or nothing when it is one or there is none. A C stream
// opens a folder for reading without complaint on some systems; a named pipe or a device would hold
// the open (or a read) until some other program answered it.
std::error_code notAFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return reason(EISDIR);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return notAFileError();
    }
    return {};
}

// How long an open that a network folder answers with "No such file or directory" is tried again:
// sshfs gives that for about a second after the log was removed on the server.
constexpr int kOpenTries = 25;
constexpr double kOpenRetry_s = 0.1;

// How often the log's name is opened again when the file open is no longer the one that has it. A
// file system whose files' identities change from one look to the next would otherwise keep the
// program opening the name for ever; after this many the file just opened by the name is taken.
constexpr int kReopenings = 5;

// How often a record that other computers write into is written again before the program gives up.
constexpr int kWholeTries = 4;
// How far past where a record was written it is looked for: others' records may have come before it.
constexpr std::size_t kReadBackReach = std::size_t{1} << 20;

void pauseFor(double seconds) {
    if (filePause != nullptr) {
        filePause(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The refusals that leave an existing file readable: its permissions, or a read-only disk.
bool refusesWritingOnly(const std::error_code& error) {
    return error.value() == EACCES || error.value() == EPERM || error.value() == EROFS;
}

}  // namespace

std::string lineTooLongMessage(std::int64_t line, std::string_view fileName) {
    return "Line " + std::to_string(line) + " of " + std::string(fileName) + " is longer than " +
           std::to_string(FileChannel::kMaxLineLength) + " bytes";
}

FileChannel::FileChannel(std::filesystem::path directory) : directory_(std::move(directory)) {}

FileChannel::~FileChannel() { forget(); }

void FileChannel::setDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

std::string spelledInFolder(const std::filesystem::path& folder, std::string_view name) {
    // Of several such files the first in byte order is taken, so the choice does not depend on the
    // folder's order.
    std::string spelled(name);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = utf8Of(it->path().filename());
        if (entry == name) return spelled;
        if (equalIgnoringAsciiCase(entry, name) && (spelled == name || entry < spelled)) spelled = std::move(entry);
    }
    return spelled;
}

std::filesystem::path FileChannel::resolve(std::string_view name) const {
    const std::filesystem::path given = directory_ / pathFromUtf8(name);
    std::error_code error;
    if (!isPlainName(name) || std::filesystem::exists(given, error)) return given;
    // Files copied from old disks often carry upper-case names (TEST4.TXT for test4.TXT).
    return directory_ / pathFromUtf8(spelledInFolder(directory_, name));
}

std::filesystem::path FileChannel::checkedPath(std::string_view name) const {
    const std::string shownName(name);
    if (!isPlainName(name)) fail({FileAction::Name, shownName});
    const std::filesystem::path path = resolve(name);
    if (const std::error_code why = notAFile(path)) fail({FileAction::Open, shownName, why});
    return path;
}

void FileChannel::opened(std::string_view name, Mode mode) {
    mode_ = mode;
    name_ = name;
    linesRead_ = 0;
}

void FileChannel::open(std::string_view name, Mode mode, const char* how) {
    close();
    const std::string shownName(name);
    const std::filesystem::path path = checkedPath(name);

    errno = 0;
    const std::error_code refused = refusalOf(path, FileStep::OpenToRead);
    std::FILE* file = refused ? nullptr : openCFile(path, how);
    if (file == nullptr) {
        const int cause = refused ? refused.value() : errno;
        if (cause == ENOENT && mode != Mode::Append) fail({FileAction::Find, shownName});
        fail({FileAction::Open, shownName, reason(cause != 0 ? cause : EIO)});
    }
    file_ = file;
    opened(name, mode);
}

void FileChannel::openRead(std::string_view name) { open(name, Mode::Read, "rb"); }

void FileChannel::openAppend(std::string_view name) {
    close();
    if (!isPlainName(name)) fail({FileAction::Name, std::string(name)});
    opened(name, Mode::Append);
    appendPath_ = resolve(name);
    // A failed open is reported by the first operation that needs the file, so the program can
    // measure a font it may not write, and a results log that cannot be written stops with a message
    // that says the record was not saved.
    std::error_code error;
    appendRefused_ = openLog(error);
    measureOnly_ = error && !createdByAppend_ && refusesWritingOnly(error);
}

// Opens the file at appendPath_ for appending, creating a missing one; returns why it cannot be, or
// nothing once it is open, with the system's reason in error.
std::optional<FileFailure> FileChannel::openLog(std::error_code& error) {
    error.clear();
    if (const std::error_code why = notAFile(appendPath_)) return FileFailure{FileAction::Open, name_, why};
    std::error_code missing;
    createdByAppend_ = !std::filesystem::exists(appendPath_, missing);
    for (int tries = 1;; ++tries) {
        error = refusalOf(appendPath_, FileStep::OpenToWrite);
        if (!error) error = appendFile_.open(appendPath_);
        if (error != std::errc::no_such_file_or_directory || tries == kOpenTries) break;
        pauseFor(kOpenRetry_s);
    }
    if (error) return FileFailure{FileAction::Open, name_, error};
    return std::nullopt;
}

void FileChannel::openRecords(std::string_view name, int recordLength) {
    if (recordLength < 1) fail({FileAction::RecordLength, std::string(name)});
    open(name, Mode::Records, "rb");
    recordLength_ = recordLength;
}

void FileChannel::require(Mode mode, const char* operation) const {
    if (!isOpen()) fail({.action = FileAction::NoFileOpen, .operation = operation});
    if (mode_ != mode) fail({.action = FileAction::WrongMode, .fileName = name_, .operation = operation});
}

void FileChannel::fail(FileFailure failure) const { throw FileError(std::move(failure)); }

std::string FileChannel::readLine() {
    require(Mode::Read, "Reading a line");
    int c = std::getc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) fail({FileAction::Read, name_, reason(errno != 0 ? errno : EIO)});
        fail({FileAction::ReadPastEnd, name_});
    }
    std::string line;
    // CR LF, a lone LF and a lone CR each end a line: teachers' editors write all three.
    while (c != EOF && c != '\n' && c != '\r') {
        if (line.size() == kMaxLineLength) {
            fail({.action = FileAction::ReadLongLine, .fileName = name_, .line = linesRead_ + 1});
        }
        line += static_cast<char>(c);
        c = std::getc(file_);
    }
    if (c == '\r') {
        const int next = std::getc(file_);
        if (next != '\n' && next != EOF) std::ungetc(next, file_);
    }
    if (c == EOF && std::ferror(file_)) fail({FileAction::Read, name_, reason(errno != 0 ? errno : EIO)});
    ++linesRead_;
    return line;
}

bool FileChannel::atEnd() {
    require(Mode::Read, "Testing for the end of a file");
    const int c = std::getc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

void FileChannel::writeLine(std::string_view text) {
    require(Mode::Append, "Writing a line");
    if (appendRefused_) {
        FileFailure failure = *appendRefused_;
        failure.record = RecordFate::Unchanged;
        forget();
        fail(std::move(failure));
    }
    appended_ += text;
    appended_ += "\r\n";
}

std::string FileChannel::readRecord(std::int64_t n) {
    require(Mode::Records, "Reading a record");
    if (n < 1 || n > LONG_MAX / recordLength_) fail({FileAction::RecordNumber, name_});
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    // A record past the end of the file reads as zero bytes, as does the missing tail of a short one.
    const long offset = static_cast<long>((n - 1) * recordLength_);
    if (std::fseek(file_, offset, SEEK_SET) != 0) fail({FileAction::Read, name_, reason(errno)});
    const std::size_t got = std::fread(record.data(), 1, record.size(), file_);
    if (got < record.size() && std::ferror(file_)) fail({FileAction::Read, name_, reason(errno != 0 ? errno : EIO)});
    return record;
}

std::int64_t FileChannel::length() {
    if (!isOpen()) fail({.action = FileAction::NoFileOpen, .operation = "Measuring a file"});
    if (mode_ == Mode::Append && measureOnly_) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(appendPath_, error);
        if (error) fail({FileAction::Measure, name_, error});
        return static_cast<std::int64_t>(bytes);
    }
    if (mode_ == Mode::Append && appendRefused_) fail(*appendRefused_);
    if (mode_ == Mode::Append) {
        std::int64_t inFile = 0;
        if (const std::error_code error = appendFile_.length(inFile)) fail({FileAction::Measure, name_, error});
        // The lines written count at once, as they would if each had gone to the file.
        return inFile + static_cast<std::int64_t>(appended_.size());
    }
    std::fpos_t here{};
    long end = -1;
    const bool measured = std::fgetpos(file_, &here) == 0 && std::fseek(file_, 0, SEEK_END) == 0 &&
                          (end = std::ftell(file_)) >= 0 && std::fsetpos(file_, &here) == 0;
    if (!measured) fail({FileAction::Measure, name_, reason(errno != 0 ? errno : EIO)});
    return end;
}

void FileChannel::close() {
    if (mode_ != Mode::Append || appended_.empty()) {
        forget();
        return;
    }
    commitAppended();
    const std::filesystem::path file = appendPath_;
    const std::string record = std::move(appended_);
    forget();
    fileAppended(file, record);
}

void FileChannel::abandon() { forget(); }

void FileChannel::forget() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    appendFile_.close();
    appended_.clear();
    appendPath_.clear();
    appendRefused_.reset();
    measureOnly_ = false;
    createdByAppend_ = false;
    mode_ = Mode::None;
    name_.clear();
    recordLength_ = 0;
    linesRead_ = 0;
}

// Under the lock no other copy of the program appends, so the length read there is where the record
// lands, and cutting back to it removes exactly what this write added. A folder whose locks do not
// reach every computer breaks that; reading the record back finds it out.
void FileChannel::commitAppended() {
    bool locked = false;
    bool writtenAgain = false;
    std::optional<FileFailure> failure = lockNamedFile(locked);
    if (!failure) failure = writeWhole(locked, writtenAgain);
    if (locked) appendFile_.unlock();
    if (failure) {
        forget();
        fail(std::move(*failure));
    }
    if (logNotices_ == nullptr) return;
    if (!locked) logNotices_->tell(LogNotice::WrittenWithoutLock, name_);
    if (writtenAgain) logNotices_->tell(LogNotice::WrittenAgain, name_);
}

// Takes the lock of the file that has the log's name: one removed or renamed while the program
// waited for its lock is left to whoever has it now, and the name is opened again (made anew when
// missing) and locked. A folder that takes no locks at all gets the record without one, which is
// better than losing every record written there. Returns why the record cannot be written, or
// nothing; locked tells whether the lock is had.
std::optional<FileFailure> FileChannel::lockNamedFile(bool& locked) {
    for (int reopenings = 0;; ++reopenings) {
        std::error_code error = refusalOf(appendPath_, FileStep::Lock);
        if (!error) error = takeLock();
        if (error && !refusesLocks(error)) return FileFailure{FileAction::Lock, name_, error, unsaved()};
        locked = !error;
        if (reopenings == kReopenings || appendFile_.isStillNamed(appendPath_)) return std::nullopt;
        if (locked) appendFile_.unlock();
        locked = false;
        appendFile_.close();
        std::error_code reason;
        if (std::optional<FileFailure> why = openLog(reason)) {
            why->record = unsaved();
            return why;
        }
    }
}

// Writes the record at the end of the file, flushed, and reads it back where it landed. Where another
// computer's record got into the middle of it (a folder whose locks do not reach that computer), it is
// written again, whole, at the end. Returns why it could not be written, or nothing. A failed write is
// cut back only where the lock is had and no other computer was seen writing: otherwise what follows
// the record's start may be another computer's.
std::optional<FileFailure> FileChannel::writeWhole(bool mayCutBack, bool& writtenAgain) {
    for (int tries = 1;; ++tries) {
        std::int64_t before = 0;
        if (const std::error_code error = appendFile_.length(before)) {
            return FileFailure{FileAction::Write, name_, error, tries == 1 ? unsaved() : RecordFate::TornCopiesAtEnd};
        }
        std::error_code written = refusalOf(appendPath_, FileStep::Write);
        if (!written) written = appendFile_.append(appended_);
        if (!written) written = appendFile_.flushToDisk();
        if (written) {
            const RecordFate left = tries > 1    ? RecordFate::TornCopiesAtEnd
                                    : mayCutBack ? takeBack(before)
                                                 : RecordFate::PartMayRemain;
            return FileFailure{FileAction::Write, name_, written, left};
        }
        if (readsBackWhole(before)) return std::nullopt;
        writtenAgain = true;
        mayCutBack = false;
        if (tries == kWholeTries) return FileFailure{FileAction::WriteWhole, name_, {}, RecordFate::TornCopiesAtEnd};
    }
}

// Whether the record just written is in the file whole, from `from` on. Where it cannot be read back
// (a file this user may write but not read, a failed read) the write's own success is all there is.
bool FileChannel::readsBackWhole(std::int64_t from) {
    if (refusalOf(appendPath_, FileStep::ReadBack) || !appendFile_.canReadBack()) return true;
    std::int64_t end = 0;
    if (appendFile_.length(end)) return true;
    const std::size_t size = appended_.size();
    const auto after = static_cast<std::size_t>(std::max<std::int64_t>(end - from, 0));
    std::string bytes;
    if (appendFile_.readBack(from, std::min(std::max(after, size), size + kReadBackReach), bytes)) return true;
    return bytes.find(appended_) != std::string::npos;
}

// What became of a record none of which reached the file. A file this append made is left, empty of
// it: another computer may already hold it open to append its own record, which removing it would lose.
RecordFate FileChannel::unsaved() const {
    if (createdByAppend_) return RecordFate::MadeEmpty;
    return RecordFate::Unchanged;
}

std::error_code FileChannel::takeLock() {
    if (lockWait_ == nullptr) return appendFile_.lock();
    bool waited = false;
    for (;;) {
        bool taken = false;
        if (const std::error_code error = appendFile_.tryLock(taken)) return error;
        if (taken) break;
        const std::string name = name_;  // the wait may end the program, which forgets the channel
        lockWait_->held(name, !waited);
        waited = true;
    }
    if (waited) lockWait_->over();
    return {};
}

RecordFate FileChannel::takeBack(std::int64_t length) {
    std::int64_t now = -1;
    if (!appendFile_.cutBack(length) || (!appendFile_.length(now) && now == length)) {
        return unsaved();
    }
    return RecordFate::PartMayRemain;
}

}  // namespace platform
