// The workbook of a term's log (164 records, four tests) printed as a teacher prints it: LibreOffice
// (Debian's libreoffice-calc-nogui, headless, with a profile of its own) converts it to PDF, and
// poppler reads the pages back: pdftotext their text, as lines and as words with their places, and
// pdftoppm each page as a grey picture, one pixel a point. scripts/bootstrap installs all of them;
// a machine without them fails here rather than skipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "tests/teacher/sim_log.h"
#include "teacher/columns.h"
#include "teacher/messages.h"
#include "teacher/summary.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;

struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points, from the page's top left
    std::string text;
};

// A page as one pixel a point, 0 black to 255 white.
struct Grey {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    [[nodiscard]] bool ink(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] < 240; }
};

struct Page {
    std::vector<std::string> lines;  // pdftotext -layout, blanks closed up to one space, empty lines left out
    std::vector<Word> words;
    Grey picture;
    [[nodiscard]] std::string sheet() const { return words.empty() ? "" : words.front().text; }  // the header's left
};

std::string closedUp(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string unescapedHtml(std::string text) {
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + c.size())) {
            text.replace(at, entity.size(), c);
        }
    }
    return text;
}

Grey readPgm(const fs::path& path) {
    const std::string bytes = testing_support::TempDir::readFile(path);
    std::istringstream header(bytes);
    std::string magic;
    Grey grey;
    int maximum = 0;
    header >> magic >> grey.width >> grey.height >> maximum;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;  // one blank after the header
    if (magic != "P5" || maximum != 255 || bytes.size() < start + static_cast<std::size_t>(grey.width * grey.height)) {
        ADD_FAILURE() << path << " is no 8-bit PGM";
        return {};
    }
    grey.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    return grey;
}

ProcessRun mustRun(const std::vector<std::string>& argv, double patience_s = testing_support::kPatience_s) {
    const testing_support::CommandResult result = testing_support::runCommand(argv, processOptions({}, {}), patience_s);
    ProcessRun run{result.status, result.output, result.errors};
    EXPECT_EQ(run.status, 0) << argv.front() << " (scripts/bootstrap installs it):\n" << run.err;
    return run;
}

struct Printed {
    testing_support::TempDir folder;
    std::vector<Page> pages;
};

// Made once per test program: the log by belemchek-sim, the workbook by belemchek-teacher in Tatar,
// the PDF by LibreOffice. Kept until the program ends, when its folder is removed.
const Printed& printed() {
    static const std::unique_ptr<Printed> made = [] {
        auto p = std::make_unique<Printed>();
        runSessions(p->folder.path(), termSessions());
        const ProcessRun teacher = runTeacher({"results", "-o", "results.xlsx"}, p->folder.path(), {"LANG=tt_RU.UTF-8"});
        EXPECT_EQ(teacher.status, 0) << teacher.err;
        // LibreOffice's first start in a new profile takes a while on a slow machine.
        mustRun({BELEMCHEK_SOFFICE, "-env:UserInstallation=file://" + (p->folder / "profile").string(), "--headless",
                 "--convert-to", "pdf", "--outdir", p->folder.path().string(), (p->folder / "results.xlsx").string()},
                300);
        const std::string pdf = (p->folder / "results.pdf").string();
        std::stringstream layout(mustRun({BELEMCHEK_PDFTOTEXT, "-layout", pdf, "-"}).out);
        for (std::string pageText; std::getline(layout, pageText, '\f');) {
            if (pageText.find_first_not_of(" \n") == std::string::npos) continue;  // after the last page's form feed
            Page page;
            std::stringstream lines(pageText);
            for (std::string line; std::getline(lines, line);) {
                if (!closedUp(line).empty()) page.lines.push_back(closedUp(line));
            }
            p->pages.push_back(std::move(page));
        }
        const std::string boxes = mustRun({BELEMCHEK_PDFTOTEXT, "-bbox", pdf, "-"}).out;
        const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
        std::size_t pageIndex = 0;
        for (std::size_t at = boxes.find("<page "); at != std::string::npos && pageIndex < p->pages.size(); ++pageIndex) {
            const std::size_t end = boxes.find("</page>", at);
            const std::string page = boxes.substr(at, end - at);
            for (auto m = std::sregex_iterator(page.begin(), page.end(), word); m != std::sregex_iterator(); ++m) {
                p->pages[pageIndex].words.push_back({std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]),
                                                     std::stod((*m)[4]), unescapedHtml((*m)[5])});
            }
            at = boxes.find("<page ", end);
        }
        for (std::size_t i = 0; i < p->pages.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            const fs::path picture = p->folder / ("page" + number);
            mustRun({BELEMCHEK_PDFTOPPM, "-gray", "-r", "72", "-f", number, "-l", number, "-singlefile", pdf, picture.string()});
            p->pages[i].picture = readPgm(picture.string() + ".pgm");
        }
        return p;
    }();
    return *made;
}

const Messages kTatar(Language::Tatar);

std::vector<const Page*> pagesOf(const std::string& sheet) {
    std::vector<const Page*> pages;
    for (const Page& page : printed().pages) {
        if (page.sheet() == sheet) pages.push_back(&page);
    }
    return pages;
}

// "&P / &N", which pdftotext reads closed up.
std::string pageFooter(std::size_t page, std::size_t pages) { return std::to_string(page) + "/" + std::to_string(pages); }
bool isPageFooter(const std::string& line) { return std::regex_match(line, std::regex(R"(\d+ ?/ ?\d+)")); }

// 164 rows on 3 pages, the summary's table and four charts on 2: 13 pages before they were laid out.
TEST(PrintedWorkbook, TakesFewPagesAndEverySheetSaysWhatItIs) {
    const auto& pages = printed().pages;
    EXPECT_LE(pages.size(), 5U);
    const std::size_t results = pagesOf(kTatar(MessageId::SheetRecords)).size();
    const std::size_t summary = pagesOf(kTatar(MessageId::SheetSummary)).size();
    EXPECT_EQ(results + summary, pages.size()) << "every page headed by its sheet's name";
    EXPECT_LE(results, 3U);
    EXPECT_LE(summary, 2U);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_FALSE(pages[i].lines.empty());
        EXPECT_TRUE(std::regex_match(pages[i].lines.front(), std::regex(".* \\d\\d/\\d\\d/\\d{4}"))) << "the date: " << pages[i].lines.front();
        EXPECT_EQ(pages[i].lines.back(), pageFooter(i + 1, pages.size()));
    }
}

std::string recordRow(const Record& r) {
    return closedUp(r.title + " " + r.pupil + " " + std::to_string(r.classNumber) + " " + std::to_string(r.mark) + " " +
                    std::to_string(r.errors) + " " + std::to_string(r.rightPercentage) + " " + std::to_string(r.line));
}

// Each page: the sheet's header, the header row whole, then only whole rows of records; every record
// once. A column cut across pages, or a text cut by its column, leaves a row that is not one of them.
TEST(PrintedWorkbook, TheResultsSheetHasEveryRowOnceUnderTheHeaderRowOnEveryPage) {
    std::string headerRow;
    for (const MessageId column : kRecordColumns) headerRow += (headerRow.empty() ? "" : " ") + kTatar(column);
    std::map<std::string, int> seen;
    const auto pages = pagesOf(kTatar(MessageId::SheetRecords));
    ASSERT_FALSE(pages.empty());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& lines = pages[p]->lines;
        ASSERT_GE(lines.size(), 3U);
        EXPECT_EQ(lines[1], headerRow) << "page " << p + 1 << " of the results";
        for (std::size_t i = 2; i + 1 < lines.size(); ++i) ++seen[lines[i]];
        EXPECT_TRUE(isPageFooter(lines.back())) << lines.back();
    }
    const std::vector<Record> records = expectedRecords(termSessions());
    ASSERT_EQ(records.size(), 164U);
    for (const Record& r : records) {
        const std::string row = recordRow(r);
        EXPECT_EQ(seen[row], 1) << "record of line " << r.line << ": " << row;
        seen.erase(row);
    }
    for (const auto& [line, count] : seen) ADD_FAILURE() << "not a record: " << line;
}

struct ChartFrame {
    int top = 0, bottom = 0;  // points from the page's top
};

// A chart's frame is a line drawn down the sheet's first column, at the page's left margin, where
// nothing else draws a long line: each run of ink down there is a chart, or the part of one that
// the page holds.
std::vector<ChartFrame> chartFrames(const Grey& page) {
    constexpr int kLeftMargin_pt = 50;  // 0.7 inch
    constexpr int kLongest_pt = 100;    // longer than any letter, shorter than a chart at any scale here
    std::vector<ChartFrame> frames;
    for (int x = kLeftMargin_pt - 4; x <= kLeftMargin_pt + 4; ++x) {
        for (int y = 0; y < page.height;) {
            int end = y;
            while (end < page.height && page.ink(x, end)) ++end;
            if (end - y >= kLongest_pt) {
                const bool known = std::any_of(frames.begin(), frames.end(), [&](const ChartFrame& f) { return std::abs(f.top - y) <= 2; });
                if (!known) frames.push_back({y, end});
            }
            y = end + 1;
        }
    }
    std::sort(frames.begin(), frames.end(), [](const ChartFrame& a, const ChartFrame& b) { return a.top < b.top; });
    return frames;
}

std::string summaryRow(const ClassSummary& s) {
    std::string row = s.title + " " + std::to_string(s.classNumber) + " " + std::to_string(s.taken);
    for (const int count : s.marks) row += " " + std::to_string(count);
    return closedUp(row + " " + meanText(s, "."));  // LibreOffice prints as the English locale without one set
}

// The summary: its header row whole, each of its rows once, then each test's chart whole on one page,
// its title on one line. Whole: every chart's frame as long as every other's, with its title inside,
// and nothing drawn on the page outside the frames but text, so no piece of a chart stands anywhere.
TEST(PrintedWorkbook, TheSummaryHasItsRowsAndEveryChartWholeOnAPage) {
    const auto pages = pagesOf(kTatar(MessageId::SheetSummary));
    ASSERT_FALSE(pages.empty());
    std::string headerRow = kTatar(MessageId::ColumnTest) + " " + kTatar(MessageId::ColumnClass) + " " + kTatar(MessageId::ColumnTaken);
    for (const int mark : kMarks) headerRow += " " + std::to_string(mark);
    headerRow += " " + kTatar(MessageId::ColumnMean);
    ASSERT_GE(pages.front()->lines.size(), 2U);
    EXPECT_EQ(pages.front()->lines[1], headerRow) << "every header whole";
    std::map<std::string, int> seen;
    for (const Page* page : pages) {
        for (const std::string& line : page->lines) ++seen[line];
    }
    const std::vector<ClassSummary> summary = summarize(expectedRecords(termSessions()));
    ASSERT_EQ(summary.size(), 15U);
    for (const ClassSummary& s : summary) EXPECT_EQ(seen[summaryRow(s)], 1) << summaryRow(s);

    // A chart's title is "TEST: marks by class", or the test's title alone where the chart is too
    // narrow for the whole on one line; the four tests' titles here are short enough for either.
    std::vector<std::string> titles;
    for (const SimSession& session : termSessions()) {
        titles.push_back(kTatar(MessageId::ChartTitle, {session.title}));
        titles.push_back(session.title);
    }
    std::vector<int> frameHeights;
    std::size_t titlesFound = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = *pages[p];
        const std::vector<ChartFrame> frames = chartFrames(page.picture);
        // The words on one line (the same top), in order, joined.
        std::map<int, std::string> lineAt;
        for (const Word& w : page.words) {
            std::string& line = lineAt[static_cast<int>(w.yMin + 0.5)];
            line += (line.empty() ? "" : " ") + w.text;
        }
        std::size_t titlesHere = 0;
        for (const auto& [top, line] : lineAt) {
            if (std::find(titles.begin(), titles.end(), line) == titles.end()) continue;
            ++titlesHere;
            const bool framed = std::any_of(frames.begin(), frames.end(),
                                            [&](const ChartFrame& f) { return top > f.top && top < f.top + 40; });
            EXPECT_TRUE(framed) << "page " << p + 1 << ": the title at the top of its chart: " << line;
        }
        EXPECT_EQ(titlesHere, frames.size()) << "page " << p + 1 << ": one title, on one line, in every chart";
        titlesFound += titlesHere;
        for (const ChartFrame& f : frames) frameHeights.push_back(f.bottom - f.top);
        // Ink outside the frames only where a word stands (the sheet's header, the table, the footer).
        for (int y = 0; y < page.picture.height; ++y) {
            const bool inFrame = std::any_of(frames.begin(), frames.end(), [&](const ChartFrame& f) { return y >= f.top - 1 && y <= f.bottom + 1; });
            const bool inText = std::any_of(page.words.begin(), page.words.end(), [&](const Word& w) { return y >= w.yMin - 3 && y <= w.yMax + 3; });
            int x = 0;
            while (!inFrame && !inText && x < page.picture.width && !page.picture.ink(x, y)) ++x;
            if (!inFrame && !inText && x < page.picture.width) {
                ADD_FAILURE() << "page " << p + 1 << ": a drawing outside every chart's frame, first at " << x << ", " << y << " points";
                break;
            }
        }
    }
    EXPECT_EQ(titlesFound, termSessions().size()) << "every test's chart, its title whole";
    ASSERT_FALSE(frameHeights.empty());
    for (const int height : frameHeights) EXPECT_NEAR(height, frameHeights.front(), 2) << "a chart cut short";
}

}  // namespace
}  // namespace teacher::testing
