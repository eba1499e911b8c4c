// Fuzzing the question bank reader. The input is the bank's bytes. Checkbank, then Loadquestion for
// the first, the last and one more record, run on a fresh simulated machine, and are held against
// the format's own reading in bank_model.h: the same verdict (the bank runs, the program's data
// error, or the file operations' stop), the same title and numbers, the same records. Whatever the
// verdict, the bank is never written and no file is left open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim_backend.h"
#include "quiz/bank.h"
#include "quiz/quiz_state.h"
#include "tests/fuzz/bank_model.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace model = fuzzing::bank;
using model::Verdict;

const std::vector<std::string> kDataErrorLines = {"", "", "Oшибка в данных программы"};

struct Outcome {
    Verdict verdict = Verdict::Runs;
    std::vector<std::string> printed;  // UTF-8
    int beeps = 0;
    bool fileLeftOpen = false;
};

const char* nameOf(Verdict v) {
    switch (v) {
        case Verdict::Runs: return "runs";
        case Verdict::DataError: return "data error";
        case Verdict::Stop: return "stop";
    }
    return "?";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& line : lines) s += "[" + line + "] ";
    return s;
}

// Runs one operation of the bank on a fresh machine and tells how it ended, from what it printed.
template <typename Operation>
Outcome runOnMachine(Operation operation) {
    platform::sim::SimBackend backend;
    platform::Machine machine(backend, {.directory = fuzzing::ScratchFolder::instance().path()});
    platform::CurrentMachine current(machine);
    Outcome outcome;
    try {
        operation();
    } catch (const platform::ProgramEnd& end) {
        FUZZ_EXPECT(end.status == platform::kExitFatal, "a bad bank ends with status " + std::to_string(end.status));
        outcome.verdict = backend.printedLines() == kDataErrorLines ? Verdict::DataError : Verdict::Stop;
    }
    outcome.printed = backend.printedLines();
    for (const auto& tone : backend.tones()) outcome.beeps += tone.beep ? 1 : 0;
    outcome.fileLeftOpen = machine.files.isOpen();
    return outcome;
}

void expectVerdict(const Outcome& got, Verdict expected, model::StopReason reason, const char* operation) {
    FUZZ_EXPECT(got.verdict == expected, std::string(operation) + ": the reader says " + nameOf(got.verdict) +
                                             ", the format says " + nameOf(expected) + "; printed " +
                                             joined(got.printed));
    FUZZ_EXPECT(!got.fileLeftOpen, std::string(operation) + " left the bank open");
    switch (got.verdict) {
        case Verdict::Runs:
            FUZZ_EXPECT(got.printed.empty() && got.beeps == 0, std::string(operation) + " printed " + joined(got.printed));
            break;
        case Verdict::DataError:
            // One beep and three bells.
            FUZZ_EXPECT(got.beeps == 4, "the data error beeped " + std::to_string(got.beeps) + " times");
            break;
        case Verdict::Stop: {
            const std::string first = got.printed.empty() ? "" : got.printed.front();
            if (reason == model::StopReason::PastEnd) {
                FUZZ_EXPECT(first == platform::kInputPastEnd, "the stop says " + joined(got.printed));
            } else {
                FUZZ_EXPECT(first.find("is longer than") != std::string::npos, "the stop says " + joined(got.printed));
            }
            FUZZ_EXPECT(got.beeps == 0, "the fatal stop beeped");
            break;
        }
    }
}

// The records worth loading: the first, the last, and one between chosen by the bank's size.
std::vector<int> recordsToLoad(int total, std::size_t size) {
    std::vector<int> records = {1};
    if (total > 1) records.push_back(total);
    if (total > 2) records.push_back(2 + static_cast<int>(size % static_cast<std::size_t>(total - 2)));
    return records;
}

void checkLoaded(const model::Bank& bank, int n) {
    const model::Bank::Loaded expected = bank.load(n);
    const quiz::QuizState before = quiz::quizState();
    const Outcome got = runOnMachine([n] { quiz::Loadquestion(n); });
    const std::string which = "Loadquestion(" + std::to_string(n) + ")";
    expectVerdict(got, expected.verdict, model::StopReason::None, which.c_str());
    if (expected.verdict != Verdict::Runs) return;

    const quiz::QuizState& state = quiz::quizState();
    FUZZ_EXPECT(state.testTitle == before.testTitle && state.questionTotal == before.questionTotal &&
                    state.numberToAsk == before.numberToAsk,
                which + " changed what Checkbank set");
    const model::Record& r = expected.record;
    FUZZ_EXPECT(state.question.line1 == r.line1, which + ": question line 1 is '" + state.question.line1 + "', not '" + r.line1 + "'");
    FUZZ_EXPECT(state.question.line2 == r.line2, which + ": question line 2 is '" + state.question.line2 + "', not '" + r.line2 + "'");
    for (int a = 0; a < 4; ++a) {
        FUZZ_EXPECT(state.texts[static_cast<std::size_t>(a + 1)] == r.answers[a],
                    which + ": answer " + std::to_string(a + 1) + " differs");
    }
    FUZZ_EXPECT(state.question.correctAnswer == r.correct,
                which + ": correct answer " + std::to_string(state.question.correctAnswer) + ", not " +
                    std::to_string(r.correct));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto& folder = fuzzing::ScratchFolder::instance();
    folder.empty();
    folder.write(quiz::kBankFileName, bytes);
    quiz::resetQuizState();

    const Outcome checked = runOnMachine(quiz::Checkbank);
    FUZZ_EXPECT(folder.read(quiz::kBankFileName) == bytes, "Checkbank changed the bank");
    FUZZ_EXPECT(!checked.fileLeftOpen, "Checkbank left the bank open");

    const auto codePage = model::codePageBank(bytes);
    if (!codePage) return 0;  // a UTF-8 bank: read by rules this model does not know
    const model::Bank bank(*codePage);
    const model::Reading expected = bank.check();
    expectVerdict(checked, expected.verdict, expected.stop, "Checkbank");
    if (expected.verdict != Verdict::Runs) return 0;

    const quiz::QuizState& state = quiz::quizState();
    FUZZ_EXPECT(state.testTitle == expected.title, "title '" + state.testTitle + "', not '" + expected.title + "'");
    FUZZ_EXPECT(state.questionTotal == expected.total && state.numberToAsk == expected.toAsk,
                "total " + std::to_string(state.questionTotal) + " and to ask " + std::to_string(state.numberToAsk) +
                    ", not " + std::to_string(expected.total) + " and " + std::to_string(expected.toAsk));

    for (const int n : recordsToLoad(expected.total, size)) checkLoaded(bank, n);
    FUZZ_EXPECT(folder.read(quiz::kBankFileName) == bytes, "Loadquestion changed the bank");
    return 0;
}
