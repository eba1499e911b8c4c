// What becomes of a record that a page sends: its identity and its bytes are checked, a record not
// written before is appended to rezf.txt with the program's own locked append (platform::FileChannel:
// the whole record in one write under the log's lock, flushed to the disk, read back), and the answer
// is had only once the record is on the disk. One record at a time, so the journal's lines and the
// log's records follow each other.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "teacher/serve/record_check.h"
#include "teacher/serve/record_journal.h"
#include "teacher/serve/served_bank.h"

namespace teacher::serve {

inline constexpr char kLogName[] = "rezf.txt";

enum class IntakeOutcome {
    Written,         // appended now
    AlreadyWritten,  // this identity's record was written before: nothing is written
    BadId,           // no identity, or not one a page gives
    BadRecord,       // not a record the program writes for the bank served (record.fault says why)
    IdReused,        // this identity was written with other bytes: nothing is written
    LogBusy,         // another program held the log's lock too long: nothing is written, try later
    LogFailed,       // the log could not be written (reason): nothing of the record is kept, try later
};

struct IntakeResult {
    IntakeOutcome outcome = IntakeOutcome::BadRecord;
    CheckedRecord record;
    std::string reason;        // LogFailed: the system's words (English)
    std::size_t written = 0;   // records written since the server started, this one included
};

class RecordIntake {
public:
    // Told of every record written, and of every one the log refused, in the order they came.
    using Announce = std::function<void(const IntakeResult&)>;

    // The folder holds the bank and the log; the journal is open.
    RecordIntake(std::filesystem::path folder, ServedBank& bank, RecordJournal& journal, Announce announce);

    IntakeResult receive(std::string_view id, std::string_view bytes);

    // Records written since the server started.
    [[nodiscard]] std::size_t writtenCount();

    // How long a record waits for another program to let go of the log's lock before the page is
    // told to send it again later.
    static constexpr double kLockPatience_s = 10.0;

private:
    IntakeResult append(const std::string& id, std::string_view bytes, IntakeResult result);

    std::filesystem::path folder_;
    ServedBank& bank_;
    RecordJournal& journal_;
    Announce announce_;
    std::mutex mutex_;
    std::size_t written_ = 0;
};

}  // namespace teacher::serve
