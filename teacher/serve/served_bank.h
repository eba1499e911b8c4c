// The question bank that `serve` hands to the pupils' pages: test4.TXT of the folder served, judged as
// the program judges it when it starts (bank::Reader and bank::judge). The teacher may save the bank
// anew while pupils are in the middle of a test; a page that fetched the old one still sends records
// with its title, so every version judged good since the server started is one whose records are
// taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bank/verdict.h"
#include "teacher/serve/record_check.h"

namespace teacher::serve {

class ServedBank {
public:
    explicit ServedBank(std::filesystem::path folder) : folder_(std::move(folder)) {}

    enum class State { Good, Missing, Refused, Unreadable };
    // Judges the bank now. Refused: the program would end with its data error; Unreadable: the file
    // channel stopped (reason: its English words).
    State load(std::string& reason);

    // The banks whose records are taken, the bank judged again first when its file has changed.
    const std::vector<BankFacts>& banks();

    // The path of test4.TXT as the folder spells it (TEST4.TXT from an old disk).
    [[nodiscard]] std::filesystem::path path() const;

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const Stamp&) const = default;
    };
    [[nodiscard]] std::optional<Stamp> stamp() const;

    std::filesystem::path folder_;
    std::optional<Stamp> judged_;
    std::vector<BankFacts> banks_;
};

}  // namespace teacher::serve
