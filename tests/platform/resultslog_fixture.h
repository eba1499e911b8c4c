// What the results-log tests share: records as the program writes them, the log channel on a fresh
// folder, and the check that many writers' records all arrived whole. What differs between systems
// (how a write is made to fail part way, how many writers are started at once) is in
// resultslog_posix_test.cpp and resultslog_win32_test.cpp.
#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/codepage.h"
#include "platform/files.h"
#include "platform/lockwait_notice.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/textconsole.h"
#include "tests/support/end_status_of.h"
#include "tests/support/error_of.h"
#include "tests/support/lock_holder.h"
#include "tests/support/sim_machine.h"
#include "tests/support/temp_dir.h"

namespace platform::log_testing {

namespace fs = std::filesystem;
using namespace platform::literals;
using testing_support::endStatusOf;
using testing_support::errorOf;

// A six-line record as the program writes them, in code-page bytes.
inline std::vector<std::string> sampleRecord(std::string_view pupil) {
    return {std::string(60, '-'),
            std::string("Белемчек сынау"_cp),
            std::string(pupil) + std::string("  7нче класс укучысы"_cp),
            std::string("Сезнең билгегез: 4"_cp),
            std::string("Сез  1 тапкыр ялгыштыгыз."_cp),
            std::string("Сез  88% эшне дөрес эшләдегез."_cp)};
}

inline std::string bytesOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

inline void appendRecord(FileChannel& channel, const std::vector<std::string>& lines) {
    channel.openAppend("rezf.txt");
    for (const std::string& line : lines) channel.writeLine(line);
    channel.close();
}

// The record of writer w, number r: every line carries both, so a mixed or split record shows.
inline std::vector<std::string> loadRecord(int writer, int number) {
    const std::string id = "w" + std::to_string(writer) + " r" + std::to_string(number);
    std::vector<std::string> lines = sampleRecord(id);
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i] += " " + id + std::string(40 + 7 * i, '.');
    return lines;
}

// Reads a log that `writers` writers appended `recordsEach` records of loadRecord to, at once, record by
// record: each must be exactly one writer's next record.
inline void expectEveryRecordWhole(const std::string& log, int writers, int recordsEach) {
    std::map<int, int> nextOf;  // writer -> the number of its next record
    std::size_t at = 0;
    int records = 0;
    while (at < log.size()) {
        const std::size_t idStart = log.find("\r\nw", at);
        ASSERT_NE(idStart, std::string::npos) << "a record without its pupil line at byte " << at;
        const std::size_t space = log.find(' ', idStart + 3);
        const std::size_t rEnd = log.find(' ', space + 1);
        const int writer = std::stoi(log.substr(idStart + 3, space - idStart - 3));
        const int number = std::stoi(log.substr(space + 2, rEnd - space - 2));
        const std::string expected = bytesOf(loadRecord(writer, number));
        ASSERT_EQ(log.compare(at, expected.size(), expected), 0) << "record " << records << " at byte " << at;
        EXPECT_EQ(number, nextOf[writer]) << "writer " << writer << " out of order";
        nextOf[writer] = number + 1;
        at += expected.size();
        ++records;
    }
    EXPECT_EQ(records, writers * recordsEach);
    EXPECT_EQ(nextOf.size(), static_cast<std::size_t>(writers));
    for (const auto& [writer, next] : nextOf) EXPECT_EQ(next, recordsEach) << "writer " << writer;
}

// What a log of loadRecord records holds where the writers were not held back from each other (a
// share whose locks do not reach every computer): torn parts of records may lie between whole ones.
struct LogContents {
    std::vector<std::string> missing;     // "w3 r7": no whole copy in the log
    std::vector<std::string> repeated;    // more than one whole copy
    std::vector<std::string> outOfOrder;  // a writer's whole record before its previous one
    std::size_t strayBytes = 0;           // bytes outside every whole record: what torn ones left
};

inline LogContents recordsIn(const std::string& log, int writers, int recordsEach,
                             std::vector<std::string> (*recordOf)(int writer, int number) = loadRecord) {
    LogContents contents;
    std::size_t covered = 0;
    for (int w = 0; w < writers; ++w) {
        std::size_t previous = 0;
        for (int r = 0; r < recordsEach; ++r) {
            const std::string id = "w" + std::to_string(w) + " r" + std::to_string(r);
            const std::string record = bytesOf(recordOf(w, r));
            const std::size_t at = log.find(record);
            if (at == std::string::npos) {
                contents.missing.push_back(id);
                continue;
            }
            covered += record.size();
            if (log.find(record, at + 1) != std::string::npos) contents.repeated.push_back(id);
            if (r > 0 && at < previous) contents.outOfOrder.push_back(id);
            previous = at;
        }
    }
    contents.strayBytes = log.size() - covered;
    return contents;
}

// The screen's pixels with a notice's line (code page) over text row `row`, as the built-in font writes
// it: whole cells, the rest of the screen as it was.
inline Framebuffer withNoticeLine(Screen screen, int row, std::string_view line) {
    TextConsole console;
    console.moveTo(0, row);
    console.write(screen, line);
    return screen.pixels();
}

class ResultsLogTest : public ::testing::Test {
protected:
    const testing_support::TempDir temp;
    const fs::path folder = temp.path();
    FileChannel channel{folder};
};

// The program's file operations on the simulated machine, and how it meets a log another program holds.
// The tests let the log go from the poll hook, so the waits for it need not take their real time.
class ResultsLogOpsTest : public testing_support::SimMachineTest {
protected:
    using Hold = testing_support::LockHolder::Hold;
    ResultsLogOpsTest() : SimMachineTest(sim::SimOptions{.outsideInRealTime = false}) {}

    // The lines printed after the first `from`.
    [[nodiscard]] std::vector<std::string> printedSince(std::size_t from) const {
        const std::vector<std::string>& printed = backend.printedLines();
        return {printed.begin() + static_cast<std::ptrdiff_t>(from), printed.end()};
    }

    // The program keeps polling with a notice on the screen while the log is held, and writes the
    // whole record once it is free; the notice goes and the screen is as it was. While held the log's
    // bytes may not be readable (Windows' locks keep every other handle out), so its size shows that
    // nothing was written.
    void expectHeldLogWaitedForWithANotice(Hold hold) {
        temp.write("rezf.txt", "earlier\r\n");
        Graphicsmode();
        Fillbox(0, 0, 639, 40, 5);  // something the notice covers, to be put back
        const Screen before = machine.screen;
        testing_support::LockHolder holder(temp / "rezf.txt", hold);
        const std::string notice = LockWaitNotice::noticeFor("rezf.txt");

        int pollsWithNotice = 0;
        std::uintmax_t sizeWhileHeld = 0, sizeAtRelease = 0;
        int noticeInk = 0;
        backend.onPump = [&](sim::SimBackend&, PollKind) {
            if (backend.printedLines().empty()) return;
            if (++pollsWithNotice == 1) {
                sizeWhileHeld = fs::file_size(temp / "rezf.txt");
                for (int x = 0; x < kScreenWidth; ++x) noticeInk += machine.screen.pixel(x, 6) == TextConsole::kColour;
            }
            if (pollsWithNotice == 20) {
                sizeAtRelease = fs::file_size(temp / "rezf.txt");
                holder.release();
            }
        };
        const std::uint64_t presents = backend.presents();
        Openappend("rezf.txt");
        Writeline("----");
        Writeline("record");
        Closefile();
        backend.onPump = nullptr;

        EXPECT_EQ(backend.printedLines(), std::vector<std::string>{notice});
        EXPECT_GE(pollsWithNotice, 20) << "the program polled while it waited";
        EXPECT_GT(backend.presents(), presents) << "the notice was shown";
        EXPECT_GT(noticeInk, 100) << "the notice is drawn over the top row";
        EXPECT_EQ(sizeWhileHeld, 9U);
        EXPECT_EQ(sizeAtRelease, 9U) << "nothing written while the log was held";
        EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n----\r\nrecord\r\n");
        EXPECT_EQ(machine.screen.pixels(), before.pixels()) << "the notice is gone";
        EXPECT_EQ(machine.console.row(), 0) << "the text cursor is where it was";
    }

    // Closing the window or a signal ends the program at one of the wait's polls, with nothing of the
    // record in the log, a line saying whose record was not saved, and a status of its own. The
    // record's owner is named when the program has named it, and the next end, with no record in
    // hand, is a clean one again.
    void expectEndWhileHeldLeavesTheLog(Hold hold) {
        struct Case {
            std::string owner;  // code-page bytes; empty: not named
            std::string report;
        };
        const std::vector<Case> cases = {
            {std::string("Әлфия  5нче класс укучысы"_cp),
             "The record of Әлфия  5нче класс укучысы was not saved: the program was ended before it could "
             "be written to rezf.txt"},
            {"", "A record was not saved: the program was ended before it could be written to rezf.txt"},
        };
        for (const Case& c : cases) {
            temp.write("rezf.txt", "earlier\r\n");
            const std::size_t reportsBefore = backend.reportedLines().size();
            const std::size_t printedBefore = backend.printedLines().size();
            std::optional<testing_support::LockHolder> holder(std::in_place, temp / "rezf.txt", hold);
            int polls = 0;
            backend.onPump = [&](sim::SimBackend&, PollKind) {
                if (backend.printedLines().size() > printedBefore && ++polls == 5) Endprogram(kExitNormal);
            };
            EXPECT_EQ(endStatusOf([&] {
                          Openappend("rezf.txt");
                          if (!c.owner.empty()) nameRecord(c.owner);
                          Writeline("----");
                          Writeline("record");
                          Closefile();
                      }),
                      kExitRecordUnsaved);
            backend.onPump = nullptr;
            EXPECT_FALSE(machine.files.isOpen());
            holder.reset();
            EXPECT_EQ(temp.read("rezf.txt"), "earlier\r\n");
            ASSERT_EQ(backend.reportedLines().size(), reportsBefore + 1) << "one line";
            EXPECT_EQ(backend.reportedLines().back(), c.report);
            EXPECT_EQ(backend.printedLines().size(), printedBefore + 1) << "only the notice on the screen";
            EXPECT_EQ(endStatusOf([] { Endprogram(kExitNormal); }), kExitNormal);
            EXPECT_EQ(backend.reportedLines().size(), reportsBefore + 1);
        }
    }
};

}  // namespace platform::log_testing
