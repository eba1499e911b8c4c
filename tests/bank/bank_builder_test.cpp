// The banks the tests make are the banks they mean to make. The shipped sample bank read into the
// builder and saved again is the same file; a bank the builder saves as UTF-8 or UTF-16, in any of the
// ways an editor saves it, is read by the program's reader as the same lines in the code page. Every
// test of a bank saved in another encoding stands on this.
#include "tests/support/bank_builder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bank/layout.h"
#include "bank/reader.h"
#include "platform/files.h"
#include "platform/text/textencoding.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::codepage::TextEncoding;
using testing_support::BankBuilder;
using testing_support::FileEncoding;
using testing_support::Mark;
using testing_support::Saving;

// Every code the page shows as a character of its own in a UTF-8 or UTF-16 bank, on one line: all but
// code 0, which shows nothing, the line ends 10 and 13, and the no-break space FFh, which such a bank
// reads as a blank.
std::string everyShownCode() {
    std::string codes;
    for (int code = 1; code < 0xFF; ++code) {
        if (code != '\n' && code != '\r') codes += static_cast<char>(code);
    }
    return codes;
}

TEST(BankBuilderTest, TheShippedBankReadAndSavedAgainIsTheSameFile) {
    const std::string shipped = testing_support::sourceTreeFile("data/test4.TXT");
    const BankBuilder bank = BankBuilder::read(shipped);
    EXPECT_EQ(bank.questionCount(), 14);
    ASSERT_FALSE(bank.lines().empty());
    EXPECT_EQ(bank.lines().front(), "Информатика: компьютер белән танышу") << "the lines are read into UTF-8";
    EXPECT_EQ(bank.bytes(), shipped);
}

TEST(BankBuilderTest, ABankSavedInEveryEncodingIsReadAsTheSameCodePageLines) {
    const std::string shipped = testing_support::sourceTreeFile("data/test4.TXT");
    const std::string withEveryCode = shipped + everyShownCode() + "\r\n";
    // A bank in UTF-16 without the mark is taken for one only when its beginning holds nothing but text
    // a bank holds: the display's symbols are left out of those.
    struct Case {
        const char* what;
        Saving how;
        TextEncoding read;
        const std::string& codepage;
    };
    const Case cases[] = {
        {"the code page", Saving{}, TextEncoding::Codepage, withEveryCode},
        {"UTF-8", testing_support::kAsUtf8, TextEncoding::Utf8, withEveryCode},
        {"UTF-8 with the mark, LF, no line end after the last", testing_support::kAsUtf8WithMark.withLineEnd("\n", false),
         TextEncoding::Utf8WithBom, withEveryCode},
        {"UTF-16 LE", testing_support::kAsUtf16Le, TextEncoding::Utf16Le, withEveryCode},
        {"UTF-16 BE", testing_support::kAsUtf16Be, TextEncoding::Utf16Be, withEveryCode},
        {"UTF-16 LE without the mark, LF", {.encoding = FileEncoding::Utf16Le, .mark = Mark::Without, .lineEnd = "\n"},
         TextEncoding::Utf16Le, shipped},
        {"UTF-16 BE without the mark, CR, no line end after the last",
         {.encoding = FileEncoding::Utf16Be, .mark = Mark::Without, .lineEnd = "\r", .lastLineEnd = false}, TextEncoding::Utf16Be,
         shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> expected = testing_support::splitAtCrlf(c.codepage);
        ASSERT_GE(expected.size(), 3u + 14 * bank::kRecordLines);
        testing_support::TempDir folder;
        folder.write(bank::kFileName, BankBuilder::read(c.codepage).saved(c.how).bytes());
        platform::FileChannel channel(folder.path());
        bank::Reader reader(channel, bank::kFileName);
        EXPECT_EQ(reader.encoding(), c.read);
        std::vector<std::string> lines;
        std::size_t replaced = 0;
        while (!reader.atEnd()) {
            lines.push_back(reader.line());
            replaced += reader.replacements().size();
        }
        reader.close();
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(replaced, 0u) << "every character has its own code";
    }
}

}  // namespace
