// Fuzzing the question bank reader. The input is the bank's bytes. Checkbank, then Loadquestion for
// the first, the last and one more record, run on a fresh simulated machine, and are held against
// the format's own reading in bank_model.h: the same verdict (the bank runs, the program's data
// error, or the file operations' stop), the same title and numbers, the same records. A code-page
// bank is then read again as a teacher's editor would save it in UTF-8 and in UTF-16, and must read
// the same.
// Whatever the verdict, the bank is never written and no file is left open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/layout.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/text/textencoding.h"
#include "platform/sim/sim_backend.h"
#include "quiz/bank.h"
#include "quiz/quiz_state.h"
#include "tests/fuzz/bank_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/utf16.h"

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
    const model::Record r = bank.load(n);
    const quiz::QuizState before = quiz::quizState();
    const Outcome got = runOnMachine([n] { quiz::Loadquestion(n); });
    const std::string which = "Loadquestion(" + std::to_string(n) + ")";
    expectVerdict(got, Verdict::Runs, model::StopReason::None, which.c_str());

    const quiz::QuizState& state = quiz::quizState();
    FUZZ_EXPECT(state.testTitle == before.testTitle && state.questionTotal == before.questionTotal &&
                    state.numberToAsk == before.numberToAsk,
                which + " changed what Checkbank set");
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

// Reads the bank `onDisk` with the program and holds what it concludes against the format's reading of
// `asRead`, the code-page bytes the program is to see; without them, only that the bank is left as
// it was and closed (runOnMachine checks that an end is the fatal one).
void checkBank(std::string_view onDisk, std::optional<std::string_view> asRead, const char* which) {
    const auto& folder = fuzzing::ScratchFolder::instance();
    folder.empty();
    folder.write(bank::kFileName, onDisk);
    quiz::resetQuizState();

    const Outcome checked = runOnMachine(quiz::Checkbank);
    FUZZ_EXPECT(folder.read(bank::kFileName) == onDisk, std::string("Checkbank changed the bank ") + which);
    FUZZ_EXPECT(!checked.fileLeftOpen, std::string("Checkbank left the bank open ") + which);
    if (!asRead) return;

    const model::Bank bank(*asRead);
    const model::Reading expected = bank.check();
    expectVerdict(checked, expected.verdict, expected.stop, (std::string("Checkbank ") + which).c_str());
    if (expected.verdict != Verdict::Runs) return;

    const quiz::QuizState& state = quiz::quizState();
    FUZZ_EXPECT(state.testTitle == expected.title, "title '" + state.testTitle + "', not '" + expected.title + "' " + which);
    FUZZ_EXPECT(state.questionTotal == expected.total && state.numberToAsk == expected.toAsk,
                "total " + std::to_string(state.questionTotal) + " and to ask " + std::to_string(state.numberToAsk) +
                    ", not " + std::to_string(expected.total) + " and " + std::to_string(expected.toAsk) + " " + which);

    for (const int n : recordsToLoad(expected.total, onDisk.size())) checkLoaded(bank, n);
    FUZZ_EXPECT(folder.read(bank::kFileName) == onDisk, std::string("Loadquestion changed the bank ") + which);
}

// A code-page bank as a teacher's editor saves it in UTF-8, each character as the one its code
// shows, behind a byte-order mark or not; and the code-page bytes the program must read from it. The
// no-break space comes back as a plain one, which is what a teacher means by it.
struct Utf8Twin {
    std::string utf8;
    std::string read;
};
Utf8Twin utf8Twin(std::string_view codePage, bool withBom) {
    Utf8Twin twin;
    if (withBom) twin.utf8 = "\xEF\xBB\xBF";
    for (const char c : codePage) {
        const auto code = static_cast<unsigned char>(c);
        // Below 80h the page is ASCII; the display's symbols of codes 1-31 stay control characters.
        twin.utf8 += code < 0x80 ? std::string(1, c) : platform::codepage::encodeUtf8(platform::codepage::kGlyphs[code]);
        // A tab is a blank in a bank saved so, as the no-break space is.
        twin.read += code == 0xFF || c == '\t' ? ' ' : c;
    }
    return twin;
}

bool hasLineLongerThanTheReaderTakes(std::string_view bytes) {
    for (const auto& line : model::splitLines(bytes)) {
        if (line.size() > model::kLongestLine) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto codePage = model::codePageBank(bytes);
    if (!codePage) {
        // A UTF-8 bank, read by rules this model does not know: it may only end as a bank can.
        checkBank(bytes, std::nullopt, "(UTF-8)");
        return 0;
    }
    checkBank(bytes, *codePage, "(code page)");

    // The same bank saved as UTF-8 must read the same. A line that grows past the reader's longest
    // in UTF-8 is a different bank.
    // Without a byte above 7Fh the bank is plain ASCII in both; only the byte-order mark tells them
    // apart. Nor is UTF-8 without the mark taken for UTF-8 when it holds a character no bank holds
    // (the page's box-drawing signs among them) and no two-byte Cyrillic letter.
    const bool ascii = std::all_of(codePage->begin(), codePage->end(), [](char c) { return (c & 0x80) == 0; });
    bool multiByte = false, onlyBankCharacters = true, cyrillicLetter = false;
    model::strictUtf8(utf8Twin(*codePage, false).utf8, &multiByte, &onlyBankCharacters, &cyrillicLetter);
    const Utf8Twin twin = utf8Twin(*codePage, ascii || (!onlyBankCharacters && !cyrillicLetter) || size % 2 == 1);
    if (hasLineLongerThanTheReaderTakes(twin.utf8)) return 0;
    checkBank(twin.utf8, twin.read, "(saved as UTF-8)");
    // UTF-16's lines are measured in UTF-8 too, so the same bank again; either byte order.
    const std::string_view utf8 = platform::codepage::withoutBom(twin.utf8);
    using testing_support::Utf16Order;
    const Utf16Order order = size % 3 == 0 ? Utf16Order::BigEndian : Utf16Order::LittleEndian;
    checkBank(testing_support::utf16(utf8, order), twin.read, "(saved as UTF-16)");
    return 0;
}
