// Grouping records by test and class.
#include "teacher/summary.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace teacher {

// Groups records into one row per test and class, then cuts those rows by test and formats their
// means. summarize() numbers titles by first appearance and keys each row by that number and the
// class, so the ordered map puts a test's classes side by side. byTest() relies on that adjacency,
// as it only compares neighbouring titles.
std::vector<ClassSummary> summarize(const std::vector<Record>& records) {
    std::map<std::string, std::size_t> testOrder;
    std::map<std::pair<std::size_t, int>, ClassSummary> rows;
    for (const Record& r : records) {
        // An existing title keeps its number: titles A, B, A get 0, 1, 0.
        const std::size_t test = testOrder.try_emplace(r.title, testOrder.size()).first->second;
        ClassSummary& row = rows[{test, r.classNumber}];
        row.title = r.title;
        row.classNumber = r.classNumber;
        ++row.taken;
        row.markSum += r.mark;
        const auto mark = std::find(kMarks.begin(), kMarks.end(), r.mark);
        // A mark outside kMarks still counts in taken and markSum, so the four counts may add up
        // to less than taken.
        if (mark != kMarks.end()) ++row.marks[static_cast<std::size_t>(mark - kMarks.begin())];
    }
    std::vector<ClassSummary> summary;
    summary.reserve(rows.size());
    for (auto& [key, row] : rows) summary.push_back(std::move(row));
    return summary;
}

// The spans point into summary, which must outlive them and not be resized meanwhile.
std::vector<std::span<const ClassSummary>> byTest(const std::vector<ClassSummary>& summary) {
    std::vector<std::span<const ClassSummary>> tests;
    for (std::size_t begin = 0; begin < summary.size();) {
        std::size_t end = begin;
        while (end < summary.size() && summary[end].title == summary[begin].title) ++end;
        tests.emplace_back(summary.data() + begin, end - begin);
        begin = end;
    }
    return tests;
}

std::size_t testCount(const std::vector<ClassSummary>& summary) { return byTest(summary).size(); }

std::string meanText(const ClassSummary& row, std::string_view decimalSeparator) {
    if (row.taken == 0) return "-";
    // hundredths = markSum * 100 / taken, rounded half up, in integers (marks are positive).
    const long long hundredths = (2LL * row.markSum * 100 + row.taken) / (2LL * row.taken);
    std::string text = std::to_string(hundredths / 100);
    text += decimalSeparator;
    const long long fraction = hundredths % 100;
    // A sum of 61 over 20 records gives 305 hundredths; without the zero it would read 3.5 instead
    // of 3.05.
    if (fraction < 10) text += '0';
    text += std::to_string(fraction);
    return text;
}

}  // namespace teacher
