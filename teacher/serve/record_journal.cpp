// The journal of records received, and the settling of a crash between its two lines.
#include "teacher/serve/record_journal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/os/cfile.h"

namespace teacher::serve {

namespace {

constexpr std::size_t kShortestId = 16;
constexpr std::size_t kLongestId = 64;
constexpr char kHeading[] =
    "# belemchek-teacher serve: the records received from pupils' pages, so that none is written twice to "
    "rezf.txt. Keep it beside rezf.txt.\n";
// The most of the log read to settle a crash: its tail from where the record was to land.
constexpr std::size_t kLongestSearch = std::size_t{64} << 20;

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> parts;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        if (blank != 0) parts.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return parts;
}

template <typename Number>
bool numberOf(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

std::string hex(std::uint64_t value) {
    char digits[17] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// The log's bytes from `from` on, or nothing when it cannot be read (then no record is found there).
std::string logTail(const std::filesystem::path& logPath, std::int64_t from) {
    std::string bytes;
    std::FILE* file = platform::openCFile(logPath, "rb");
    if (file == nullptr) return bytes;
    if (from >= 0 && std::fseek(file, static_cast<long>(from), SEEK_SET) == 0) {
        char block[1 << 16];
        std::size_t got = 0;
        while (bytes.size() < kLongestSearch && (got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    }
    std::fclose(file);
    return bytes;
}

// Whether bytes hold, at the start of a line, a record of that length and digest.
bool holdsRecord(std::string_view bytes, std::size_t length, std::uint64_t digest) {
    for (std::size_t at = 0;;) {
        if (at + length <= bytes.size() && recordDigest(bytes.substr(at, length)) == digest) return true;
        const std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string_view::npos) return false;
        at = lineEnd + 1;
    }
}

}  // namespace

bool isRecordId(std::string_view id) {
    return id.size() >= kShortestId && id.size() <= kLongestId && std::all_of(id.begin(), id.end(), isIdCharacter);
}

std::uint64_t recordDigest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a, 64 bits
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

RecordJournal::OpenResult RecordJournal::open(const std::filesystem::path& folder, const std::filesystem::path& logPath,
                                              int& settled, std::error_code& error) {
    settled = 0;
    const std::filesystem::path path = folder / kJournalName;
    if ((error = file_.open(path))) return OpenResult::Failed;
    bool taken = false;
    error = file_.tryLock(taken);
    // A folder that takes no locks at all still keeps the identities; it cannot keep a second server out.
    if (error && !platform::refusesLocks(error)) return OpenResult::Failed;
    if (!error && !taken) return OpenResult::HeldByAnother;
    error.clear();

    std::int64_t length = 0;
    std::string bytes;
    if ((error = file_.length(length))) return OpenResult::Failed;
    if ((error = file_.readBack(0, static_cast<std::size_t>(length), bytes))) return OpenResult::Failed;
    // A line cut short by a crash while it was written is no line.
    const std::size_t whole = bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1;
    if (whole < bytes.size()) {
        if ((error = file_.cutBack(static_cast<std::int64_t>(whole)))) return OpenResult::Failed;
        bytes.resize(whole);
    }
    if (bytes.empty() && (error = appendLine(kHeading, true))) return OpenResult::Failed;

    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        const std::vector<std::string_view> parts = words(std::string_view(bytes).substr(start, end - start));
        start = end + 1;
        if (parts.size() == 5 && parts[0] == "sending" && isRecordId(parts[1])) {
            Sending s;
            if (numberOf(parts[2], s.from) && numberOf(parts[3], s.bytes) && numberOf(parts[4], s.digest, 16)) {
                sending_[std::string(parts[1])] = s;
            }
        } else if (parts.size() == 2 && (parts[0] == "written" || parts[0] == "unwritten")) {
            const auto found = sending_.find(std::string(parts[1]));
            if (found == sending_.end()) continue;
            if (parts[0] == "written") written_[found->first] = found->second.digest;
            sending_.erase(found);
        }
    }
    settle(logPath, settled);
    return OpenResult::Opened;
}

void RecordJournal::settle(const std::filesystem::path& logPath, int& settled) {
    for (const auto& [id, s] : sending_) {
        const bool found = holdsRecord(logTail(logPath, s.from), s.bytes, s.digest);
        // Told to the disk only by the next sending's flush: a crash before it settles the same again.
        if (found) {
            written_[id] = s.digest;
            ++settled;
        }
        appendLine((found ? "written " : "unwritten ") + id + "\n", false);
    }
    sending_.clear();
}

RecordJournal::Known RecordJournal::lookup(const std::string& id, std::uint64_t digest) const {
    const auto found = written_.find(id);
    if (found == written_.end()) return Known::New;
    return found->second == digest ? Known::Written : Known::Differs;
}

std::error_code RecordJournal::sending(const std::string& id, std::int64_t logLength, std::string_view record) {
    return appendLine("sending " + id + " " + std::to_string(logLength) + " " + std::to_string(record.size()) + " " +
                          hex(recordDigest(record)) + "\n",
                      true);
}

std::error_code RecordJournal::written(const std::string& id, std::string_view record) {
    written_[id] = recordDigest(record);
    // Not flushed: after a crash that loses it, the search finds the record in the log all the same.
    return appendLine("written " + id + "\n", false);
}

std::error_code RecordJournal::unwritten(const std::string& id) { return appendLine("unwritten " + id + "\n", false); }

std::error_code RecordJournal::appendLine(const std::string& line, bool toDisk) {
    std::error_code error = file_.append(line);
    if (!error && toDisk) error = file_.flushToDisk();
    return error;
}

}  // namespace teacher::serve
