// The check command.
#include "teacher/check_command.h"

#include <optional>
#include <string>

#include "bank/layout.h"
#include "platform/paths.h"
#include "teacher/bank_check.h"
#include "teacher/check_report.h"
#include "teacher/input_file.h"
#include "teacher/logfile.h"

namespace teacher {

namespace {

constexpr std::string_view kName = "check";
constexpr LogReadLimits kLimits{};

// The bank named on the command line; nullopt after a message that says what is wrong with it.
std::optional<std::string> bankArgument(Arguments args, const Console& console) {
    const std::optional<std::vector<std::string>> names = fileNames(args, kName, console);
    if (!names) return std::nullopt;
    if (names->size() > 1) {
        console.err << console.messages(MessageId::OneBankOnly, {kName, (*names)[1], (*names)[0]}) << '\n';
        return std::nullopt;
    }
    return names->empty() ? std::string(bank::kFileName) : names->front();
}

int exitStatusOf(const BankCheck& check) {
    switch (check.outcome) {
        case BankOutcome::Runs: return pupilsMeetProblems(check) ? kExitPupilsMeetProblems : kExitOk;
        case BankOutcome::Dataerror:
        case BankOutcome::FatalStop: return kExitProblems;
        case BankOutcome::Unreadable: return kExitFailed;
    }
    return kExitFailed;
}

}  // namespace

int runCheck(Arguments args, const Console& console) {
    const Messages& m = console.messages;
    const auto given = bankArgument(args, console);
    if (!given) return kExitFailed;

    // Read whole first: what cannot be read is said before anything else, and the whole file gives the
    // clues to its encoding.
    const FoundFile bank = findFile(*given);
    const LogFile file = readLogFile(bank.path, kLimits);
    if (const auto failure = inputFailure(file, bank, kLimits, m, MessageId::BankMissing)) {
        console.err << *failure << '\n';
        return kExitFailed;
    }

    const std::filesystem::path folder = bank.path.has_parent_path() ? bank.path.parent_path() : ".";
    const BankCheck check = checkBank(folder, platform::utf8Of(bank.path.filename()), file.bytes);
    if (check.outcome == BankOutcome::Unreadable) {
        console.err << m(MessageId::FileUnreadable, {bank.shown, check.reason}) << '\n';
        return kExitFailed;
    }
    printBankCheck(console.out, check, bank.shown, m);
    return exitStatusOf(check);
}

}  // namespace teacher
