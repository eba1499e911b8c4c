// Making question banks for tests.
#include "tests/support/bank_builder.h"

#include <stdexcept>
#include <utility>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "platform/text/utf8tocodepage.h"
#include "tests/support/utf16.h"

namespace testing_support {

namespace {

namespace cp = platform::codepage;

// One piece of text (a line, a line end) in the file's encoding.
std::string encoded(std::string_view utf8, FileEncoding encoding) {
    // Every case returns or throws, so the throw after the switch is reached only by a value that
    // is no named encoding.
    switch (encoding) {
        case FileEncoding::Codepage: {
            // Only the folding a keyboard does; any other change would make another bank than asked for.
            const cp::Conversion text = cp::utf8ToCodepage(utf8, 1, cp::Tabs::Kept, cp::NoBreakSpaces::Kept);
            for (const cp::Replacement& r : text.replacements) {
                if (r.kind != cp::ReplacementKind::UpperCaseFolded) {
                    throw std::invalid_argument("no code for a character of: " + std::string(utf8));
                }
            }
            return text.codepage;
        }
        case FileEncoding::Utf8:
            return std::string(utf8);
        case FileEncoding::Utf16Le:
            return utf16(utf8, Utf16Order::LittleEndian, false);
        case FileEncoding::Utf16Be:
            return utf16(utf8, Utf16Order::BigEndian, false);
    }
    throw std::logic_error("an encoding without its case");
}

// With AsEditorsSave only the two UTF-16 encodings get a mark. The mark goes through encoded()
// like any other text, so its bytes follow the encoding: EF BB BF in UTF-8.
std::string markOf(const Saving& how) {
    const bool utf16 = how.encoding == FileEncoding::Utf16Le || how.encoding == FileEncoding::Utf16Be;
    const bool marked = how.mark == Mark::With || (how.mark == Mark::AsEditorsSave && utf16);
    if (!marked) return "";
    // Only an explicit Mark::With gets here for the code page; AsEditorsSave has already returned
    // an empty mark.
    if (how.encoding == FileEncoding::Codepage) throw std::invalid_argument("the code page has no byte-order mark");
    return encoded("\uFEFF", how.encoding);
}

// The lines saved so; a raw line's bytes go in as they stand.
struct Line {
    // Only a view: the strings behind it must outlive the call to fileOf.
    std::string_view text;
    bool raw = false;
};

// Joins the mark, the lines and the line ends. A raw line skips the encoding, but the line end
// after it is still encoded.
std::string fileOf(const std::vector<Line>& lines, const Saving& how) {
    std::string bytes = markOf(how);
    const std::string lineEnd = encoded(how.lineEnd, how.encoding);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i].raw ? std::string(lines[i].text) : encoded(lines[i].text, how.encoding);
        // Lines "a" and "b" without lastLineEnd give "a", CR LF, "b". An empty list gives the mark
        // alone, whatever lastLineEnd says.
        if (i + 1 < lines.size() || how.lastLineEnd) bytes += lineEnd;
    }
    return bytes;
}

constexpr std::size_t kHeaderLines = 3;
// read() cuts questions by this count and lines() writes them in the same order, so the two must
// change together.
constexpr std::size_t kLinesPerQuestion = 7;

}  // namespace

std::string savedLines(const std::vector<std::string>& utf8Lines, const Saving& how) {
    std::vector<Line> lines;
    for (const std::string& line : utf8Lines) lines.push_back({line});
    return fileOf(lines, how);
}

std::vector<std::string> splitAtCrlf(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        // The rest after the last CR LF is taken whole and ends the loop. "a", CR LF, CR LF, "b"
        // gives "a", "" and "b", while a CR LF at the very end adds no empty line.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    return lines;
}

// The right answers go round: questions 1, 2, 3 and 4 have 2, 3, 4 and 1.
BankQuestion numberedQuestion(int n) {
    const std::string k = std::to_string(n);
    return {"Сорау " + k + ": Казан кайсы елга буенда?",
            "(" + k + " нче сорау)",
            {"Идел " + k, "Чулман " + k, "Агыйдел " + k, "Нократ " + k},
            std::to_string(n % 4 + 1)};
}

BankBuilder::BankBuilder(std::string title) : title_(std::move(title)) {}

BankBuilder BankBuilder::read(std::string_view codepageBank) {
    std::vector<std::string> lines = splitAtCrlf(codepageBank);
    for (std::string& line : lines) line = cp::toUtf8(line);
    if (lines.size() < kHeaderLines) throw std::invalid_argument("a bank without its header");
    BankBuilder bank(lines[0]);
    // Both header lines are now set as text, so adding or dropping questions later leaves them as
    // they were read.
    bank.total(lines[1]).toAsk(lines[2]);
    std::size_t at = kHeaderLines;
    for (; at + kLinesPerQuestion <= lines.size(); at += kLinesPerQuestion) {
        const auto line = [&](std::size_t k) { return lines[at + k]; };
        bank.question({line(0), line(1), {line(2), line(3), line(4), line(5)}, line(6)});
    }
    for (; at < lines.size(); ++at) bank.line(lines[at]);
    return bank;
}

BankBuilder& BankBuilder::question(BankQuestion question) {
    questions_.push_back(std::move(question));
    return *this;
}

// Appends to the questions already there, and n starts from 1 again at each call. A count of zero
// or less adds nothing.
BankBuilder& BankBuilder::questions(int count, const std::function<BankQuestion(int n)>& nth) {
    for (int n = 1; n <= count; ++n) question(nth(n));
    return *this;
}

BankBuilder& BankBuilder::firstQuestions(int count) {
    // Keeps the resize below from growing the list with empty questions.
    if (count < 0 || count > questionCount()) throw std::invalid_argument("the bank has no such questions to keep");
    questions_.resize(static_cast<std::size_t>(count));
    return *this;
}

BankBuilder& BankBuilder::total(std::string line) {
    total_ = std::move(line);
    return *this;
}

BankBuilder& BankBuilder::toAsk(std::string line) {
    toAsk_ = std::move(line);
    return *this;
}

// Extra lines are kept apart from the questions, so they come last in the file even if question()
// is called afterwards.
BankBuilder& BankBuilder::line(std::string utf8) {
    extra_.push_back({std::move(utf8), false});
    return *this;
}

BankBuilder& BankBuilder::rawLine(std::string bytes) {
    extra_.push_back({std::move(bytes), true});
    return *this;
}

// The mark and the line ends are still made in the chosen encoding.
BankBuilder& BankBuilder::asBytes() {
    asBytes_ = true;
    return *this;
}

// Replaces all the settings at once. The line end is held as a view, so its text must live until
// bytes() is called.
BankBuilder& BankBuilder::saved(const Saving& how) {
    saving_ = how;
    return *this;
}

std::vector<std::string> BankBuilder::lines() const {
    const std::string total = total_.value_or(std::to_string(questions_.size()));
    // An unset number to ask follows the total, even one set by hand: total("5") alone puts "5" on
    // both lines.
    std::vector<std::string> lines = {title_, total, toAsk_.value_or(total)};
    for (const BankQuestion& q : questions_) {
        lines.insert(lines.end(), {q.text, q.second, q.answers[0], q.answers[1], q.answers[2], q.answers[3], q.right});
    }
    for (const ExtraLine& extra : extra_) lines.push_back(extra.text);
    return lines;
}

std::string BankBuilder::bytes() const {
    const std::vector<std::string> all = lines();
    std::vector<Line> marked;
    const std::size_t firstExtra = all.size() - extra_.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        marked.push_back({all[i], asBytes_ || (i >= firstExtra && extra_[i - firstExtra].raw)});
    }
    return fileOf(marked, saving_);
}

// The total is left unset and comes out as 3 from the questions, while the number to ask is set to
// 2.
std::string smallBank() {
    BankBuilder bank("Белемчек сынау");
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        bank.question({"Сорау " + k, "(" + k + ")", {"Әйе", "Юк", "Бәлки", "Белмим"}, "1"});
    }
    return bank.toAsk(2).bytes();
}

}  // namespace testing_support
