// The workbook read back with openpyxl (tests/teacher/read_workbook.py), a reader that shares nothing
// with the library that wrote it: every cell of both sheets, the frozen header row, the autofilter,
// the charts of marks per class with the ranges they draw and where they stand, and how each sheet
// prints. How the pages then look, LibreOffice shows (workbook_print_test.cpp). bootstrap installs python3-openpyxl,
// so a machine without it fails here rather than skipping.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/teacher_fixture.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;

// One cell as text plus a kind letter, used both for what the reader printed and for what the test
// expects. The kind takes part in equality, so a number stored as text does not pass for a number.
struct Cell {
    char kind = 's';  // s text, n number
    std::string value;
    // Comparing kinds first keeps std::stod away from text, on which it would throw. Numbers are
    // compared by value within 1e-9, since the two sides may spell the same value differently: "5"
    // equals "5.0".
    bool operator==(const Cell& other) const {
        if (kind != other.kind) return false;
        if (kind == 's') return value == other.value;
        return std::fabs(std::stod(value) - std::stod(other.value)) < 1e-9;
    }
};
using CellKey = std::tuple<std::string, int, int>;  // sheet, row, column (from 1)

// Row and column are where the chart is anchored on its sheet, and series is how many it draws.
// The defaulted equality compares every field, so a moved chart fails as surely as one of the
// wrong kind.
struct ChartFacts {
    std::string sheet, kind, direction;
    int series = 0, row = 0, column = 0;
    bool operator==(const ChartFacts&) const = default;
};

// The name, categories and values are cell references such as '$D$1' with the sheet in front, not
// the contents of those cells. The chart number counts from 0.
struct SeriesFacts {
    std::string sheet;
    int chart = 0;
    std::string name, categories, values;
    bool operator==(const SeriesFacts&) const = default;
};

struct PageFacts {
    std::string orientation, paper, fit, scale, titleRows, header, footer, breaks;
    bool operator==(const PageFacts&) const = default;
};

void PrintTo(const PageFacts& p, std::ostream* out) {
    *out << p.orientation << ' ' << p.paper << " fit " << p.fit << " scale " << p.scale << " titles " << p.titleRows << " header "
         << p.header << " footer " << p.footer << " breaks " << p.breaks;
}

struct WorkbookFacts {
    std::vector<std::string> sheets;
    std::map<std::string, PageFacts> pages;
    std::map<std::string, std::string> freeze, filter;
    std::map<CellKey, Cell> cells;
    std::vector<ChartFacts> charts;
    std::vector<SeriesFacts> series;
};

// Undoes the reader's backslash escapes, which let a value hold a tab or a line break without
// breaking the line format.
std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the string has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        // Any other escaped character stands for itself, which is how a doubled backslash becomes
        // a single one.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Splitting comes before unescaping: an escaped tab is still a backslash and a t at this point, so
// it cannot be taken for a separator.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(unescaped(field));
    return fields;
}

WorkbookFacts readBack(const fs::path& workbook) {
    const std::string reader = testing_support::sourceTreePath("tests/teacher/read_workbook.py").string();
    const ProcessRun run = runProcess({BELEMCHEK_PYTHON3, reader, workbook.string()});
    EXPECT_EQ(run.status, 0) << "the workbook reader failed (python3-openpyxl comes with scripts/bootstrap):\n" << run.err;
    WorkbookFacts facts;
    std::stringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto f = tabFields(line);
        if (f[0] == "sheet") facts.sheets.push_back(f.at(1));
        else if (f[0] == "freeze") facts.freeze[f.at(1)] = f.at(2);
        else if (f[0] == "filter") facts.filter[f.at(1)] = f.at(2);
        else if (f[0] == "cell") facts.cells[{f.at(1), std::stoi(f.at(2)), std::stoi(f.at(3))}] = {f.at(4)[0], f.at(5)};
        else if (f[0] == "chart") facts.charts.push_back({f.at(1), f.at(2), f.at(3), std::stoi(f.at(4)), std::stoi(f.at(5)), std::stoi(f.at(6))});
        else if (f[0] == "series") facts.series.push_back({f.at(1), std::stoi(f.at(2)), f.at(3), f.at(4), f.at(5)});
        else if (f[0] == "page") facts.pages[f.at(1)] = {f.at(2), f.at(3), f.at(4), f.at(5), f.at(6), f.at(7), f.at(8), f.at(9)};
        else ADD_FAILURE() << "unknown line from the reader: " << line;
    }
    return facts;
}

// Where there is no reader (a Windows test program under Wine, which cannot wait for Debian's python3
// to end), the workbook is seen to be a zip holding both sheets and the cell texts: the names of its
// parts stand uncompressed in it.
constexpr bool kReaderToHand = std::string_view(BELEMCHEK_PYTHON3).size() > 0;
constexpr char kNoReader[] = "the workbook's reader, Debian's python3 with openpyxl, is a Linux program, which a Windows "
                             "test program under Wine starts but cannot wait for";

void expectZipOfTheSheets(const fs::path& workbook) {
    const std::string bytes = testing_support::TempDir::readFile(workbook);
    EXPECT_TRUE(bytes.starts_with("PK\x03\x04")) << "a zip";
    for (const char* part : {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml"}) {
        EXPECT_NE(bytes.find(part), std::string::npos) << part;
    }
}

// Seventeen significant digits are enough for any double to survive the trip through text and
// back. Whole numbers stay short: 5 gives "5".
std::string number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// Vector positions start at 0 and sheet columns at 1, so values[0] lands in column 1.
void putRow(std::map<CellKey, Cell>& cells, const std::string& sheet, int row, const std::vector<Cell>& values) {
    for (std::size_t c = 0; c < values.size(); ++c) cells[{sheet, row, static_cast<int>(c) + 1}] = values[c];
}

Cell text(const std::string& s) { return {'s', s}; }
Cell num(double v) { return {'n', number(v)}; }

using WorkbookTable = TeacherFolder;

TEST_F(WorkbookTable, HoldsEveryRecordAndTheSummaryWithItsCharts) {
    const ProcessRun run = runTeacher({"results", "-o", "results.xlsx"}, folder.path(), {"LANG=tt_RU.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Таблица язылды: results.xlsx\n"), std::string::npos) << run.out;
    expectZipOfTheSheets(path("results.xlsx"));
    if (!kReaderToHand) GTEST_SKIP() << kNoReader;
    const WorkbookFacts facts = readBack(path("results.xlsx"));

    const std::string records = "Нәтиҗәләр";
    const std::string summary = "Йомгак";
    EXPECT_EQ(facts.sheets, (std::vector<std::string>{records, summary}));
    EXPECT_EQ(facts.freeze.at(records), "A2") << "the header row stays in view";
    EXPECT_EQ(facts.freeze.at(summary), "A2");
    EXPECT_EQ(facts.filter.at(records), "A1:G13") << "the header and twelve records";

    std::map<CellKey, Cell> expected;
    putRow(expected, records, 1,
           {text("Тест"), text("Укучы"), text("Класс"), text("Билге"), text("Ялгышлар"), text("Дөрес, %"), text("Юл")});
    int row = 2;
    for (const Record& r : expectedRecords(standardSessions())) {
        putRow(expected, records, row++,
               {text(r.title), text(r.pupil), num(r.classNumber), num(r.mark), num(r.errors), num(r.rightPercentage),
                num(static_cast<double>(r.line))});
    }
    putRow(expected, summary, 1,
           {text("Тест"), text("Класс"), text("Барлыгы"), text("5"), text("4"), text("3"), text("2"), text("Уртача билге")});
    row = 2;
    for (const ClassSummary& s : standardSummary()) {
        putRow(expected, summary, row++,
               {text(s.title), num(s.classNumber), num(s.taken), num(s.marks[0]), num(s.marks[1]), num(s.marks[2]),
                num(s.marks[3]), num(static_cast<double>(s.markSum) / s.taken)});
    }
    EXPECT_EQ(facts.cells.size(), expected.size()) << "no cell more, no cell less";
    for (const auto& [key, cell] : expected) {
        const auto found = facts.cells.find(key);
        const std::string where = std::get<0>(key) + " row " + std::to_string(std::get<1>(key)) + " column " +
                                  std::to_string(std::get<2>(key));
        if (found == facts.cells.end()) {
            ADD_FAILURE() << "missing: " << where;
            continue;
        }
        EXPECT_EQ(found->second, cell) << where << ": " << found->second.value << " instead of " << cell.value;
    }

    // One chart per test, below the table and one another, from its first column, with a free row above
    // and below each; classes 5, 7, 10 in rows 2-4, 6, 9, 11 in rows 5-7, class 5 of the third test in
    // row 8; one series per mark, named by its header.
    const std::vector<ChartFacts> charts = {
        {summary, "barChart", "col", 4, 9, 0}, {summary, "barChart", "col", 4, 26, 0}, {summary, "barChart", "col", 4, 43, 0}};
    EXPECT_EQ(facts.charts, charts);
    // A4, the sheet's name and the date above, the page number below. The records one page wide,
    // with their header on every page, turned (13 rows are wider than tall); the summary upright at
    // full size (it is narrower than the page), its third chart put whole on the second page (a page
    // holds 47 rows, the chart with its free rows takes rows 43 to 59 counted from 1).
    EXPECT_EQ(facts.pages.at(records), (PageFacts{"landscape", "9", "1x0", "-", "$1:$1", "&A||&D", "|&P / &N|", "-"}));
    EXPECT_EQ(facts.pages.at(summary), (PageFacts{"portrait", "9", "-", "-", "-", "&A||&D", "|&P / &N|", "42"}));
    const std::string sheetRef = "'" + summary + "'!";
    const std::string categories[] = {"$B$2:$B$4", "$B$5:$B$7", "$B$8"};
    const char markColumns[] = {'D', 'E', 'F', 'G'};
    const std::string valueRows[] = {"$2:$", "$5:$", "$8"};
    std::vector<SeriesFacts> series;
    for (int chart = 0; chart < 3; ++chart) {
        for (const char column : markColumns) {
            const std::string c(1, column);
            const std::string values = chart == 2 ? "$" + c + "$8" : "$" + c + valueRows[chart] + c + (chart == 0 ? "$4" : "$7");
            series.push_back({summary, chart, sheetRef + "$" + c + "$1", sheetRef + categories[chart], sheetRef + values});
        }
    }
    EXPECT_EQ(facts.series, series);
    expectLogAndFolderClean();
}

// No language is passed here and the headers are expected in English. The upper-case extension
// must be accepted as well.
TEST_F(WorkbookTable, AnEmptyLogGivesTheHeadersAndNoChart) {
    folder.write("rezf.txt", "");
    const ProcessRun run = runTeacher({"results", "-o", "empty.XLSX"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    expectZipOfTheSheets(path("empty.XLSX"));
    if (!kReaderToHand) GTEST_SKIP() << kNoReader;
    const WorkbookFacts facts = readBack(path("empty.XLSX"));
    EXPECT_EQ(facts.sheets, (std::vector<std::string>{"Results", "Summary"}));
    // With no records the filter covers the header row alone.
    EXPECT_EQ(facts.filter.at("Results"), "A1:G1");
    // Seven record headers and eight summary headers, and nothing below them.
    EXPECT_EQ(facts.cells.size(), 7U + 8U);
    EXPECT_EQ(facts.cells.at({"Results", 1, 6}), text("Right, %"));
    EXPECT_EQ(facts.cells.at({"Summary", 1, 8}), text("Mean mark"));
    EXPECT_TRUE(facts.charts.empty());
}

}  // namespace
}  // namespace teacher::testing
