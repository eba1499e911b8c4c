// The chart picture (results -o chart.png): its columns as high as the counts they stand for, in the
// marks' colours, a panel for each of the first four tests; and what the teachers' section of the
// README shows is what the tool makes.
#include "teacher/chart_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/sim/png_reader.h"
#include "tests/support/bank_builder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "tests/teacher/sim_log.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using platform::sim::IndexedImage;

ClassSummary row(const char* title, int classNumber, std::array<int, 4> marks) {
    ClassSummary s;
    s.title = title;
    s.classNumber = classNumber;
    s.marks = marks;
    for (std::size_t m = 0; m < marks.size(); ++m) {
        s.taken += marks[m];
        s.markSum += marks[m] * kMarks[m];
    }
    return s;
}

// The palette index whose colour is rgb; -1 when none is.
int indexOf(const IndexedImage& image, std::uint32_t rgb) {
    for (std::size_t i = 0; i + 2 < image.palette.size(); i += 3) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(image.palette[i + k]); };
        // The picture's colours are 6-bit levels, as the screen holds them: each within a step of 8 bits.
        const auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 4; };
        if (near(byte(0), rgb >> 16 & 0xFF) && near(byte(1), rgb >> 8 & 0xFF) && near(byte(2), rgb & 0xFF)) return static_cast<int>(i / 3);
    }
    return -1;
}

struct Column {
    int left = 0;
    int height = 0;
};

// The columns of one colour along a row just above the value axis, left to right, and how high each
// stands at its middle. The legend's squares stand below the axis and are not met.
std::vector<Column> columnsOf(const IndexedImage& image, int colour, int baseline) {
    const auto at = [&](int x, int y) { return static_cast<int>(image.pixels[static_cast<std::size_t>(y * image.width + x)]); };
    std::vector<Column> columns;
    for (int x = 0; x < image.width; ++x) {
        if (at(x, baseline) != colour) continue;
        int end = x;
        while (end < image.width && at(end, baseline) == colour) ++end;
        const int middle = (x + end) / 2;
        int top = baseline;
        while (top > 0 && at(middle, top - 1) == colour) --top;
        columns.push_back({x, baseline - top + 1});
        x = end;
    }
    return columns;
}

// The lowest row of the columns: the row above the longest line of ink across the picture (the axis).
int baselineOf(const IndexedImage& image, int ink) {
    int best = 0, bestRun = 0;
    for (int y = 0; y < image.height; ++y) {
        int run = 0;
        for (int x = 0; x < image.width; ++x) run += image.pixels[static_cast<std::size_t>(y * image.width + x)] == ink ? 1 : 0;
        if (run > bestRun) bestRun = run, best = y;
    }
    return best - 1;
}

TEST(ChartPicture, ColumnsStandAsHighAsTheCountsInTheMarksColours) {
    const std::vector<ClassSummary> summary = {row("Т", 5, {1, 4, 2, 0}), row("Т", 6, {3, 0, 1, 2}), row("Т", 9, {0, 2, 6, 1})};
    const std::string png = chartPicture(summary, Messages(Language::English));
    EXPECT_EQ(png, chartPicture(summary, Messages(Language::English))) << "the same summary, the same bytes";
    const IndexedImage image = platform::sim::decodeIndexedPng(png);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    const int ink = indexOf(image, 0x202020);
    ASSERT_GE(ink, 0);
    const int baseline = baselineOf(image, ink);

    // The height of one pupil, from the tallest column (6): every column is its count of them.
    const int colour3 = indexOf(image, kMarkColours[2]);
    ASSERT_GE(colour3, 0);
    const std::vector<Column> threes = columnsOf(image, colour3, baseline);
    ASSERT_EQ(threes.size(), 3u);
    const double pupil = threes[2].height / 6.0;
    EXPECT_GT(pupil, 20) << "the value axis fills most of the picture's height";
    for (std::size_t m = 0; m < kMarks.size(); ++m) {
        SCOPED_TRACE("mark " + std::to_string(kMarks[m]));
        const int colour = indexOf(image, kMarkColours[m]);
        ASSERT_GE(colour, 0);
        std::vector<int> counts;
        for (const ClassSummary& r : summary) {
            if (r.marks[m] > 0) counts.push_back(r.marks[m]);
        }
        const std::vector<Column> columns = columnsOf(image, colour, baseline);
        ASSERT_EQ(columns.size(), counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_NEAR(columns[i].height, counts[i] * pupil, 1.0) << i;
    }
    // Each class's columns stand together, 5 to 2 from the left.
    const std::vector<Column> fives = columnsOf(image, indexOf(image, kMarkColours[0]), baseline);
    const std::vector<Column> fours = columnsOf(image, indexOf(image, kMarkColours[1]), baseline);
    EXPECT_LT(fives[0].left, fours[0].left);
    EXPECT_LT(fours[0].left, threes[0].left);
    EXPECT_LT(threes[0].left, fives[1].left);
}

TEST(ChartPicture, HoldsAPanelForEachOfTheFirstFourTests) {
    // Each test has one class with one 5: a column of the colour of 5 per chart drawn, each far taller
    // than the legend's squares of that colour.
    const auto columnsDrawn = [](const std::vector<ClassSummary>& summary) {
        const IndexedImage image = platform::sim::decodeIndexedPng(chartPicture(summary, Messages(Language::Tatar)));
        const auto colour = static_cast<std::uint8_t>(indexOf(image, kMarkColours[0]));
        std::vector<bool> seen(image.pixels.size());
        int columns = 0;
        for (std::size_t start = 0; start < image.pixels.size(); ++start) {
            if (seen[start] || image.pixels[start] != colour) continue;
            // The rows the patch of this colour around start spans.
            std::vector<std::size_t> todo = {start};
            seen[start] = true;
            int top = image.height, bottom = 0;
            while (!todo.empty()) {
                const std::size_t at = todo.back();
                todo.pop_back();
                const int x = static_cast<int>(at) % image.width, y = static_cast<int>(at) / image.width;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                    const auto next = static_cast<std::size_t>(ny * image.width + nx);
                    if (!seen[next] && image.pixels[next] == colour) {
                        seen[next] = true;
                        todo.push_back(next);
                    }
                }
            }
            if (bottom - top >= 30) ++columns;
        }
        return columns;
    };
    std::vector<ClassSummary> summary;
    for (const char* title : {"Әдәбият", "Тарих", "География", "Музыка", "Химия"}) summary.push_back(row(title, 5, {1, 0, 0, 0}));
    EXPECT_EQ(columnsDrawn({summary.begin(), summary.begin() + 1}), 1);
    EXPECT_EQ(columnsDrawn({summary.begin(), summary.begin() + 2}), 2);
    EXPECT_EQ(columnsDrawn({summary.begin(), summary.begin() + 3}), 3);
    EXPECT_EQ(columnsDrawn(summary), 4) << "the fifth test has no room";
    EXPECT_NO_THROW(platform::sim::decodeIndexedPng(chartPicture({}, Messages(Language::Russian))));
}

TEST(ChartPicture, ComesFromTheResultsCommandWithANoteWhenTestsAreLeftOut) {
    testing_support::TempDir folder;
    folder.write("rezf.txt", standardLog());
    const ProcessRun run = runTeacher({"results", "-o", "chart.PNG"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("\nTable written: chart.PNG\n")) << run.out;
    EXPECT_EQ(platform::sim::decodeIndexedPng(folder.read("chart.PNG")).width, 640);

    // Two more tests: the first two again under other titles.
    std::string more = standardLog();
    const auto retitle = [&more](const std::string& from, const std::string& to) {
        for (std::size_t at = more.find(from); at != std::string::npos; at = more.find(from, at + to.size())) {
            more.replace(at, from.size(), to);
        }
    };
    retitle(platform::codepage::fromUtf8(standardSessions()[0].title), platform::codepage::fromUtf8("Химия"));
    retitle(platform::codepage::fromUtf8(standardSessions()[1].title), platform::codepage::fromUtf8("Музыка"));
    folder.write("rezf.txt", standardLog() + more);
    const ProcessRun five = runTeacher({"results", "-o", "chart.png"}, folder.path());
    EXPECT_EQ(five.status, 0) << five.err;
    EXPECT_TRUE(five.out.ends_with("\nTable written: chart.png\nThe picture holds the charts of the first 4 tests only; "
                                   "the workbook (-o results.xlsx) holds those of all 5.\n"))
        << five.out;
}

// The code block of the README that follows the line holding `after`.
std::string readmeBlock(const std::string& readme, const std::string& after) {
    const std::size_t open = readme.find("```\n", readme.find(after));
    const std::size_t close = readme.find("```\n", open + 4);
    return open == std::string::npos || close == std::string::npos ? "" : readme.substr(open + 4, close - open - 4);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The teachers' section of the README shows a bank, what check says of it with three mistakes, and
// the chart of docs/teachers/rezf.txt: each must still be what the tool makes.
TEST(TeachersReadme, ShowsWhatTheToolMakes) {
    const fs::path docs = testing_support::sourceTreePath("docs/teachers");
    const std::string readme = testing_support::sourceTreeFile("README.md");
    testing_support::TempDir folder;

    const std::string example = readmeBlock(readme, "A whole bank of two questions:");
    ASSERT_FALSE(example.empty());
    folder.write("test4.TXT", example);
    const ProcessRun clean = runTeacher({"check"}, folder.path());
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_NE(clean.out.find("\nNothing to fix.\n"), std::string::npos) << clean.out;

    // Three questions announced, quotes on line 11, a right answer numbered 5.
    std::vector<std::string> lines = linesOf(example);
    ASSERT_EQ(lines.size(), 17u);
    lines[1] = "3";
    lines[10] = "«Чулман» елгасының икенче исеме нинди?";
    lines[16] = "5";
    folder.write("test4.TXT",
                 testing_support::savedLines(lines, testing_support::kAsUtf8.withLineEnd("\n")));
    const ProcessRun refused = runTeacher({"check"}, folder.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, readmeBlock(readme, "For a bank that"));

    const ProcessRun run = runTeacher({"results", (docs / "rezf.txt").string(), "-o", "chart.png"}, folder.path(), {"LANGUAGE=tt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("chart.png"), testing_support::sourceTreeFile("docs/teachers/chart.png"))
        << "make it anew with: LANGUAGE=tt build/bin/belemchek-teacher results docs/teachers/rezf.txt -o docs/teachers/chart.png";
    const ProcessRun sample = runTeacher({"check", (docs / "test4.TXT").string()});
    EXPECT_EQ(sample.status, 0) << sample.out;
    EXPECT_NE(sample.out.find("\nNothing to fix.\n"), std::string::npos) << sample.out;
}

}  // namespace
}  // namespace teacher::testing
