// The terminal report of the results command.
#include "teacher/report.h"

#include <algorithm>

namespace teacher {

namespace {

// Turns problems and summaries into text for the terminal. A problem becomes one message, chosen
// by its kind and given line numbers and a shortened quotation; a summary becomes one table per
// test with a row per class. Widths are counted in code points rather than bytes, because Cyrillic
// letters take two bytes each in UTF-8. A table is built in memory first, since its columns can be
// aligned only when the widest cell of each is known.
constexpr std::size_t kExcerptLength = 60;

// A line quoted in a message: its start, so that a long one does not fill the screen.
std::string excerpt(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut therefore
        // falls on the first byte of the 61st character and splits none; a text of exactly 60
        // characters comes back whole, without the ellipsis.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kExcerptLength) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

std::string location(std::string_view logName, std::size_t first, std::size_t last, const Messages& messages) {
    if (first == last) return messages(MessageId::AtLine, {logName, std::to_string(first)});
    return messages(MessageId::AtLines, {logName, std::to_string(first), std::to_string(last)});
}

// Rule and Title have no name of their own here, because a BadLine is not reported for them:
// reading starts after the rule and accepts any title. The default stands for the percentage line.
MessageId lineName(RecordLine line) {
    switch (line) {
        case RecordLine::Pupil: return MessageId::LinePupil;
        case RecordLine::Mark: return MessageId::LineMark;
        case RecordLine::Errors: return MessageId::LineErrors;
        default: return MessageId::LineRight;
    }
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t w = displayWidth(text);
    // The comparison comes before the subtraction because the sizes are unsigned: a text wider
    // than the column gets no padding instead of a huge count.
    return std::string(width > w ? width - w : 0, ' ') + text;
}

}  // namespace

// Counts the bytes that begin a character: "7нче" is 7 bytes but 4 columns.
std::size_t displayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string shownTitle(const std::string& title, const Messages& messages) {
    return title.empty() ? messages(MessageId::NoTitle) : title;
}

std::string problemText(const Problem& p, std::string_view logName, const Messages& messages) {
    const std::string first = std::to_string(p.firstLine);
    const std::string last = std::to_string(p.lastLine);
    // `at` points to the single line at fault, `stretch` to all the lines concerned. A bad line or
    // value names both, the range through `first` and `last`.
    const std::string at = location(logName, p.line, p.line, messages);
    const std::string stretch = location(logName, p.firstLine, p.lastLine, messages);
    const bool several = p.firstLine != p.lastLine;
    switch (p.kind) {
        case Problem::Kind::CutShort:
            return messages(MessageId::RecordCutShort, {stretch, std::to_string(p.linesPresent)});
        case Problem::Kind::BadLine:
            return messages(MessageId::RecordBadLine,
                            {at, messages(lineName(p.expected)), exampleLine(p.expected), excerpt(p.found), first, last});
        case Problem::Kind::BadValue:
            return messages(MessageId::RecordBadValue, {at, excerpt(p.found), first, last});
        case Problem::Kind::Stray:
            return messages(several ? MessageId::StrayLines : MessageId::StrayLine, {stretch, excerpt(p.found)});
        case Problem::Kind::Blank:
            return messages(several ? MessageId::BlankLines : MessageId::BlankLine, {stretch});
    }
    return {};
}

void printProblems(std::ostream& out, const std::vector<Problem>& problems, std::string_view logName,
                   const Messages& messages, std::size_t shown) {
    if (problems.empty()) return;
    for (std::size_t i = 0; i < problems.size() && i < shown; ++i) out << problemText(problems[i], logName, messages) << '\n';
    // With 53 problems and 50 shown this tells of 3 more. The condition also keeps the unsigned
    // subtraction from wrapping.
    if (problems.size() > shown) out << messages(MessageId::ProblemsMore, {std::to_string(problems.size() - shown)}) << '\n';
    out << messages(MessageId::ProblemsAdvice) << "\n\n";
}

void printSummary(std::ostream& out, const std::vector<ClassSummary>& summary, std::size_t records,
                  std::string_view logName, const Messages& messages) {
    if (records == 0) {
        out << messages(MessageId::SummaryEmpty, {logName}) << '\n';
        return;
    }
    out << messages(MessageId::SummaryCounts, {logName, std::to_string(records), std::to_string(testCount(summary))})
        << '\n';
    const std::string decimal = messages(MessageId::DecimalSeparator);
    // Headers and cells must keep the same order and number: class, taken, one for each mark,
    // mean. `widths` gets its size from the headers and is indexed by cell, so a longer row would
    // reach past its end.
    std::vector<std::string> headers = {messages(MessageId::ColumnClass), messages(MessageId::ColumnTaken)};
    for (const int mark : kMarks) headers.push_back(std::to_string(mark));
    headers.push_back(messages(MessageId::ColumnMean));

    for (const std::span<const ClassSummary> test : byTest(summary)) {
        std::vector<std::vector<std::string>> rows;
        for (const ClassSummary& row : test) {
            std::vector<std::string> cells = {std::to_string(row.classNumber), std::to_string(row.taken)};
            for (const int count : row.marks) cells.push_back(std::to_string(count));
            cells.push_back(meanText(row, decimal));
            rows.push_back(std::move(cells));
        }
        std::vector<std::size_t> widths;
        for (const auto& h : headers) widths.push_back(displayWidth(h));
        for (const auto& cells : rows) {
            for (std::size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], displayWidth(cells[c]));
        }
        // The title comes from the first row, so a span must hold at least one row, and its rows
        // must share one test.
        out << '\n' << messages(MessageId::TestHeading, {shownTitle(test.front().title, messages)}) << '\n';
        const auto printRow = [&](const std::vector<std::string>& cells) {
            std::string line = "  ";
            for (std::size_t c = 0; c < cells.size(); ++c) line += (c == 0 ? "" : "  ") + padLeft(cells[c], widths[c]);
            out << line << '\n';
        };
        printRow(headers);
        for (const auto& cells : rows) printRow(cells);
    }
}

}  // namespace teacher
