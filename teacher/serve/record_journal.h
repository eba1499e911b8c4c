// rezf.ids: the identities of the records that `serve` received, kept beside rezf.txt so that a record
// a page sends again (its answer was lost on the way, or the server was stopped before it answered)
// is written to the log once only, whenever it comes.
//
// The log has no room for an identity (its bytes are the program's), so the journal tells of each
// record in two lines: before the record is appended, "sending ID FROM BYTES DIGEST" (the log's length
// before it, the record's length and its FNV-1a digest), flushed to the disk; after it, "written ID".
// The crash between the two is settled when the server starts again: the log is searched from FROM for
// the record's bytes at the start of a line, and the identity counts as written when they are there
// ("written" is added) and as never received when they are not ("unwritten"), so that a page sending
// it again gets it written then. The record lands at or after FROM, since the log only grows under its
// lock; a record of another program with the very same bytes (the same pupil with the same result)
// written within that moment of the crash is the only case the search cannot tell apart.
//
// The server holds the journal's lock while it runs, so a second server on the same folder is told
// so rather than writing the same records twice.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/os/filelock.h"

namespace teacher::serve {

inline constexpr char kJournalName[] = "rezf.ids";

// An identity the page gives a record: 16 to 64 letters, digits, "-" and "_" (a UUID does).
bool isRecordId(std::string_view id);

// The record's bytes as the journal tells them apart.
std::uint64_t recordDigest(std::string_view bytes);

class RecordJournal {
public:
    enum class OpenResult { Opened, HeldByAnother, Failed };
    // Opens (or makes) FOLDER/rezf.ids and takes its lock; reads it, drops a last line cut short, and
    // settles every record left between sending and written by searching the log at logPath.
    // settled: how many were found written. Failed: error says why.
    OpenResult open(const std::filesystem::path& folder, const std::filesystem::path& logPath, int& settled,
                    std::error_code& error);

    enum class Known {
        New,      // never written
        Written,  // written, with the same bytes
        Differs,  // written, with other bytes
    };
    [[nodiscard]] Known lookup(const std::string& id, std::uint64_t digest) const;

    // Before the record is appended to the log, whose length is then logLength; on the disk on return.
    std::error_code sending(const std::string& id, std::int64_t logLength, std::string_view record);
    // The record is in the log.
    std::error_code written(const std::string& id, std::string_view record);
    // The append failed: the record is not in the log and may be sent again.
    std::error_code unwritten(const std::string& id);

    [[nodiscard]] std::size_t writtenCount() const { return written_.size(); }

private:
    std::error_code appendLine(const std::string& line, bool toDisk);
    void settle(const std::filesystem::path& logPath, int& settled);

    struct Sending {
        std::int64_t from = 0;
        std::size_t bytes = 0;
        std::uint64_t digest = 0;
    };
    platform::SharedAppendFile file_;
    std::map<std::string, std::uint64_t> written_;  // identity -> digest
    std::map<std::string, Sending> sending_;        // read from the file, not yet settled
};

}  // namespace teacher::serve
