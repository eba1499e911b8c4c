// Writing the records as CSV.
#include "teacher/csv.h"

#include "teacher/columns.h"

namespace teacher {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

void appendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ',';
        out += csvField(fields[i]);
    }
    out += kRowEnd;
}

// A spreadsheet takes a cell that begins with = + - @ (or a tab or CR before them) as a formula, and a
// pupil types the name that lands here: such a text gets an apostrophe first, and no longer begins
// like a formula. LibreOffice Calc keeps the apostrophe as the text's first character, and shows and
// prints it ('=1+1), whether its import evaluates formulas or not: the teacher sees what was typed,
// behind an apostrophe, and nothing runs.
std::string asText(std::string_view text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) {
        return std::string(text);
    }
    return "'" + std::string(text);
}

}  // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string recordsCsv(const std::vector<Record>& records, const Messages& messages) {
    std::string out(kByteOrderMark);
    std::vector<std::string> header;
    for (const MessageId column : kRecordColumns) header.push_back(messages(column));
    appendRow(out, header);
    for (const Record& r : records) {
        appendRow(out, {asText(r.title), asText(r.pupil), std::to_string(r.classNumber), std::to_string(r.mark), std::to_string(r.errors),
                        std::to_string(r.rightPercentage), std::to_string(r.line)});
    }
    return out;
}

}  // namespace teacher
