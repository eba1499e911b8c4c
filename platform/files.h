// The single file channel: one file open at a time, named by fixed names in the program's folder.
// Files are bytes in the Tatar code page. Any failure throws FileError, whose message is what the
// fatal-error stop shows.
//
// Appending is made for a results log that many computers share in a network folder: the lines
// written are gathered and reach the file on close, as one write at the file's end under an
// exclusive lock, flushed to the disk; a write that fails is taken back, so the file never holds
// part of a record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/filelock.h"

namespace platform {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kFileNotFound[] = "File not found";
inline constexpr char kInputPastEnd[] = "Input past end of file";

// What stops the reading of a line longer than FileChannel::kMaxLineLength: line n (from 1) of the file.
std::string lineTooLongMessage(std::int64_t line, std::string_view fileName);

// Tests put a function here to have the system refuse a file, as it refuses a user whom the file's
// permissions hold back (a test run as root is held back by none), or as a full disk refuses a write.
// It is asked before each open and before a record is written, with the path and what is about to
// be done, and returns the error that fails, or 0 to go on as usual. The program never sets it.
enum class FileStep { OpenToRead, OpenToWrite, Write };
using FileRefusal = int (*)(const std::filesystem::path& path, FileStep step);
inline FileRefusal fileRefusal = nullptr;

// What the program does while another program holds the lock of the file a record is appended to:
// another computer that is writing its own record, or one that crashed while it held the lock on a
// network folder. The program must not freeze meanwhile.
class LockWait {
public:
    virtual ~LockWait() = default;
    // The lock of the file was found held (first: the first time for this record); returns when it is
    // time to try again. May end the program: nothing of the record has been written yet.
    virtual void held(const std::string& fileName, bool first) = 0;
    // The lock has been taken after a wait; the record is written next.
    virtual void over() = 0;
};

// The name of the file called `name` in `folder` as the folder spells it: the name itself when an
// entry has it, else the first in byte order of the entries whose names differ from it only in
// upper and lower case (TEST4.TXT for test4.TXT), else the name.
std::string spelledInFolder(const std::filesystem::path& folder, std::string_view name);

class FileChannel {
public:
    // A line longer than this is not text a teacher wrote; reading it stops with a clear message.
    static constexpr std::size_t kMaxLineLength = 32767;

    explicit FileChannel(std::filesystem::path directory = ".");
    ~FileChannel();
    FileChannel(const FileChannel&) = delete;
    FileChannel& operator=(const FileChannel&) = delete;

    void setDirectory(std::filesystem::path directory);
    // Without a LockWait, closing an append channel waits for the lock without a pause.
    void setLockWait(LockWait* wait) { lockWait_ = wait; }
    [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

    // The path a name opens: the name itself in the folder, or, when no such file exists there, an
    // existing file whose name differs only in upper and lower case (TEST4.TXT for test4.TXT).
    [[nodiscard]] std::filesystem::path resolve(std::string_view name) const;

    void openRead(std::string_view name);    // a missing file: "File not found"
    // Opens the file at once, creating a missing one. A file that exists but may not be written (a
    // font on a read-only share) is opened for measuring only. When the open fails, the first
    // operation that needs the file stops with the reason ("Cannot open rezf.txt: Permission
    // denied"), a line written with what became of the record; the file is left as it was.
    void openAppend(std::string_view name);
    void openRecords(std::string_view name, int recordLength);

    std::string readLine();  // up to CR LF, LF or CR, or the end of the file; none left: "Input past end of file"
    bool atEnd();            // no byte left to read
    void writeLine(std::string_view text);  // text, CR, LF; appended lines are kept until close
    std::string readRecord(std::int64_t n);  // record n, from 1; a short record is filled with zero bytes
    std::int64_t length();                   // bytes, counting appended lines not yet in the file
    // Closing an append channel writes its lines; when that fails the file is cut back to its length
    // before the write and FileError says so, with the channel closed. Closing a closed channel does
    // nothing.
    void close();
    // Closes without writing the lines still kept: an end in the middle of a record leaves none of it.
    // Never throws.
    void abandon();
    [[nodiscard]] bool isOpen() const { return mode_ != Mode::None; }
    // The name the open file was opened by; empty when none is.
    [[nodiscard]] const std::string& name() const { return name_; }
    // Whether lines written to an append channel still wait for close to write them.
    [[nodiscard]] bool holdsUnwrittenLines() const { return mode_ == Mode::Append && !appended_.empty(); }

private:
    enum class Mode { None, Read, Append, Records };
    std::filesystem::path checkedPath(std::string_view name) const;
    void open(std::string_view name, Mode mode, const char* how);
    void opened(std::string_view name, Mode mode);
    void commitAppended();
    std::error_code takeLock();
    std::string takeBack(std::int64_t length);
    [[nodiscard]] std::string unsaved() const;
    void forget();
    void require(Mode mode, const char* operation) const;
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path directory_;
    LockWait* lockWait_ = nullptr;
    std::FILE* file_ = nullptr;              // reading and records
    SharedAppendFile appendFile_;            // appending
    std::string appended_;                   // lines written since openAppend, with their CR LF
    std::filesystem::path appendPath_;       // the file opened for appending
    std::string appendRefused_;              // why appending to it cannot be done; empty when it can
    bool measureOnly_ = false;               // an existing file that may only be measured
    bool createdByAppend_ = false;           // the file did not exist before openAppend
    Mode mode_ = Mode::None;
    std::string name_;
    int recordLength_ = 0;
    std::int64_t linesRead_ = 0;
};

}  // namespace platform
