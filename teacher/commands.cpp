// The table of commands and the dispatch.
#include "teacher/commands.h"

#include <array>
#include <algorithm>
#include <string>

#include "teacher/check_command.h"
#include "teacher/convert_command.h"
#include "teacher/results_command.h"
#include "teacher/serve/serve_command.h"

namespace teacher {

// Turns the words after the program's name into one command's run and an exit status. runTeacher
// settles the help forms first, then looks the first word up in the constant table and hands the
// remaining arguments to that entry's function, whose status it returns unchanged. The general
// help and the unknown-command message are both built from the same table, so a new entry appears
// in them by itself. fileNames works the other way round: a command such as convert calls it back
// to split its arguments into names.
std::optional<std::vector<std::string>> fileNames(Arguments args, std::string_view command, const Console& console) {
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is kept as a file name, and so is an empty argument, which the caller has to
        // reject itself.
        if (!optionsEnded && arg.starts_with("-") && arg.size() > 1) {
            console.err << console.messages(MessageId::UnknownOption, {command, arg}) << '\n';
            return std::nullopt;
        }
        names.emplace_back(arg);
    }
    return names;
}

namespace {

// The order here is the order of the lines in the general help and of the names in the error
// message.
constexpr std::array kCommands = {
    Command{"check", MessageId::CheckSummaryLine, MessageId::CheckHelp, runCheck},
    Command{"convert", MessageId::ConvertSummaryLine, MessageId::ConvertHelp, runConvert},
    Command{"results", MessageId::ResultsSummaryLine, MessageId::ResultsHelp, runResults},
    Command{"serve", MessageId::ServeSummaryLine, MessageId::ServeHelp, runServe},
};

bool isHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The match is exact and case-sensitive; the pointer leads into the constant table, so it stays
// valid.
const Command* findCommand(std::string_view name) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::string generalHelp(const Messages& messages) {
    std::size_t width = 0;
    for (const Command& c : kCommands) width = std::max(width, c.name.size());
    std::string list;
    for (const Command& c : kCommands) {
        // Summaries line up: with "convert" the longest at 7, "check" gets 7 - 5 + 3 = 5 spaces,
        // and both summaries start after 12 characters.
        list += "  " + std::string(c.name) + std::string(width - c.name.size() + 3, ' ') + messages(c.summaryLine) + '\n';
    }
    return messages(MessageId::GeneralHelp, {list});
}

std::string commandNames() {
    std::string names;
    for (const Command& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

// --help or -h among a command's arguments, before a "--" that ends the options.
bool asksForHelp(Arguments args) {
    for (const std::string_view arg : args) {
        if (arg == "--") return false;
        if (isHelp(arg)) return true;
    }
    return false;
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

int runTeacher(Arguments args, const Console& console) {
    const Messages& messages = console.messages;
    if (args.empty()) {
        console.err << generalHelp(messages);
        return kExitFailed;
    }
    const std::string_view first = args[0];
    // Tested before the table, so an entry named "help" could not be reached. Words after the
    // second are ignored.
    if (isHelp(first) || first == "help") {
        const Command* command = args.size() > 1 ? findCommand(args[1]) : nullptr;
        if (args.size() > 1 && command == nullptr) {
            console.err << messages(MessageId::UnknownCommand, {args[1], commandNames()}) << '\n';
            return kExitFailed;
        }
        console.out << (command != nullptr ? messages(command->help) : generalHelp(messages));
        return kExitOk;
    }
    const Command* command = findCommand(first);
    if (command == nullptr) {
        console.err << messages(MessageId::UnknownCommand, {first, commandNames()}) << '\n';
        return kExitFailed;
    }
    const Arguments rest = args.subspan(1);
    // Must come before run: fileNames would refuse "--help" as an unknown option. After "--" it
    // stays a file name.
    if (asksForHelp(rest)) {
        console.out << messages(command->help);
        return kExitOk;
    }
    return command->run(rest, console);
}

}  // namespace teacher
