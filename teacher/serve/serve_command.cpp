// The serve command: its options, the checks before it starts, and what the teacher is told.
#include "teacher/serve/serve_command.h"

#include <charconv>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bank/layout.h"
#include "platform/files.h"
#include "platform/os/network_addresses.h"
#include "platform/os/program_folder.h"
#include "platform/os/stop_request.h"
#include "platform/paths.h"
#include "platform/text/codepage.h"
#include "teacher/serve/http_server.h"
#include "teacher/serve/intake.h"
#include "teacher/serve/record_journal.h"
#include "teacher/serve/served_bank.h"
#include "teacher/serve/web_files.h"

namespace teacher {

namespace {

namespace fs = std::filesystem;
using serve::IntakeOutcome;
using serve::IntakeResult;

constexpr std::string_view kName = "serve";
// The IPv4 wildcard address, bound when no --bind is given, so that the server listens on every
// IPv4 interface of the computer.
constexpr char kEveryInterface[] = "0.0.0.0";
constexpr char kFontName[] = "font9.tmf";
// The program stops at start-up with a font file shorter than its 255 glyphs of 16 bytes.
constexpr std::uintmax_t kShortestFont = 4080;

// An empty optional means the option was not given, which each later step reads differently: no
// folder means the current one, no bind means listening everywhere and listing every network
// address, no web means a search from the program's folder.
struct Options {
    std::optional<std::string> folder;
    int port = kDefaultServePort;
    std::optional<std::string> bind;
    std::optional<std::string> web;
};

// The whole text must be a number from 0 to 65535. from_chars stops at the first character it
// cannot use, so "80a" leaves end short of the text's end and is refused; "-1" parses but fails
// the range, and "99999999999" comes back as an out-of-range error. 0 passes.
std::optional<int> portOf(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

// Gives nothing only after the reason has been written to console.err, so the caller just returns
// its exit code. Options and the folder may come in either order; an option given twice keeps its
// last value, while a second folder is refused.
std::optional<Options> parseOptions(Arguments args, const Console& console) {
    Options options;
    const Messages& m = console.messages;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first "--" ends the options. After it every argument is taken as the folder, so
        // a folder whose name begins with a hyphen can be given.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == "--port" || arg == "--bind" || arg == "--web")) {
            const std::string_view example = arg == "--port" ? "8080" : arg == "--bind" ? "127.0.0.1" : "web";
            // The end of the arguments is tested first, since args[i + 1] does not exist there. An
            // empty value counts as a missing one, and the example shows the teacher what was
            // expected.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                console.err << m(MessageId::ServeNeedsValue, {arg, example}) << '\n';
                return std::nullopt;
            }
            // Steps past the value so that the loop does not take it for the folder. It is taken
            // whatever it looks like: "--web --port" names a web folder called "--port".
            const std::string_view value = args[++i];
            if (arg == "--port") {
                const std::optional<int> port = portOf(value);
                if (!port) {
                    console.err << m(MessageId::ServeBadPort, {value}) << '\n';
                    return std::nullopt;
                }
                options.port = *port;
            } else {
                (arg == "--bind" ? options.bind : options.web) = std::string(value);
            }
            continue;
        }
        // A lone "-" is not an option and falls through to be the folder's name.
        if (!optionsEnded && arg.starts_with("-") && arg.size() > 1) {
            console.err << m(MessageId::UnknownOption, {kName, arg}) << '\n';
            return std::nullopt;
        }
        if (options.folder) {
            console.err << m(MessageId::ServeExtraFolder, {*options.folder, arg}) << '\n';
            return std::nullopt;
        }
        options.folder = std::string(arg);
    }
    return options;
}

std::string shown(const fs::path& path) { return platform::utf8Of(path); }

// Whether the bank is one the program runs; says why not.
bool bankServed(serve::ServedBank& bank, const fs::path& folder, const Console& console) {
    const Messages& m = console.messages;
    std::string reason;
    switch (bank.load(reason)) {
        // Good is the one state that returns true; each of the others writes its message and
        // breaks to the return below. reason is shown for Unreadable alone.
        case serve::ServedBank::State::Good: return true;
        case serve::ServedBank::State::Missing: console.err << m(MessageId::ServeNoBank, {shown(folder)}) << '\n'; break;
        case serve::ServedBank::State::Refused:
            console.err << m(MessageId::ServeBankRefused, {shown(bank.path())}) << '\n';
            break;
        case serve::ServedBank::State::Unreadable:
            console.err << m(MessageId::ServeBankUnreadable, {shown(bank.path()), reason}) << '\n';
            break;
    }
    return false;
}

bool fontServed(const fs::path& folder, const Console& console) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(platform::FileChannel(folder).resolve(kFontName), error);
    // The error must be tested as well as the size: on failure file_size returns the largest
    // uintmax_t, which would pass the comparison for a font that is not there.
    if (!error && size >= kShortestFont) return true;
    console.err << console.messages(MessageId::ServeNoFont, {shown(folder)}) << '\n';
    return false;
}

std::optional<fs::path> webFolder(const Options& options, const Console& console) {
    std::vector<fs::path> looked;
    // A folder given with --web is the only one tried; there is no falling back to the search.
    // looked gathers the folders tried, for the message alone.
    if (options.web) {
        const fs::path given = platform::pathFromUtf8(*options.web);
        std::error_code error;
        if (fs::is_regular_file(given / "index.html", error)) return given;
        looked.push_back(given);
    } else {
        const fs::path program = platform::programFolder();
        if (std::optional<fs::path> found = serve::findWebFolder(program)) return found;
        looked = serve::webFolderCandidates(program);
    }
    std::string list;
    for (const fs::path& folder : looked) list += (list.empty() ? "" : ", ") + shown(folder);
    console.err << console.messages(MessageId::ServeNoPage, {list}) << '\n';
    return std::nullopt;
}

bool journalOpen(serve::RecordJournal& journal, const fs::path& folder, const Console& console) {
    const Messages& m = console.messages;
    int settled = 0;
    std::error_code error;
    const fs::path log = platform::FileChannel(folder).resolve(serve::kLogName);
    switch (journal.open(folder, log, settled, error)) {
        case serve::RecordJournal::OpenResult::Opened:
            // Goes to out, not err: records settled after a crash are news for the teacher and do
            // not keep the server from starting.
            if (settled > 0) console.out << m(MessageId::ServeSettled, {std::to_string(settled)}) << '\n';
            return true;
        case serve::RecordJournal::OpenResult::HeldByAnother:
            console.err << m(MessageId::ServeJournalHeld, {shown(folder)}) << '\n';
            return false;
        case serve::RecordJournal::OpenResult::Failed:
            console.err << m(MessageId::ServeJournalFailed, {shown(folder / serve::kJournalName), error.message()}) << '\n';
            return false;
    }
    return false;
}

std::string addressInUrl(const std::string& address, int port) {
    const bool ipv6 = address.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/";
}

bool isLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address == "localhost";
}

// The addresses pupils type: each of the computer's networks, or the one given.
void tellAddresses(const Options& options, int port, const std::string& logShown, const std::string& title,
                   const Console& console) {
    const Messages& m = console.messages;
    console.out << m(MessageId::ServeReceiving, {logShown, title}) << '\n';
    if (options.bind) {
        const std::string url = addressInUrl(*options.bind, port);
        console.out << m(MessageId::ServeOpenAddress, {url}) << '\n';
        if (isLoopback(*options.bind)) console.out << m(MessageId::ServeOnlyHere, {url}) << '\n';
    } else {
        const std::vector<std::string> addresses = platform::networkAddresses();
        for (const std::string& address : addresses) console.out << m(MessageId::ServeOpenAddress, {addressInUrl(address, port)}) << '\n';
        if (addresses.empty()) {
            console.out << m(MessageId::ServeOpenAddress, {addressInUrl("127.0.0.1", port)}) << '\n';
            console.out << m(MessageId::ServeNoNetwork) << '\n';
        }
        console.out << m(MessageId::ServeEveryNetwork) << '\n';
    }
    // Flushes here, because the main thread waits next and the lines above, ended with '\n', could
    // otherwise stay in the buffer when the output is redirected.
    console.out << m(MessageId::ServeHowToEnd) << std::endl;
}

// One line for each record as it is written, and for each the log could not take.
void tellRecord(const IntakeResult& result, const Console& console) {
    const Messages& m = console.messages;
    // The record holds the name in the code page's bytes; the console is given UTF-8.
    const std::string name = platform::codepage::toUtf8(result.record.pupilName);
    switch (result.outcome) {
        case IntakeOutcome::Written:
            console.out << m(MessageId::ServeRecordWritten, {std::to_string(result.written), name,
                                                             std::to_string(result.record.classNumber),
                                                             std::to_string(result.record.mark)})
                        << std::endl;
            return;
        case IntakeOutcome::BadRecord:
            console.out << m(MessageId::ServeRecordOfAnotherTest, {name, platform::codepage::toUtf8(result.record.otherTitle)})
                        << std::endl;
            return;
        case IntakeOutcome::LogBusy: console.out << m(MessageId::ServeLogBusy, {name, serve::kLogName}) << std::endl; return;
        case IntakeOutcome::LogFailed:
            console.out << m(MessageId::ServeLogFailed, {name, serve::kLogName, result.reason}) << std::endl;
            return;
        // The remaining outcomes add no line to what the teacher sees.
        default: return;
    }
}

}  // namespace

// Everything that can refuse the start is checked first, from the options through folder, bank,
// font, page and journal to the binding, and each refusal returns kExitFailed before an address is
// shown or a thread started.
int runServe(Arguments args, const Console& console) {
    const std::optional<Options> options = parseOptions(args, console);
    if (!options) return kExitFailed;
    const fs::path given = platform::pathFromUtf8(options->folder.value_or("."));
    std::error_code error;
    // The overload with an error code does not throw: a missing or unreachable folder simply gives
    // false.
    if (!fs::is_directory(given, error)) {
        console.err << console.messages(MessageId::ServeNoFolder, {shown(given)}) << '\n';
        return kExitFailed;
    }
    // Named whole in what the teacher is told, so that the log is found where it is.
    const fs::path folder = fs::absolute(given, error).lexically_normal();
    serve::ServedBank bank(folder);
    if (!bankServed(bank, folder, console) || !fontServed(folder, console)) return kExitFailed;
    const std::optional<fs::path> web = webFolder(*options, console);
    if (!web) return kExitFailed;
    const serve::WebFiles files(*web, folder);

    // Before any thread starts: Ctrl+C from here on ends the server through the wait below.
    platform::StopRequest stopRequest;
    // The journal, the intake and the server are declared in the order one is handed to the next,
    // so they are destroyed in reverse and none outlives what it was given. The journal is opened
    // before the intake is made, so its records are read and settled by then.
    serve::RecordJournal journal;
    if (!journalOpen(journal, folder, console)) return kExitFailed;
    serve::RecordIntake intake(folder, bank, journal, [&console](const IntakeResult& result) { tellRecord(result, console); });
    serve::RecordServer server(files, intake);
    const std::string address = options->bind.value_or(kEveryInterface);
    if (!server.bind(address, options->port)) {
        console.err << console.messages(MessageId::ServeCannotListen, {address, std::to_string(options->port)}) << '\n';
        return kExitFailed;
    }
    const std::string title = platform::codepage::toUtf8(bank.banks().front().title);
    // Called after the binding succeeded, and with the server's own port rather than the option's,
    // since the two can differ when 0 was asked for.
    tellAddresses(*options, server.port(), shown(platform::FileChannel(folder).resolve(serve::kLogName)), title, console);

    bool listened = true;
    // The server runs on its own thread while this one waits. If run returns by itself, end wakes
    // the wait below, which would otherwise last until Ctrl+C.
    std::thread serving([&] {
        listened = server.run();
        stopRequest.end();
    });
    stopRequest.wait();
    server.stop();
    // The join comes before listened is read, which the thread writes without a lock, and before
    // the thread object is destroyed, since destroying a joinable std::thread ends the program.
    serving.join();
    console.out << console.messages(MessageId::ServeEnded, {std::to_string(intake.writtenCount())}) << std::endl;
    return listened ? kExitOk : kExitFailed;
}

}  // namespace teacher
