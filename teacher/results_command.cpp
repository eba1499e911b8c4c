// The results command.
#include "teacher/results_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "teacher/chart_picture.h"
#include "teacher/csv.h"
#include "teacher/input_file.h"
#include "teacher/logfile.h"
#include "teacher/logtext.h"
#include "teacher/records.h"
#include "teacher/report.h"
#include "teacher/summary.h"
#include "teacher/table_file.h"
#include "teacher/workbook.h"

namespace teacher {

namespace {

namespace fs = std::filesystem;

// Carries the results command from its arguments to its exit code. Options and the output name are
// checked first, then the log is read, decoded, split into records and summarized. Problems and
// warnings go to console.err and the summary to console.out; the output file, if asked for, is
// written last from the same records and summary. A failure that stops the command prints a
// message and gives kExitFailed, while a log with problem lines still gets its report and its
// file.
constexpr std::string_view kName = "results";
// Reading, the waiting notice and the failure message all take these same limits, so what is said
// agrees with what was applied.
constexpr LogReadLimits kLimits{};

struct Options {
    std::optional<std::string> log;
    std::optional<std::string> table;
};

// The options, or the message that says what is wrong with them.
std::optional<Options> parseOptions(Arguments args, const Console& console) {
    Options options;
    const Messages& m = console.messages;
    // After the first "--" an argument is a log name whatever it begins with, so "-- -may.txt"
    // reads "-may.txt".
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == "-o" || arg == "--output")) {
            if (i + 1 == args.size()) {
                console.err << m(MessageId::OptionNeedsValue, {kName, arg}) << '\n';
                return std::nullopt;
            }
            // The next argument is taken as it stands, even if it begins with "-". When the option
            // is repeated, the last value wins.
            options.table = std::string(args[++i]);
            continue;
        }
        if (!optionsEnded && arg.starts_with("--output=")) {
            // 9 is the length of "--output=".
            options.table = std::string(arg.substr(9));
            continue;
        }
        // A lone "-" is not an option and passes on as a log name.
        if (!optionsEnded && arg.starts_with("-") && arg.size() > 1) {
            console.err << m(MessageId::UnknownOption, {kName, arg}) << '\n';
            return std::nullopt;
        }
        if (options.log) {
            console.err << m(MessageId::ExtraArgument, {kName, arg, *options.log}) << '\n';
            return std::nullopt;
        }
        options.log = std::string(arg);
    }
    // Catches both "--output=" with nothing after it and an empty argument after -o.
    if (options.table && options.table->empty()) {
        console.err << m(MessageId::OptionNeedsValue, {kName, "-o"}) << '\n';
        return std::nullopt;
    }
    return options;
}

// Says why the log could not be read; nullopt when it was.
std::optional<std::string> readFailure(const LogFile& file, const FoundFile& log, const Messages& m) {
    // The message ids are matched by position, so their order must follow what inputFailure's
    // parameter expects.
    return inputFailure(file, log, kLimits, m,
                        {MessageId::LogMissing, MessageId::LogIsFolder, MessageId::LogNotFile, MessageId::LogNoPermission,
                         MessageId::LogTooLarge, MessageId::LogBusy, MessageId::LogUnreadable, kDefaultLogName});
}

// Checks made before the log is read, so that a bad -o costs nothing.
bool tableNameUsable(const fs::path& table, const Console& console) {
    const Messages& m = console.messages;
    std::error_code error;
    // With the error code given, a path that does not exist or cannot be examined yields false
    // instead of an exception, so a new file's name passes.
    if (fs::is_directory(table, error)) {
        console.err << m(MessageId::OutputIsFolder, {platform::utf8Of(table), platform::utf8Of(table / "results.xlsx")}) << '\n';
        return false;
    }
    // writeTable dereferences tableKindOf for this same path without a test of its own, so this
    // check must come before it.
    if (!tableKindOf(table)) {
        console.err << m(MessageId::OutputBadExtension, {platform::utf8Of(table)}) << '\n';
        return false;
    }
    return true;
}

std::string writeTable(const fs::path& table, const ReadLog& log, const std::vector<ClassSummary>& summary,
                       const Messages& m) {
    return writeReplacing(table, [&](const fs::path& temporary) {
        // The kind is judged by the name the teacher gave, not by the temporary path, whose
        // extension need not be the same.
        switch (*tableKindOf(table)) {
            case TableKind::Workbook: return writeWorkbook(temporary, log.records, summary, m);
            case TableKind::Picture: return writeBytes(temporary, chartPicture(summary, m));
            case TableKind::Csv: break;
        }
        return writeBytes(temporary, recordsCsv(log.records, m));
    });
}

}  // namespace

int runResults(Arguments args, const Console& console) {
    const Messages& m = console.messages;
    const auto options = parseOptions(args, console);
    if (!options) return kExitFailed;
    std::optional<fs::path> table;
    if (options->table) table = platform::pathFromUtf8(*options->table);
    if (table && !tableNameUsable(*table, console)) return kExitFailed;

    const FoundFile log = findFile(options->log.value_or(kDefaultLogName));
    // Needs the path findFile settled on, and must come before any writing: the table would
    // otherwise replace the log it was made from.
    if (table && sameFile(*table, log.path)) {
        console.err << m(MessageId::OutputIsLog, {*options->table}) << '\n';
        return kExitFailed;
    }
    const LogFile file = readLogFile(log.path, kLimits, waitNotice(log, kLimits, console.err, m));
    if (const auto failure = readFailure(file, log, m)) {
        console.err << *failure << '\n';
        return kExitFailed;
    }

    const LogText text(file.bytes);
    const ReadLog read = readRecords(text);
    // A log without a single rule is refused here, before its lines are printed one by one as
    // stray. An empty file is let through.
    if (!read.hasRule && !file.bytes.empty()) {
        console.err << m(hasBinaryBytes(file.bytes) ? MessageId::LogBinary : MessageId::LogNotALog, {log.shown}) << '\n';
        return kExitFailed;
    }
    const std::vector<ClassSummary> summary = summarize(read.records);
    printProblems(console.err, read.problems, log.shown, m);
    for (const LettersLost& lost : read.lettersLost) {
        console.err << m(MessageId::LogLettersLost, {log.shown, std::to_string(lost.records), std::to_string(lost.firstLine),
                                                     encodingName(lost.encoding)})
                    << "\n\n";
    }
    if (file.changedWhileRead) console.err << m(MessageId::LogChangedWhileRead, {log.shown}) << "\n\n";
    if (read.records.empty() && !read.problems.empty()) {
        // Rules but no whole record: never "no results yet" for a log full of them.
        console.out << m(MessageId::SummaryNoWholeRecord, {log.shown}) << '\n';
    } else {
        printSummary(console.out, summary, read.records.size(), log.shown, m);
    }

    if (table) {
        // The report is already on the terminal by now, so a failure here costs only the file and
        // the exit code.
        const std::string failure = writeTable(*table, read, summary, m);
        if (!failure.empty()) {
            console.err << m(MessageId::OutputCannotWrite, {*options->table, failure}) << '\n';
            return kExitFailed;
        }
        console.out << '\n' << m(MessageId::OutputWritten, {*options->table}) << '\n';
        const std::size_t tests = testCount(summary);
        if (tableKindOf(*table) == TableKind::Picture && tests > kChartsInPicture) {
            console.out << m(MessageId::ChartFirstTests, {std::to_string(kChartsInPicture), std::to_string(tests)}) << '\n';
        }
    }
    // Problem lines or a change during reading give kExitProblems even when the table was written;
    // lost letters alone do not.
    return read.problems.empty() && !file.changedWhileRead ? kExitOk : kExitProblems;
}

}  // namespace teacher
