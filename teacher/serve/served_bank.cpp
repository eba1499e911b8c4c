// Judging the served bank, and judging it again when it changes.
#include "teacher/serve/served_bank.h"

#include <algorithm>

#include "bank/layout.h"
#include "bank/reader.h"
#include "platform/files.h"

namespace teacher::serve {

// Judges the question bank of one folder and gathers the title and number to ask of each version
// that passed. load() does the judging and notes the stamp it judged; banks() compares that note
// with the file's present stamp and calls load() again when they differ. The gathered list only
// grows, so a version replaced later stays in it.
std::filesystem::path ServedBank::path() const { return platform::FileChannel(folder_).resolve(bank::kFileName); }

std::optional<ServedBank::Stamp> ServedBank::stamp() const {
    std::error_code error;
    const std::filesystem::path file = path();
    Stamp s;
    s.size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    s.written = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return s;
}

ServedBank::State ServedBank::load(std::string& reason) {
    // The stamp is taken before the reading, so a save during it is judged again next time.
    const std::optional<Stamp> before = stamp();
    // Noted before any return, so a missing or refused bank is not judged again until its stamp
    // changes; two empty stamps compare equal.
    judged_ = before;
    if (!before) return State::Missing;
    platform::FileChannel channel(folder_);
    try {
        bank::Reader reader(channel, bank::kFileName);
        const bank::Verdict verdict = bank::judge(reader);
        reader.close();
        if (verdict.fault != bank::Fault::None) return State::Refused;
        const BankFacts facts{verdict.title, verdict.numberToAsk};
        // Both fields must agree: the same title saved with 20 to ask instead of 15 becomes a
        // second entry.
        const bool known = std::any_of(banks_.begin(), banks_.end(), [&](const BankFacts& b) {
            return b.title == facts.title && b.numberToAsk == facts.numberToAsk;
        });
        if (!known) banks_.push_back(facts);
        return State::Good;
    } catch (const platform::FileError& error) {
        if (error.failure().action == platform::FileAction::Find) return State::Missing;
        reason = error.what();
        return State::Unreadable;
    }
}

const std::vector<BankFacts>& ServedBank::banks() {
    if (stamp() != judged_) {
        std::string ignored;
        load(ignored);
    }
    return banks_;
}

}  // namespace teacher::serve
