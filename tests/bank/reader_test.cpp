// The bank's reader on a file channel of its own, with no machine installed (the reader must need
// none): the lines of a bank in the code page whatever it was saved in, and every failure of the
// channel thrown as its FileError, the same in every encoding, with the reader still able to tell
// where it stopped.
#include "bank/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bank/layout.h"
#include "platform/files.h"
#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "tests/support/bank_builder.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace platform::literals;
using platform::FileAction;
using platform::codepage::TextEncoding;

struct Saving {
    const char* what;
    TextEncoding encoding;       // as the reader tells it
    testing_support::Saving how;
};

const Saving kSavings[] = {
    {"code page", TextEncoding::Codepage, {}},
    {"UTF-8", TextEncoding::Utf8WithBom, testing_support::kAsUtf8WithMark},
    {"UTF-16 LE", TextEncoding::Utf16Le, testing_support::kAsUtf16Le},
    {"UTF-16 BE", TextEncoding::Utf16Be, testing_support::kAsUtf16Be},
};

// The UTF-8 text, its lines ended by CR LF, saved as a teacher's editor saves it.
std::string saved(std::string_view utf8, const Saving& saving) {
    return testing_support::savedLines(testing_support::splitAtCrlf(utf8), saving.how);
}


class ReaderTest : public ::testing::Test {
protected:
    // The error the reading throws; fails the test when it throws none.
    template <typename Reading>
    static platform::FileFailure failureOf(Reading reading) {
        try {
            reading();
        } catch (const platform::FileError& error) {
            return error.failure();
        }
        ADD_FAILURE() << "no FileError";
        return {};
    }

    testing_support::TempDir folder;
    platform::FileChannel channel{folder.path()};
};

TEST_F(ReaderTest, HandsOverTheLinesInTheCodePageWhateverTheBankWasSavedIn) {
    const std::string utf8 = "Тест: өч сорау\r\n1\r\n1\r\nКазан\r\nшәһәре\r\n\r\n";
    for (const Saving& s : kSavings) {
        SCOPED_TRACE(s.what);
        folder.write(bank::kFileName, saved(utf8, s));
        bank::Reader reader(channel, bank::kFileName);
        EXPECT_EQ(reader.encoding(), s.encoding);
        EXPECT_EQ(reader.line(), "Тест: өч сорау"_cp) << "no byte-order mark in front";
        reader.skip(2);
        EXPECT_EQ(reader.linesRead(), 3);
        EXPECT_EQ(reader.line(), "Казан"_cp);
        EXPECT_EQ(reader.line(), "шәһәре"_cp);
        EXPECT_FALSE(reader.atEnd());
        EXPECT_EQ(reader.line(), "");
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(reader.linesRead(), 6);
        EXPECT_TRUE(channel.isOpen());
        reader.close();
        EXPECT_FALSE(channel.isOpen());
    }
}

TEST_F(ReaderTest, NamesWhatTheLastLineHadReplacedAtItsPlaceInTheFile) {
    for (const Saving& s : kSavings) {
        if (s.encoding == TextEncoding::Codepage) continue;  // a code-page bank is read as it stands
        SCOPED_TRACE(s.what);
        folder.write(bank::kFileName, saved("Тест\r\n«Казан»\r\nКазан\r\n", s));
        bank::Reader reader(channel, bank::kFileName);
        reader.skip(1);
        EXPECT_EQ(reader.line(), "\"Казан\""_cp);
        ASSERT_EQ(reader.replacements().size(), 2u);
        EXPECT_EQ(reader.replacements()[0].line, 2);
        EXPECT_EQ(reader.replacements()[0].column, 1);
        EXPECT_EQ(reader.replacements()[1].column, 7);
        EXPECT_EQ(reader.replacements()[1].original, "»");
        reader.line();
        EXPECT_TRUE(reader.replacements().empty());
    }
}

TEST_F(ReaderTest, AMissingBankIsTheChannelsFileNotFound) {
    const platform::FileFailure failure = failureOf([&] { bank::Reader reader(channel, bank::kFileName); });
    EXPECT_EQ(failure.action, FileAction::Find);
    EXPECT_EQ(failure.fileName, bank::kFileName);
}

TEST_F(ReaderTest, ReadingPastTheEndFailsAlikeInEveryEncoding) {
    for (const Saving& s : kSavings) {
        SCOPED_TRACE(s.what);
        folder.write(bank::kFileName, saved("Тест\r\n1\r\n", s));
        bank::Reader reader(channel, bank::kFileName);
        reader.skip(2);
        const platform::FileFailure failure = failureOf([&] { reader.line(); });
        EXPECT_EQ(failure.action, FileAction::ReadPastEnd);
        EXPECT_EQ(failure.fileName, bank::kFileName);
        EXPECT_EQ(reader.linesRead(), 2);
        EXPECT_TRUE(reader.atEnd());
        reader.close();
    }
}

TEST_F(ReaderTest, ALineTooLongToBeTextFailsAtItsNumberInEveryEncoding) {
    const std::string tooLong(platform::FileChannel::kMaxLineLength + 1, 'x');
    for (const Saving& s : kSavings) {
        SCOPED_TRACE(s.what);
        folder.write(bank::kFileName, saved("Тест\r\n" + tooLong + "\r\n1\r\n", s));
        bank::Reader reader(channel, bank::kFileName);
        reader.skip(1);
        const platform::FileFailure failure = failureOf([&] { reader.line(); });
        EXPECT_EQ(failure.action, FileAction::ReadLongLine);
        EXPECT_EQ(failure.line, 2);
        EXPECT_EQ(reader.linesRead(), 1);
        EXPECT_FALSE(reader.atEnd());
        reader.close();
    }
}

}  // namespace
