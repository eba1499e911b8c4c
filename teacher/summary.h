// The summary of a log's records: for each test and class, how many times it was taken, how many of each mark,
// and the mean mark. Tests keep the order in which they first appear in the log; classes within a
// test go from the lowest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "teacher/records.h"

namespace teacher {

struct ClassSummary {
    std::string title;
    int classNumber = 0;
    int taken = 0;                    // records: a pupil who took the test twice counts twice
    std::array<int, 4> marks{};       // how many got 5, 4, 3, 2, in that order
    int markSum = 0;

    [[nodiscard]] double meanMark() const { return taken == 0 ? 0.0 : static_cast<double>(markSum) / taken; }
    bool operator==(const ClassSummary&) const = default;
};

// The marks in the order the summary lists them.
inline constexpr std::array<int, 4> kMarks = {5, 4, 3, 2};

// The colours the workbook's charts and the chart picture give the marks, as 8-bit RGB: 5 green,
// 4 blue, 3 orange, 2 red.
inline constexpr std::array<std::uint32_t, 4> kMarkColours = {0x4CAF50, 0x2196F3, 0xFF9800, 0xF44336};

std::vector<ClassSummary> summarize(const std::vector<Record>& records);

// How many different tests the summary covers.
// The summary's rows cut into one stretch per test, in the summary's order.
std::vector<std::span<const ClassSummary>> byTest(const std::vector<ClassSummary>& summary);
std::size_t testCount(const std::vector<ClassSummary>& summary);

// The mean mark with two decimals, as a spreadsheet shows it: halves go away from zero (3.125 shows
// as 3.13), so the terminal and the workbook's cell agree.
std::string meanText(const ClassSummary& row, std::string_view decimalSeparator);

}  // namespace teacher
