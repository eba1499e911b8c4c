// belemchek-teacher check on banks saved as UTF-16: the encoding named in the teacher's language,
// with the byte order as Notepad names it, and a file that only looks like UTF-16 told how to save it
// instead of being called a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/bank_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/utf16.h"
#include "tests/teacher/process.h"

namespace teacher::testing {
namespace {

using testing_support::BankBuilder;
using testing_support::kAsUtf8;
using testing_support::savedLines;
using testing_support::utf16;
using testing_support::Utf16Order;

const std::vector<std::string> kLanguages[] = {{"LANG=tt_RU.UTF-8"}, {"LANG=ru_RU.UTF-8"}, {"LANGUAGE=en"}};

TEST(CheckUtf16, NamesTheEncodingAndTheByteOrderInEachLanguage) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> named;  // Tatar, Russian, English
    };
    const std::string bank = BankBuilder("Тест").questions(2).saved(kAsUtf8).bytes();
    const std::string le[] = {"test4.TXT: файл Юникод итеп сакланган (UTF-16 LE; Windows Блокнотында бу кодировка «Юникод» дип атала)",
                              "test4.TXT: файл сохранён в Юникоде (UTF-16 LE; в Блокноте Windows эта кодировка называется «Юникод»)",
                              "test4.TXT: saved as Unicode (UTF-16 LE, the encoding Windows Notepad calls “Unicode”)"};
    const std::string be[] = {"(UTF-16 BE; Windows Блокнотында бу кодировка «Юникод Big Endian» дип атала)",
                              "(UTF-16 BE; в Блокноте Windows эта кодировка называется «Юникод Big Endian»)",
                              "(UTF-16 BE, the encoding Windows Notepad calls “Unicode big endian”)"};
    const Case cases[] = {
        {"LE behind the mark", utf16(bank, Utf16Order::LittleEndian), {le[0], le[1], le[2]}},
        {"BE behind the mark", utf16(bank, Utf16Order::BigEndian), {be[0], be[1], be[2]}},
        {"LE without the mark, plainly UTF-16", utf16(bank, Utf16Order::LittleEndian, false), {le[0], le[1], le[2]}},
        {"BE without the mark, plainly UTF-16", utf16(bank, Utf16Order::BigEndian, false), {be[0], be[1], be[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir folder;
        folder.write("test4.TXT", c.bytes);
        for (std::size_t language = 0; language < std::size(kLanguages); ++language) {
            const ProcessRun run = runTeacher({"check"}, folder.path(), kLanguages[language]);
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            const std::string firstLine = run.out.substr(0, run.out.find('\n'));
            EXPECT_NE(firstLine.find(c.named[language]), std::string::npos) << run.out;
        }
        // The program reads it, and so the report goes on as for any bank it reads.
        const ProcessRun english = runTeacher({"check"}, folder.path());
        EXPECT_NE(english.out.find("the program runs this bank: each test asks 2 of its 2 questions."), std::string::npos)
            << english.out;
    }
}

TEST(CheckUtf16, AFileThatOnlyLooksLikeUtf16IsToldHowToSaveIt) {
    // Without the mark, and with a character in its first lines that no bank holds: the program
    // cannot be sure it is UTF-16, and reads it in its code page.
    std::vector<std::string> lines = BankBuilder("Тест 😀").questions(2).lines();
    const std::string bytes = utf16(savedLines(lines, kAsUtf8), Utf16Order::LittleEndian, false);
    testing_support::TempDir folder;
    folder.write("test4.TXT", bytes);
    const std::string told[] = {
        "test4.TXT: бу файл Юникод (UTF-16) итеп сакланган текстка охшаган, ләкин аның башында моны әйтүче тамга юк",
        "test4.TXT: похоже, файл сохранён в Юникоде (UTF-16), но в его начале нет метки",
        "test4.TXT: this looks like text saved as Unicode (UTF-16), but without the mark at its start"};
    for (std::size_t language = 0; language < std::size(kLanguages); ++language) {
        const ProcessRun run = runTeacher({"check"}, folder.path(), kLanguages[language]);
        EXPECT_TRUE(run.out.starts_with(told[language])) << run.out;
        EXPECT_NE(run.out.find("UTF-8"), std::string::npos) << "how to save it: " << run.out;
    }
    const ProcessRun english = runTeacher({"check"}, folder.path());
    EXPECT_EQ(english.out.find("picture"), std::string::npos) << english.out;
    EXPECT_NE(english.status, 0) << english.out;

    // A picture is still a picture.
    constexpr char kPngStart[] = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x02\x80\0\0\x01\xE0\x08\x03\0\0\0";
    folder.write("test4.TXT", std::string(kPngStart, sizeof kPngStart - 1));
    EXPECT_NE(runTeacher({"check"}, folder.path()).out.find("it looks like a picture or a program"), std::string::npos);
}

}  // namespace
}  // namespace teacher::testing
