// What the results-log tests share: records as the program writes them, the log channel on a fresh
// folder, and the check that many writers' records all arrived whole. What differs between systems
// (how a write is made to fail part way, how many writers are started at once) is in
// resultslog_posix_test.cpp and resultslog_win32_test.cpp.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/files.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_dir.h"

namespace platform::log_testing {

namespace fs = std::filesystem;
using namespace platform::literals;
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

class ResultsLogTest : public ::testing::Test {
protected:
    const testing_support::TempDir temp;
    const fs::path folder = temp.path();
    FileChannel channel{folder};
};

}  // namespace platform::log_testing
