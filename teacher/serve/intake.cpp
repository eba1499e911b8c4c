// Receiving one record: check, journal, the locked append, journal.
#include "teacher/serve/intake.h"

#include <chrono>
#include <thread>
#include <utility>

namespace teacher::serve {

namespace {

struct LogHeldTooLong {};

// While another computer holds the log's lock (it is writing its own record, or it crashed holding
// it on a network folder), the record waits a while and is then given back to the page to send again;
// nothing of it is written yet.
class PatientWait final : public platform::LockWait {
public:
    void held(const std::string&, bool first) override {
        const auto now = std::chrono::steady_clock::now();
        if (first) since_ = now;
        if (now - since_ > std::chrono::duration<double>(RecordIntake::kLockPatience_s)) throw LogHeldTooLong{};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    void over() override {}

private:
    std::chrono::steady_clock::time_point since_{};
};

// The log's length now: where the record lands at the earliest (0 when there is no log yet).
std::int64_t logLength(const platform::FileChannel& channel) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(channel.resolve(kLogName), error);
    return error ? 0 : static_cast<std::int64_t>(bytes);
}

}  // namespace

RecordIntake::RecordIntake(std::filesystem::path folder, ServedBank& bank, RecordJournal& journal, Announce announce)
    : folder_(std::move(folder)), bank_(bank), journal_(journal), announce_(std::move(announce)) {}

IntakeResult RecordIntake::receive(std::string_view id, std::string_view bytes) {
    IntakeResult result;
    if (!isRecordId(id)) {
        result.outcome = IntakeOutcome::BadId;
        return result;
    }
    const std::lock_guard lock(mutex_);
    result.written = written_;
    result.record = checkRecord(bytes, bank_.banks());
    if (result.record.fault != RecordFault::None) {
        result.outcome = IntakeOutcome::BadRecord;
        // The teacher is told of a pupil's result that cannot go into this log; of other bad bytes
        // the page alone is told.
        if (announce_ && result.record.ofAnotherTest) announce_(result);
        return result;
    }
    switch (journal_.lookup(std::string(id), recordDigest(bytes))) {
        case RecordJournal::Known::Written: result.outcome = IntakeOutcome::AlreadyWritten; return result;
        case RecordJournal::Known::Differs: result.outcome = IntakeOutcome::IdReused; return result;
        case RecordJournal::Known::New: break;
    }
    result = append(std::string(id), bytes, std::move(result));
    if (announce_ && result.outcome != IntakeOutcome::AlreadyWritten) announce_(result);
    return result;
}

std::size_t RecordIntake::writtenCount() {
    const std::lock_guard lock(mutex_);
    return written_;
}

IntakeResult RecordIntake::append(const std::string& id, std::string_view bytes, IntakeResult result) {
    platform::FileChannel channel(folder_);
    PatientWait wait;
    channel.setLockWait(&wait);
    if (const std::error_code error = journal_.sending(id, logLength(channel), bytes)) {
        result.outcome = IntakeOutcome::LogFailed;
        result.reason = std::string(kJournalName) + ": " + error.message();
        return result;
    }
    try {
        channel.openAppend(kLogName);
        // The page sends the lines with their CR LF, as writeLine ends them.
        for (std::string_view rest = bytes; !rest.empty();) {
            const std::size_t end = rest.find("\r\n");
            channel.writeLine(rest.substr(0, end));
            rest.remove_prefix(end + 2);
        }
        channel.close();
    } catch (const LogHeldTooLong&) {
        channel.abandon();
        journal_.unwritten(id);
        result.outcome = IntakeOutcome::LogBusy;
        return result;
    } catch (const platform::FileError& error) {
        journal_.unwritten(id);
        result.outcome = IntakeOutcome::LogFailed;
        result.reason = error.what();
        return result;
    }
    journal_.written(id, bytes);
    result.outcome = IntakeOutcome::Written;
    result.written = ++written_;
    return result;
}

}  // namespace teacher::serve
