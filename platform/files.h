// The single file channel: one file open at a time, named by fixed names in the program's folder.
// Files are bytes in the Tatar code page. Any failure throws FileError, which says what failed, on
// which file and why, so that the fatal-error stop can tell the pupil in Tatar
// (platform/screen_messages.h) while its English message serves standard error and the teachers' tool.
//
// Appending is made for a results log that many computers share in a network folder: the lines
// written are gathered and reach the file on close, as one write at the file's end under an
// exclusive lock, flushed to the disk; a write that fails is taken back, so the file never holds
// part of a record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/os/filelock.h"
#include "platform/lognotice.h"

namespace platform {

// What the channel was doing when a file failed it.
enum class FileAction {
    Open,          // opening to read, to measure or to append
    Find,          // opening to read a file that is not there: "File not found"
    Read,          // reading a line or a record
    ReadPastEnd,   // a line asked for with none left: "Input past end of file"
    ReadLongLine,  // a line longer than FileChannel::kMaxLineLength
    Measure,       // taking a file's length
    Lock,          // taking the lock to append a record
    Write,         // writing a record at the end of the file
    WriteWhole,    // writing a record whole where other computers wrote into it each time
    // Faults of the program itself, not of the file:
    Name,          // a name that is no plain file name
    RecordLength,  // a record length below 1
    RecordNumber,  // a record number below 1 or past what the system can seek to
    NoFileOpen,    // an operation with no file open
    WrongMode,     // an operation the open file was not opened for
};

// What became of the record being appended when the failure came.
enum class RecordFate {
    None,           // no record was being written
    Unchanged,      // none of it reached the file, which is as it was
    MadeEmpty,      // none of it reached the file, which the append made and left empty
    PartMayRemain,  // cutting the file back failed: part of it may be left at the end
    TornCopiesAtEnd,  // other computers wrote into it: torn copies of it are at the end
};

struct FileFailure {
    FileAction action = FileAction::Open;
    std::string fileName{};          // as the program names it (UTF-8)
    std::error_code cause{};         // the system's reason; none for a reason the action itself says
    RecordFate record = RecordFate::None;
    std::int64_t line = 0;           // ReadLongLine: the line, from 1
    std::string operation{};         // NoFileOpen, WrongMode: what the program tried, in English
};

// The reason for a name that leads to something that is no file to open (a named pipe, a device, a
// socket): no system error says it, so it has a category of its own. A folder is EISDIR.
std::error_code notAFileError();

// The failure in English, as standard error and the teachers' tool show it: the words of the old
// program's run-time system where it had them ("File not found"), else the system's reason.
std::string englishText(const FileFailure& failure);

class FileError : public std::runtime_error {
public:
    explicit FileError(FileFailure failure) : std::runtime_error(englishText(failure)), failure_(std::move(failure)) {}
    [[nodiscard]] const FileFailure& failure() const { return failure_; }

private:
    FileFailure failure_;
};

inline constexpr char kFileNotFound[] = "File not found";
inline constexpr char kInputPastEnd[] = "Input past end of file";

// What stops the reading of a line longer than FileChannel::kMaxLineLength: line n (from 1) of the file.
std::string lineTooLongMessage(std::int64_t line, std::string_view fileName);

// Tests put a function here to have the system refuse a file, as it refuses a user whom the file's
// permissions hold back (a test run as root is held back by none), or as a full disk refuses a write.
// It is asked before each open, before the lock of a log is taken, before a record is written and
// before it is read back, with the path and what is about to be done, and returns the error that
// fails, or 0 to go on as usual. Before the read-back it may also change the file, as another computer
// writing into the record would. The program never sets it.
enum class FileStep { OpenToRead, OpenToWrite, Write, Lock, ReadBack };
using FileRefusal = int (*)(const std::filesystem::path& path, FileStep step);
inline FileRefusal fileRefusal = nullptr;

// How the channel idles between tries of an open that a network folder briefly answers with "No such
// file or directory": the system's sleep, unless a test puts a function here to count the pauses.
using FilePause = void (*)(double seconds);
inline FilePause filePause = nullptr;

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
    // Where a record saved on a folder that does not keep computers apart is told of; none: not told.
    void setLogNotices(LogNotices* notices) { logNotices_ = notices; }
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
    // nothing. The record goes to the file that has the name once the lock is taken, is read back,
    // and is written again at the end when another computer wrote into it; a folder that takes no
    // locks gets it without one (both told to the LogNotices).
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
    std::optional<FileFailure> openLog(std::error_code& error);
    void commitAppended();
    std::optional<FileFailure> lockNamedFile(bool& locked);
    std::error_code takeLock();
    std::optional<FileFailure> writeWhole(bool mayCutBack, bool& writtenAgain);
    bool readsBackWhole(std::int64_t from);
    RecordFate takeBack(std::int64_t length);
    [[nodiscard]] RecordFate unsaved() const;
    void forget();
    void require(Mode mode, const char* operation) const;
    [[noreturn]] void fail(FileFailure failure) const;

    std::filesystem::path directory_;
    LockWait* lockWait_ = nullptr;
    LogNotices* logNotices_ = nullptr;
    std::FILE* file_ = nullptr;              // reading and records
    SharedAppendFile appendFile_;            // appending
    std::string appended_;                   // lines written since openAppend, with their CR LF
    std::filesystem::path appendPath_;       // the file opened for appending
    std::optional<FileFailure> appendRefused_;  // why appending to it cannot be done
    bool measureOnly_ = false;               // an existing file that may only be measured
    bool createdByAppend_ = false;           // the file did not exist before openAppend
    Mode mode_ = Mode::None;
    std::string name_;
    int recordLength_ = 0;
    std::int64_t linesRead_ = 0;
};

}  // namespace platform
