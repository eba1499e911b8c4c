// Fuzzing the whole program on the simulated machine. The input is a question bank, a line
// "%%script%%", and a belemchek-sim script (lines the script reader refuses, screenshots and end are
// left out; comment lines "# no mouse" and "# clock SECONDS" before the first command choose a machine
// without a mouse driver and the time of day the clock starts at). The program runs from its start with the bundled font, the bank and no results log, under
// the script, for at most a few virtual minutes, and:
// - it ends with one of belemchek-sim's documented statuses: 0 after "Программадан чыгу", 1 after a
//   fatal stop, 3 when the time limit passed, 4 when the script ran out while the program waited;
// - a bank that the format's own reading (bank_model.h) finds bad ends the program at start-up, with
//   the data error or the file operations' stop as that reading says; a usable bank never ends it in
//   a fatal stop;
// - the bank and the font are never written, and no other file appears beside the results log;
// - the results log holds only whole six-line records, each line ending in CR LF: the rule of 60
//   hyphens, the bank's title, a pupil line, the mark (2 to 5), the error count (0 to the number
//   asked) and the right percentage, all three agreeing with one another.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bank/layout.h"
#include "platform/text/codepage.h"
#include "quiz/program.h"
#include "tests/fuzz/bank_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "platform/sim/runner.h"
#include "platform/sim/script.h"
#include "tests/support/source_tree.h"

namespace {

using namespace platform::literals;
namespace model = fuzzing::bank;

constexpr std::string_view kScriptMarker = "\n%%script%%\n";
constexpr char kFontName[] = "font9.tmf";
constexpr char kLogName[] = "rezf.txt";
// Two whole tests of ten questions, and a script that only sleeps ends soon.
constexpr double kLimit_s = 180;

const std::string& bundledFont() {
    static const std::string font = testing_support::sourceTreeFile("data/font9.tmf");
    return font;
}

// The script's commands, line by line, so that a mutated line costs only itself.
std::vector<simrun::Command> scriptOf(std::string_view text) {
    std::vector<simrun::Command> script;
    int line = 0;
    while (!text.empty()) {
        const std::size_t cut = std::min(text.find('\n'), text.size());
        const std::string_view one = text.substr(0, cut);
        text.remove_prefix(std::min(cut + 1, text.size()));
        ++line;
        std::vector<simrun::Command> read;
        try {
            read = simrun::parseScript(one);
        } catch (const simrun::ScriptError&) {
            continue;
        }
        for (auto& command : read) {
            // A shot would write a file. An end would hold a script that lost its way until the time
            // limit; without it the run ends as soon as the program waits for input the script lacks.
            if (command.kind == simrun::CommandKind::Shot || command.kind == simrun::CommandKind::End) continue;
            command.line = line;
            script.push_back(command);
        }
    }
    return script;
}

// The log's lines, every one of them ended by CR LF and holding no other line break.
std::vector<std::string> logLines(std::string_view log) {
    std::vector<std::string> lines;
    while (!log.empty()) {
        const std::size_t end = log.find("\r\n");
        FUZZ_EXPECT(end != std::string_view::npos, "the results log ends inside a line");
        const std::string line(log.substr(0, end));
        FUZZ_EXPECT(line.find_first_of("\r\n") == std::string::npos, "a line of the results log holds a line break");
        lines.push_back(line);
        log.remove_prefix(end + 2);
    }
    return lines;
}

// The number that a line holds between a fixed beginning and end, written with its leading blank.
int numberBetween(const std::string& line, std::string_view before, std::string_view after, const char* what) {
    const bool framed = line.size() > before.size() + after.size() + 1 && line.starts_with(before) &&
                        line.ends_with(after) && line[before.size()] == ' ';
    FUZZ_EXPECT(framed, std::string(what) + " line '" + platform::codepage::toUtf8(line) + "'");
    const std::string digits = line.substr(before.size() + 1, line.size() - before.size() - after.size() - 1);
    FUZZ_EXPECT(!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos,
                std::string(what) + " number '" + digits + "'");
    return std::stoi(digits);
}

int markFor(int errorPercentage) {
    if (errorPercentage < 10) return 5;
    if (errorPercentage < 20) return 4;
    if (errorPercentage < 30) return 3;
    return 2;
}

void checkLog(std::string_view log, const std::optional<model::Reading>& bank) {
    const std::vector<std::string> lines = logLines(log);
    FUZZ_EXPECT(lines.size() % 6 == 0, "the results log has " + std::to_string(lines.size()) + " lines");
    for (std::size_t r = 0; r < lines.size(); r += 6) {
        const std::string at = "record " + std::to_string(r / 6 + 1) + ": ";
        FUZZ_EXPECT(lines[r] == std::string(60, '-'), at + "no rule of hyphens");
        if (bank) FUZZ_EXPECT(lines[r + 1] == bank->title, at + "the title is not the bank's");
        FUZZ_EXPECT(!lines[r + 2].empty(), at + "no pupil line");
        const int mark = numberBetween(lines[r + 3], "Сезнең билгегез:"_cp, "", "mark");
        const int errors = numberBetween(lines[r + 4], "Сез "_cp, " тапкыр ялгыштыгыз."_cp, "error count");
        const int right = numberBetween(lines[r + 5], "Сез "_cp, "% эшне дөрес эшләдегез."_cp, "right percentage");
        FUZZ_EXPECT(mark >= 2 && mark <= 5 && right >= 0 && right <= 100, at + "mark or percentage out of range");
        FUZZ_EXPECT(mark == markFor(100 - right), at + "mark " + std::to_string(mark) + " for " + std::to_string(right) + "% right");
        if (bank) {
            const int asked = bank->toAsk;
            FUZZ_EXPECT(errors <= asked, at + std::to_string(errors) + " errors of " + std::to_string(asked));
            const double exact = 100.0 * errors / asked;
            FUZZ_EXPECT(std::fabs((100 - right) - exact) <= 0.5 + 1e-9,
                        at + std::to_string(errors) + " errors of " + std::to_string(asked) + " and " +
                            std::to_string(right) + "% right");
        }
    }
}

// The machine a script asks for in its leading comments.
simrun::RunOptions machineFor(std::string_view script) {
    simrun::RunOptions options;
    while (script.starts_with("#")) {
        const std::size_t cut = std::min(script.find('\n'), script.size());
        const std::string_view comment = script.substr(0, cut);
        script.remove_prefix(std::min(cut + 1, script.size()));
        if (comment == "# no mouse") options.mouseDriver = false;
        if (comment.starts_with("# clock ")) {
            // Any number of seconds is taken into the day, so that every start near midnight is reachable.
            std::int64_t seconds = 0;
            for (const char c : comment.substr(8)) {
                if (c < '0' || c > '9') break;
                seconds = (seconds * 10 + (c - '0')) % 86400;
            }
            options.startTimeOfDay_s = static_cast<double>(seconds);
        }
    }
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kScriptMarker);
    const std::string_view bankBytes = input.substr(0, marker);
    const std::string_view scriptText =
        marker == std::string_view::npos ? std::string_view{} : input.substr(marker + kScriptMarker.size());

    const auto& folder = fuzzing::ScratchFolder::instance();
    folder.empty();
    folder.write(bank::kFileName, bankBytes);
    folder.write(kFontName, bundledFont());

    std::ostringstream printed;
    simrun::RunOptions options = machineFor(scriptText);
    options.directory = folder.path();
    options.limit_s = kLimit_s;
    options.printed = &printed;
    const simrun::RunOutcome outcome = simrun::runScript(scriptOf(scriptText), quiz::runProgram, options);
    const int status = outcome.status;
    FUZZ_EXPECT(status == 0 || status == 1 || status == simrun::kExitLimit || status == simrun::kExitScriptOut,
                "status " + std::to_string(status) + " " + outcome.message);

    FUZZ_EXPECT(folder.read(bank::kFileName) == bankBytes, "the bank was written");
    FUZZ_EXPECT(folder.read(kFontName) == bundledFont(), "the font was written");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        FUZZ_EXPECT(name == bank::kFileName || name == kFontName || name == kLogName, "the program made " + name);
    }

    std::optional<model::Reading> reading;
    if (const auto codePage = model::codePageBank(bankBytes)) {
        const model::Bank bank(*codePage);
        reading = bank.check();
        const bool dataError = printed.str() == "\n\nOшибка в данных программы\n";
        switch (reading->verdict) {
            case model::Verdict::DataError:
                FUZZ_EXPECT(status == 1 && dataError, "a bad bank was not the data error: " + printed.str());
                break;
            case model::Verdict::Stop:
                FUZZ_EXPECT(status == 1 && !dataError, "a bank that stops the reader did not stop the program: " + printed.str());
                break;
            case model::Verdict::Runs:
                FUZZ_EXPECT(status != 1, "a usable bank ended in a fatal stop: " + printed.str());
                break;
        }
        if (reading->verdict != model::Verdict::Runs) reading.reset();
    }
    if (const auto log = folder.read(kLogName)) checkLog(*log, reading);
    return 0;
}
