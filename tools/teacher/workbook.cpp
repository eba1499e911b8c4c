// Writing the workbook.
#include "tools/teacher/workbook.h"

#include <xlsxwriter.h>

#include <array>
#include <cstdint>

#include "platform/paths.h"
#include "tools/teacher/columns.h"
#include "tools/teacher/report.h"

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

void writeRecordsSheet(Sheet sheet, const std::vector<Record>& records, const Messages& messages, lxw_format* header) {
    sheet.width(0, 0, 36);
    sheet.width(1, 1, 28);
    sheet.width(2, 6, 10);
    for (std::size_t c = 0; c < kRecordColumns.size(); ++c) {
        sheet.text(0, static_cast<lxw_col_t>(c), messages(kRecordColumns[c]), header);
    }
    lxw_row_t row = 1;
    for (const Record& r : records) {
        sheet.text(row, 0, r.title);
        sheet.text(row, 1, r.pupil);
        sheet.number(row, 2, r.classNumber);
        sheet.number(row, 3, r.mark);
        sheet.number(row, 4, r.errors);
        sheet.number(row, 5, r.rightPercentage);
        sheet.number(row, 6, static_cast<double>(r.line));
        ++row;
    }
    worksheet_freeze_panes(sheet.get(), 1, 0);
    sheet.keep(worksheet_autofilter(sheet.get(), 0, 0, static_cast<lxw_row_t>(records.size()),
                                    static_cast<lxw_col_t>(kRecordColumns.size() - 1)));
}

void writeSummarySheet(Sheet sheet, const std::vector<ClassSummary>& summary, const Messages& messages,
                       lxw_format* header, lxw_format* mean) {
    sheet.width(0, 0, 36);
    sheet.width(1, 2, 10);
    sheet.width(3, 6, 6);
    sheet.width(7, 7, 14);
    sheet.text(0, 0, messages(MessageId::ColumnTest), header);
    sheet.text(0, 1, messages(MessageId::ColumnClass), header);
    sheet.text(0, 2, messages(MessageId::ColumnTaken), header);
    for (std::size_t m = 0; m < kMarks.size(); ++m) {
        sheet.text(0, static_cast<lxw_col_t>(kSummaryMarkColumn + m), std::to_string(kMarks[m]), header);
    }
    sheet.text(0, kSummaryColumnCount - 1, messages(MessageId::ColumnMean), header);
    lxw_row_t row = 1;
    for (const ClassSummary& s : summary) {
        sheet.text(row, 0, shownTitle(s.title, messages));
        sheet.number(row, 1, s.classNumber);
        sheet.number(row, 2, s.taken);
        for (std::size_t m = 0; m < kMarks.size(); ++m) {
            sheet.number(row, static_cast<lxw_col_t>(kSummaryMarkColumn + m), s.marks[m]);
        }
        sheet.number(row, kSummaryColumnCount - 1, s.meanMark(), mean);
        ++row;
    }
    worksheet_freeze_panes(sheet.get(), 1, 0);
}

// One chart per test: a column for each mark 5 to 2 over the test's classes, which stand in rows
// first to last of the summary sheet (the summary keeps a test's classes together). One chart a
// test, because a category axis of test and class together (two levels) the library cannot write.
void addMarksChart(lxw_workbook* workbook, Sheet sheet, const std::string& sheetName, lxw_row_t first,
                   lxw_row_t last, std::size_t chartIndex, const std::string& title, const Messages& messages) {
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
    const std::string name = messages(MessageId::ChartTitle, {title});
    const std::string classes = messages(MessageId::ColumnClass);
    const std::string taken = messages(MessageId::ChartAxisTaken);
    chart_title_set_name(chart, name.c_str());
    chart_axis_set_name(chart->x_axis, classes.c_str());
    chart_axis_set_name(chart->y_axis, taken.c_str());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options placement{};
    // Wider with more classes, so that the columns stay readable; a chart is about 15 rows high.
    placement.x_scale = 1.0 + static_cast<double>(last - first + 1) / 10.0;
    placement.y_scale = 1.0;
    constexpr lxw_row_t kRowsPerChart = 16;
    sheet.keep(worksheet_insert_chart_opt(sheet.get(), static_cast<lxw_row_t>(1 + chartIndex * kRowsPerChart),
                                          kSummaryColumnCount + 1, chart, &placement));
}

void addMarksCharts(lxw_workbook* workbook, Sheet sheet, const std::string& sheetName,
                    const std::vector<ClassSummary>& summary, const Messages& messages) {
    std::size_t chartIndex = 0;
    for (const std::span<const ClassSummary> test : byTest(summary)) {
        const auto begin = static_cast<std::size_t>(test.data() - summary.data());  // the sheet's row below the heads
        addMarksChart(workbook, sheet, sheetName, static_cast<lxw_row_t>(begin + 1),
                      static_cast<lxw_row_t>(begin + test.size()), chartIndex++, shownTitle(test.front().title, messages),
                      messages);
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
        writeSummarySheet(Sheet(summarySheet, error), summary, messages, header, mean);
        addMarksCharts(workbook, Sheet(summarySheet, error), summaryName, summary, messages);
    }
    // Closing writes the file; it also frees the workbook when something failed before.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) error = closed;
    return error == LXW_NO_ERROR ? std::string() : std::string(lxw_strerror(error));
}

}  // namespace teacher
