// The CSV table read back with a strict RFC 4180 reader: the byte-order mark, CR LF rows, the header
// in the tool's language, every field of every record, and quoting of commas, quotes and line ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/teacher/teacher_fixture.h"
#include "teacher/csv.h"

namespace teacher::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180: rows end in CR LF; a field is either free of commas, quotes, CR and LF, or quoted with
// its quotes doubled. Anything else is malformed: nullopt.
std::optional<Rows> parseCsv(std::string_view text) {
    Rows rows;
    std::vector<std::string> row;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string field;
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n') return std::nullopt;
                field += text[i++];
            }
        }
        row.push_back(std::move(field));
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (text.substr(i, 2) != "\r\n") return std::nullopt;
        i += 2;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

std::vector<std::string> fieldsOf(const Record& r) {
    return {r.title, r.pupil, std::to_string(r.classNumber), std::to_string(r.mark), std::to_string(r.errors),
            std::to_string(r.rightPercentage), std::to_string(r.line)};
}

TEST(CsvField, QuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(csvField("Алсу"), "Алсу");
    EXPECT_EQ(csvField(""), "");
    EXPECT_EQ(csvField("a, b"), "\"a, b\"");
    EXPECT_EQ(csvField("say \"yes\""), "\"say \"\"yes\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(csvField("cr\rhere"), "\"cr\rhere\"");
    EXPECT_EQ(csvField("  blanks kept  "), "  blanks kept  ");
}

TEST(RecordsCsv, EveryFieldComesBackWhateverItHolds) {
    const std::vector<Record> records = {
        {"a, b", "\"quoted\"", 2, 5, 0, 100, 1},
        {"line\r\nbreak", "x\ny", 11, 2, 7, 30, 7},
        {"", "trailing,", 10, 3, 1, 75, 13},
        {"\"", ",", 6, 4, 2, 80, 19},
    };
    const std::string csv = recordsCsv(records, Messages(Language::English));
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    const auto rows = parseCsv(std::string_view(csv).substr(3));
    ASSERT_TRUE(rows.has_value()) << csv;
    ASSERT_EQ(rows->size(), records.size() + 1);
    EXPECT_EQ((*rows)[0], (std::vector<std::string>{"Test", "Pupil", "Class", "Mark", "Errors", "Right, %", "Line"}));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ((*rows)[i + 1], fieldsOf(records[i])) << i;
}

// A pupil who types "=HYPERLINK(...)" or "-1+2" as a name must not put a formula into the teacher's
// spreadsheet: such a text gets an apostrophe first, so that it no longer begins like a formula
// (LibreOffice Calc keeps the apostrophe and shows it).
TEST(RecordsCsv, ATextASpreadsheetWouldRunIsKeptAsText) {
    const std::vector<Record> records = {
        {"=1+1", "+cmd", 7, 5, 0, 100, 1},
        {"-2", "@SUM(A1)", 7, 5, 0, 100, 7},
        {"Тест = 1", "Алсу-Гөлназ", 7, 5, 0, 100, 13},
    };
    const auto rows = parseCsv(std::string_view(recordsCsv(records, Messages(Language::English))).substr(3));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ((*rows)[1][0], "'=1+1");
    EXPECT_EQ((*rows)[1][1], "'+cmd");
    EXPECT_EQ((*rows)[2][0], "'-2");
    EXPECT_EQ((*rows)[2][1], "'@SUM(A1)");
    EXPECT_EQ((*rows)[3][0], "Тест = 1") << "only a leading sign counts";
    EXPECT_EQ((*rows)[3][1], "Алсу-Гөлназ");
}

using CsvTable = TeacherFolder;

TEST_F(CsvTable, HoldsEveryRecordOfTheLogWithARussianHeader) {
    const ProcessRun run = runTeacher({"results", "-o", "results.csv"}, folder.path(), {"LANG=ru_RU.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Таблица записана: results.csv\n"), std::string::npos) << run.out;
    const std::string csv = folder.read("results.csv");
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF")) << "a byte-order mark, so spreadsheets read UTF-8";
    const auto rows = parseCsv(std::string_view(csv).substr(3));
    ASSERT_TRUE(rows.has_value()) << "not RFC 4180:\n" << csv;
    const std::vector<Record> expected = expectedRecords(standardSessions());
    ASSERT_EQ(rows->size(), expected.size() + 1);
    EXPECT_EQ((*rows)[0], (std::vector<std::string>{"Тест", "Ученик", "Класс", "Оценка", "Ошибки", "Верно, %", "Строка"}));
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*rows)[i + 1], fieldsOf(expected[i])) << "record " << i + 1;
    // The first title holds a comma and quotes; every row ends in CR LF.
    EXPECT_NE(csv.find("\r\n\"Арифметика, \"\"кабатлау\"\"\",Әлфия,5,5,0,100,1\r\n"), std::string::npos) << csv;
    expectLogAndFolderClean();
}

}  // namespace
}  // namespace teacher::testing
