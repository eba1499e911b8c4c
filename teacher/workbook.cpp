// Writing the workbook.
#include "teacher/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/paths.h"
#include "teacher/columns.h"
#include "teacher/print_layout.h"
#include "teacher/report.h"
#include "teacher/text_width.h"

namespace teacher {

namespace {

// A cell holds at most this many characters; a log line longer than that is no title the program
// wrote, and is cut rather than lose the whole workbook.
constexpr std::size_t kMaxCellBytes = 32767;

std::string cellText(const std::string& text) {
    if (text.size() <= kMaxCellBytes) return text;
    std::size_t end = kMaxCellBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a whole character
    return text.substr(0, end);
}

// Gathers the first error of the library's calls, so that writing goes on in a straight line.
class Sheet {
public:
    Sheet(lxw_worksheet* sheet, lxw_error& error) : sheet_(sheet), error_(error) {}
    void text(lxw_row_t row, lxw_col_t col, const std::string& value, lxw_format* format = nullptr) {
        keep(worksheet_write_string(sheet_, row, col, cellText(value).c_str(), format));
    }
    void number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format = nullptr) {
        keep(worksheet_write_number(sheet_, row, col, value, format));
    }
    void width(lxw_col_t first, lxw_col_t last, double characters) {
        keep(worksheet_set_column(sheet_, first, last, characters, nullptr));
    }
    void keep(lxw_error result) {
        if (error_ == LXW_NO_ERROR) error_ = result;
    }
    [[nodiscard]] lxw_worksheet* get() const { return sheet_; }

private:
    lxw_worksheet* sheet_;
    lxw_error& error_;
};

// The widest text of each column, header included, and the widths that show it whole.
class ColumnWidths {
public:
    explicit ColumnWidths(std::size_t columns) : text_px_(columns, 0) {}
    void fit(std::size_t column, std::string_view text, TextFont font, double extra_px = 0) {
        text_px_[column] = std::max(text_px_[column], textWidth_px(text, font) + extra_px);
    }
    // The widths in the workbook's unit: at least a few digits, so that a column of one-digit
    // counts stays easy to read; at most 100, more than the program's longest title (50 letters)
    // takes, so that a line someone typed into the log does not make the whole sheet print tiny.
    [[nodiscard]] std::vector<double> widths() const {
        std::vector<double> widths;
        for (const double text : text_px_) widths.push_back(std::clamp(columnWidthFor(text), 4.0, 100.0));
        return widths;
    }

private:
    std::vector<double> text_px_;
};

// How wide the columns of these widths are, on Excel's screen and as LibreOffice prints them.
struct TableWidth {
    double screen_px = 0;
    double printed_pt = 0;
};

TableWidth setWidths(Sheet sheet, const std::vector<double>& widths) {
    TableWidth table;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        sheet.width(static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c]);
        table.screen_px += columnWidth_px(widths[c]);
    }
    table.printed_pt = printedWidthAtMost_pt(table.screen_px);
    return table;
}

// What every sheet prints with: A4, the margins the page layout counts with, the sheet's name and
// the date above, the page's number below.
void setPaper(Sheet sheet, bool landscape) {
    lxw_worksheet* ws = sheet.get();
    worksheet_set_paper(ws, 9);  // A4
    if (landscape) worksheet_set_landscape(ws);
    else worksheet_set_portrait(ws);
    worksheet_set_margins(ws, kSideMargin_in, kSideMargin_in, kTopBottomMargin_in, kTopBottomMargin_in);
    lxw_header_footer_options margin{};
    margin.margin = kHeaderFooterMargin_in;
    sheet.keep(worksheet_set_header_opt(ws, "&L&A&R&D", &margin));
    sheet.keep(worksheet_set_footer_opt(ws, "&C&P / &N", &margin));
}

// The filter's button stands in the header cell's right end, on the text when the column is no wider.
constexpr double kFilterButton_px = 18;

void writeRecordsSheet(Sheet sheet, const std::vector<Record>& records, const Messages& messages, lxw_format* header) {
    ColumnWidths columns(kRecordColumns.size());
    for (std::size_t c = 0; c < kRecordColumns.size(); ++c) {
        const std::string head = messages(kRecordColumns[c]);
        sheet.text(0, static_cast<lxw_col_t>(c), head, header);
        columns.fit(c, head, kHeaderFont, kFilterButton_px);
    }
    lxw_row_t row = 1;
    for (const Record& r : records) {
        const std::array<double, 5> numbers = {static_cast<double>(r.classNumber), static_cast<double>(r.mark),
                                               static_cast<double>(r.errors), static_cast<double>(r.rightPercentage),
                                               static_cast<double>(r.line)};
        sheet.text(row, 0, r.title);
        sheet.text(row, 1, r.pupil);
        columns.fit(0, cellText(r.title), kCellFont);
        columns.fit(1, cellText(r.pupil), kCellFont);
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            sheet.number(row, static_cast<lxw_col_t>(2 + n), numbers[n]);
            columns.fit(2 + n, std::to_string(static_cast<long long>(numbers[n])), kCellFont);
        }
        ++row;
    }
    const TableWidth width = setWidths(sheet, columns.widths());
    worksheet_freeze_panes(sheet.get(), 1, 0);
    sheet.keep(worksheet_autofilter(sheet.get(), 0, 0, static_cast<lxw_row_t>(records.size()),
                                    static_cast<lxw_col_t>(kRecordColumns.size() - 1)));
    // One page wide and as many long as the records take, each with the header row on top.
    setPaper(sheet, pageSetupFor(width.printed_pt, static_cast<double>(records.size() + 1) * kRowHeight_pt).landscape);
    worksheet_fit_to_pages(sheet.get(), 1, 0);
    sheet.keep(worksheet_repeat_rows(sheet.get(), 0, 0));
}

TableWidth writeSummaryTable(Sheet sheet, const std::vector<ClassSummary>& summary, const Messages& messages,
                             lxw_format* header, lxw_format* mean) {
    ColumnWidths columns(kSummaryColumnCount);
    const auto head = [&](std::size_t column, const std::string& text) {
        sheet.text(0, static_cast<lxw_col_t>(column), text, header);
        columns.fit(column, text, kHeaderFont);
    };
    head(0, messages(MessageId::ColumnTest));
    head(1, messages(MessageId::ColumnClass));
    head(2, messages(MessageId::ColumnTaken));
    for (std::size_t m = 0; m < kMarks.size(); ++m) head(kSummaryMarkColumn + m, std::to_string(kMarks[m]));
    head(kSummaryColumnCount - 1, messages(MessageId::ColumnMean));
    lxw_row_t row = 1;
    for (const ClassSummary& s : summary) {
        const std::string title = shownTitle(s.title, messages);
        const auto count = [&](std::size_t column, int value) {
            sheet.number(row, static_cast<lxw_col_t>(column), value);
            columns.fit(column, std::to_string(value), kCellFont);
        };
        sheet.text(row, 0, title);
        columns.fit(0, cellText(title), kCellFont);
        count(1, s.classNumber);
        count(2, s.taken);
        for (std::size_t m = 0; m < kMarks.size(); ++m) count(kSummaryMarkColumn + m, s.marks[m]);
        sheet.number(row, kSummaryColumnCount - 1, s.meanMark(), mean);
        columns.fit(kSummaryColumnCount - 1, meanText(s, "."), kCellFont);
        ++row;
    }
    worksheet_freeze_panes(sheet.get(), 1, 0);
    return setWidths(sheet, columns.widths());
}

// A chart as libxlsxwriter sizes them by default, which its scale is counted from.
constexpr double kChartWidth_px = 480;
constexpr double kChartHeight_px = 288;
// The chart's title, bold as Excel's, and the room it has on one line: LibreOffice wraps a chart's
// title wider than 0.8 of the chart, and its text box keeps a few pixels of margin.
constexpr TextFont kChartTitleFont{12, true};
constexpr double kChartTitleShare = 0.8;
constexpr double kChartTitleMargins_px = 8;

// The title on one line: "TEST: marks by class", else the test's title alone (the axes and the
// legend say the rest), else as much of it as fits.
std::string chartTitle(const std::string& test, double chartWidth_px, const Messages& messages) {
    const double room = chartWidth_px * kChartTitleShare - kChartTitleMargins_px;
    const std::string full = messages(MessageId::ChartTitle, {test});
    if (textWidth_px(full, kChartTitleFont) <= room) return full;
    return fittedText(test, kChartTitleFont, room);
}

// One chart per test: a column for each mark 5 to 2 over the test's classes, which stand in rows
// first to last of the summary sheet (the summary keeps a test's classes together). One chart a
// test, because a category axis of test and class together (two levels) the library cannot write.
void addMarksChart(lxw_workbook* workbook, Sheet sheet, const std::string& sheetName, lxw_row_t first,
                   lxw_row_t last, lxw_row_t at, double width_px, const std::string& title, const Messages& messages) {
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    if (chart == nullptr) {
        sheet.keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    for (std::size_t m = 0; m < kMarks.size(); ++m) {
        const auto column = static_cast<lxw_col_t>(kSummaryMarkColumn + m);
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        if (series == nullptr) {
            sheet.keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return;
        }
        chart_series_set_categories(series, sheetName.c_str(), first, 1, last, 1);
        chart_series_set_values(series, sheetName.c_str(), first, column, last, column);
        chart_series_set_name_range(series, sheetName.c_str(), 0, column);
        lxw_chart_fill fill{};
        fill.color = kMarkColours[m];
        chart_series_set_fill(series, &fill);
    }
    const std::string name = chartTitle(title, width_px, messages);
    const std::string classes = messages(MessageId::ColumnClass);
    const std::string taken = messages(MessageId::ChartAxisTaken);
    chart_title_set_name(chart, name.c_str());
    lxw_chart_font titleFont{};
    titleFont.size = kChartTitleFont.size_pt;
    titleFont.bold = LXW_TRUE;
    chart_title_set_name_font(chart, &titleFont);
    chart_axis_set_name(chart->x_axis, classes.c_str());
    chart_axis_set_name(chart->y_axis, taken.c_str());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options placement{};
    placement.x_scale = width_px / kChartWidth_px;
    placement.y_scale = kChartRows * kRowHeight_px / kChartHeight_px;
    sheet.keep(worksheet_insert_chart_opt(sheet.get(), at, 0, chart, &placement));
}

// The summary's table, and below it its charts, each as wide as the table (or as a chart's usual
// width, for a narrow table) and whole on one page: the page layout says where pages end.
void writeSummarySheet(lxw_workbook* workbook, Sheet sheet, const std::string& sheetName,
                       const std::vector<ClassSummary>& summary, const Messages& messages, lxw_format* header,
                       lxw_format* mean) {
    const TableWidth table = writeSummaryTable(sheet, summary, messages, header, mean);
    const auto tests = byTest(summary);
    const double chartWidth_px = std::max(table.screen_px, kChartWidth_px);
    const double width_pt = std::max(table.printed_pt, printedWidthAtMost_pt(chartWidth_px));
    const SummaryPages pages = layOutSummary(static_cast<std::uint32_t>(summary.size() + 1), tests.size(), width_pt);
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const auto begin = static_cast<lxw_row_t>(tests[t].data() - summary.data() + 1);  // below the header
        addMarksChart(workbook, sheet, sheetName, begin, static_cast<lxw_row_t>(begin + tests[t].size() - 1),
                      pages.chartRows[t], chartWidth_px, shownTitle(tests[t].front().title, messages), messages);
    }
    setPaper(sheet, pages.page.landscape);
    // A scale of its own rather than "one page wide": spreadsheets drop the page breaks of a sheet
    // fitted to pages.
    worksheet_set_print_scale(sheet.get(), static_cast<std::uint16_t>(pages.page.scale_percent));
    if (pages.repeatHeader) sheet.keep(worksheet_repeat_rows(sheet.get(), 0, 0));
    std::vector<lxw_row_t> breaks(pages.pageBreaks.begin(), pages.pageBreaks.end());
    if (breaks.size() > LXW_BREAKS_MAX) breaks.resize(LXW_BREAKS_MAX);  // Excel's most; the rest as it falls
    if (!breaks.empty()) {
        breaks.push_back(0);
        sheet.keep(worksheet_set_h_pagebreaks(sheet.get(), breaks.data()));
    }
}

}  // namespace

std::string writeWorkbook(const std::filesystem::path& path, const std::vector<Record>& records,
                          const std::vector<ClassSummary>& summary, const Messages& messages) {
    // Not in the library's constant-memory mode: that mode leaves the chart without the cached texts
    // of its categories, and spreadsheet programs then take the class labels for numbers. The log's
    // size limit bounds the memory instead.
    lxw_workbook* workbook = workbook_new(platform::utf8Of(path).c_str());
    if (workbook == nullptr) return lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);

    lxw_error error = LXW_NO_ERROR;
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    lxw_format* mean = workbook_add_format(workbook);
    format_set_num_format(mean, "0.00");

    const std::string recordsName = messages(MessageId::SheetRecords);
    const std::string summaryName = messages(MessageId::SheetSummary);
    lxw_worksheet* recordsSheet = workbook_add_worksheet(workbook, recordsName.c_str());
    lxw_worksheet* summarySheet = workbook_add_worksheet(workbook, summaryName.c_str());
    if (recordsSheet == nullptr || summarySheet == nullptr) {
        error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    } else {
        writeRecordsSheet(Sheet(recordsSheet, error), records, messages, header);
        writeSummarySheet(workbook, Sheet(summarySheet, error), summaryName, summary, messages, header, mean);
    }
    // Closing writes the file; it also frees the workbook when something failed before.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) error = closed;
    return error == LXW_NO_ERROR ? std::string() : std::string(lxw_strerror(error));
}

}  // namespace teacher
