// The check command.
#include "tools/teacher/check_command.h"

#include <optional>
#include <string>

#include "quiz/bank.h"
#include "tools/teacher/bank_check.h"
#include "tools/teacher/check_report.h"
#include "tools/teacher/input_file.h"
#include "tools/teacher/logfile.h"

namespace teacher {

namespace {

// Takes one question bank from the command line to an exit status. The path chosen by bankArgument
// is resolved by findFile and read whole by readLogFile, and checkBank then judges those bytes. A
// failure before the report prints one message to console.err and ends the command; the report
// itself goes to console.out.
constexpr std::string_view kName = "check";
constexpr LogReadLimits kLimits{};

// The bank named on the command line; nullopt after a message that says what is wrong with it.
std::optional<std::string> bankArgument(Arguments args, const Console& console) {
    const Messages& m = console.messages;
    std::optional<std::string> bank;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is not an option but a file name. After "--" everything is a name, so "--
        // -x.txt" checks the file -x.txt.
        if (!optionsEnded && arg.starts_with("-") && arg.size() > 1) {
            console.err << m(MessageId::UnknownOption, {kName, arg}) << '\n';
            return std::nullopt;
        }
        if (bank) {
            console.err << m(MessageId::OneBankOnly, {kName, arg, *bank}) << '\n';
            return std::nullopt;
        }
        bank = std::string(arg);
    }
    // The default applies only when no name was given.
    return bank.value_or(quiz::kBankFileName);
}

// Only the outcome counts: a bank that runs still gives kExitOk when the report lists findings.
int exitStatusOf(BankOutcome outcome) {
    switch (outcome) {
        case BankOutcome::Runs: return kExitOk;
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

    // A bare name such as test4.TXT has no parent path, so its folder is ".".
    const std::filesystem::path folder = bank.path.has_parent_path() ? bank.path.parent_path() : ".";
    const BankCheck check = checkBank(folder, bank.path.filename().string(), file.bytes);
    // Reading succeeded above, but checkBank can still report the bank as unreadable, and then no
    // report is printed.
    if (check.outcome == BankOutcome::Unreadable) {
        console.err << m(MessageId::FileUnreadable, {bank.shown, check.reason}) << '\n';
        return kExitFailed;
    }
    printBankCheck(console.out, check, bank.shown, m);
    return exitStatusOf(check.outcome);
}

}  // namespace teacher
