// Question banks for tests, written in UTF-8 in the test and saved as a teacher's editor saves them:
// in the code page, as UTF-8 or as UTF-16 (either byte order), with or without the byte-order mark,
// with any line end and with or without one after the last line. A bank is its title, the total and
// the number to ask, then seven lines for each question; a bank with a fault gets extra lines, raw
// bytes among them, or is edited as lines before it is saved.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum class FileEncoding { Codepage, Utf8, Utf16Le, Utf16Be };

// Whether the file begins with the byte-order mark. As editors save: UTF-16 with it (Notepad's
// "Unicode"), UTF-8 and the code page without; or as told.
enum class Mark { AsEditorsSave, With, Without };

// How a text file is saved. In the code page every character must have its code there, or be an
// upper-case Tatar letter the page keeps as the lower-case one (as the keyboard types it): anything
// the page would replace otherwise makes another file than the test asked for, and throws.
struct Saving {
    FileEncoding encoding = FileEncoding::Codepage;
    Mark mark = Mark::AsEditorsSave;
    std::string_view lineEnd = "\r\n";
    bool lastLineEnd = true;

    // The same with another line end, after the last line too unless told otherwise.
    [[nodiscard]] constexpr Saving withLineEnd(std::string_view end, bool afterTheLast = true) const {
        Saving saving = *this;
        saving.lineEnd = end;
        saving.lastLineEnd = afterTheLast;
        return saving;
    }
};

// The ways a teacher's editor saves a bank other than the code page (Saving{}), with CR LF.
inline constexpr Saving kAsUtf8{.encoding = FileEncoding::Utf8};
inline constexpr Saving kAsUtf8WithMark{.encoding = FileEncoding::Utf8, .mark = Mark::With};
inline constexpr Saving kAsUtf16Le{.encoding = FileEncoding::Utf16Le};  // Notepad's "Unicode"
inline constexpr Saving kAsUtf16Be{.encoding = FileEncoding::Utf16Be};

// Lines written in UTF-8 saved as one file: a bank's, or a results log's in the code page. In UTF-8
// a line's bytes stay as they are, so a line may hold bytes that are no UTF-8.
std::string savedLines(const std::vector<std::string>& utf8Lines, const Saving& how = {});

// The lines of a file whose lines end with CR LF, as they stand (a bank in the code page, a results
// log): the lines savedLines joined with Saving{}, in the code page. Bytes after the last CR LF are a
// line too.
std::vector<std::string> splitAtCrlf(std::string_view bytes);

// One question: its two lines of text, the four answers and the line with the right answer's number
// (as the line stands: "2", "2.5", "Идел").
struct BankQuestion {
    std::string text;
    std::string second;
    std::array<std::string, 4> answers;
    std::string right;
};

// Question n of a bank where every line tells its question apart; the right answer is n % 4 + 1.
BankQuestion numberedQuestion(int n);

class BankBuilder {
public:
    // A bank with this title and no questions yet; the total is the number of questions and all of
    // them are asked unless told otherwise.
    explicit BankBuilder(std::string title = "Белемчек сынау");
    // A bank as the code page holds it, lines ended by CR LF (the sample bank the program ships):
    // its header and each seven lines a question; lines after the last whole question stay as
    // extra lines.
    static BankBuilder read(std::string_view codepageBank);

    BankBuilder& question(BankQuestion question);
    // Questions 1 to count, each as nth makes it.
    BankBuilder& questions(int count, const std::function<BankQuestion(int n)>& nth = numberedQuestion);
    // Only the first count questions are kept.
    BankBuilder& firstQuestions(int count);
    // Line 2 and line 3 as they stand, for a header that is wrong or unusual ("3 сорау", "-2").
    BankBuilder& total(std::string line);
    BankBuilder& total(int n) { return total(std::to_string(n)); }
    BankBuilder& toAsk(std::string line);
    BankBuilder& toAsk(int n) { return toAsk(std::to_string(n)); }
    // A line after the questions, in UTF-8, saved like the others.
    BankBuilder& line(std::string utf8);
    // A line after the questions whose bytes go into the file as they are, whatever the encoding.
    BankBuilder& rawLine(std::string bytes);
    // Every line goes into the file as its bytes stand, as a raw line does: a bank in the code page
    // whose title and questions hold bytes of any value, code 0 among them, which no text gives.
    BankBuilder& asBytes();
    BankBuilder& saved(const Saving& how);

    [[nodiscard]] int questionCount() const { return static_cast<int>(questions_.size()); }
    // Every line in UTF-8, raw lines as their bytes: to edit before savedLines.
    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] std::string bytes() const;

private:
    struct ExtraLine {
        std::string text;
        bool raw = false;
    };

    std::string title_;
    std::optional<std::string> total_;  // nullopt: the number of questions
    std::optional<std::string> toAsk_;  // nullopt: the total
    std::vector<BankQuestion> questions_;
    std::vector<ExtraLine> extra_;
    bool asBytes_ = false;
    Saving saving_;
};

// A small good bank: "Белемчек сынау", three questions ("Сорау 1" to "Сорау 3", answered Әйе, Юк,
// Бәлки, Белмим, the first right), two of them asked.
std::string smallBank();

}  // namespace testing_support
