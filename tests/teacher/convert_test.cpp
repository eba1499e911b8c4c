// belemchek-teacher convert: banks and logs to UTF-8 and back byte for byte, UTF-8 into the code page
// with every replaced character named, and every input or output it must refuse refused with status 2,
// nothing written and the input untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/text/textencoding.h"
#include "tests/support/bank_builder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"
#include "tests/teacher/sim_log.h"
#include "teacher/convert_command.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::BankBuilder;
using testing_support::kAsUtf16Le;
using testing_support::kAsUtf8;
using testing_support::savedLines;
using testing_support::sourceTreeFile;
using platform::codepage::TextEncoding;

// Runs the convert command as a separate process on files in a temporary folder, then checks its
// exit status, its two output streams and the bytes left on disk. The fixture's folder is also the
// working directory of each run, so the commands name files by bare relative names. Status 0
// stands for a conversion without loss, 1 for one that had to replace characters, and 2 for a
// refusal or a failed write. Expected UTF-8 is built with codepageFileToUtf8, which one test pins
// against literal text without starting a process. Tests that write files mostly end by checking
// that no temporary file remains.
class ConvertCommand : public ::testing::Test {
protected:
    // The full path, for calls to std::filesystem made by the test itself, which does not run
    // inside the folder as the tool does.
    [[nodiscard]] fs::path path(const std::string& name) const { return folder / name; }

    // No temporary file left behind by a write.
    void expectNoPartFiles() const {
        // Looks at the top level of the folder only, and matches ".part" anywhere in a name, so a
        // temporary name with something after the ending is caught too.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
        }
    }

    testing_support::TempDir folder;
};

// Every code of the page from 80h up, FFh (the no-break space) included, with tabs and every line end.
std::string everyLetterBank() {
    std::string codes;
    // The counter is an int because a one-byte counter could never exceed FFh, and the loop would
    // not end.
    for (int code = 0x80; code <= 0xFF; ++code) {
        codes += static_cast<char>(code);
        // A line end follows every 16th code, LF and CR in turn: 8Fh is 143, and 143 % 32 is 15,
        // so LF; 9Fh is 159, and 159 % 32 is 31, so CR. Lone CRs and lone LFs must both survive
        // the round trip.
        if (code % 16 == 15) codes += code % 32 == 15 ? "\n" : "\r";
    }
    return BankBuilder("Барлык хәрефләр").total(1).rawLine(codes + "\tтабуляция").bytes();
}

TEST_F(ConvertCommand, CodePageToUtf8AndBackIsTheSameFile) {
    const std::pair<const char*, std::string> cases[] = {
        {"the sample bank", sourceTreeFile("data/test4.TXT")},
        {"every letter of the code page", everyLetterBank()},
        {"a results log the program wrote", standardLog()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        folder.write("in.txt", bytes);
        const ProcessRun there = runTeacher({"convert", "in.txt", "utf8.txt"}, folder.path());
        EXPECT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.err, "");
        EXPECT_NE(there.out.find("in.txt (the program's DOS code page) → utf8.txt (UTF-8 with a byte-order mark): "),
                  std::string::npos)
            << there.out;
        const std::string utf8 = folder.read("utf8.txt");
        EXPECT_EQ(platform::codepage::detectTextEncoding(utf8), TextEncoding::Utf8WithBom);
        // The whole file is compared, so the output must be one byte-order mark followed by
        // exactly what codepageFileToUtf8 gives for the same bytes.
        EXPECT_EQ(utf8, std::string(platform::codepage::kUtf8Bom) + codepageFileToUtf8(bytes));

        const ProcessRun back = runTeacher({"convert", "utf8.txt", "back.txt"}, folder.path());
        EXPECT_EQ(back.status, 0) << back.out << back.err;
        EXPECT_NE(back.out.find("utf8.txt (UTF-8) → back.txt (the program's DOS code page): "), std::string::npos) << back.out;
        // Equality byte for byte also shows that the mark added on the way there is dropped on the
        // way back and that no line end was changed.
        EXPECT_EQ(folder.read("back.txt"), bytes);
        EXPECT_EQ(folder.read("in.txt"), bytes) << "the input is never written";
    }
    expectNoPartFiles();
}

// Calls the conversion directly and compares it with literal text. The other tests take their
// expected UTF-8 from this same function, so without this check an error in it would go unseen
// there.
TEST_F(ConvertCommand, Utf8TextShowsTheLettersAnEditorShows) {
    EXPECT_EQ(codepageFileToUtf8(platform::codepage::fromUtf8("Әлифба: ә ө ү җ ң һ\r\n")), "Әлифба: ә ө ү җ ң һ\r\n");
    // Line ends, tabs and other control codes stay as they are, not as the screen's symbols for them.
    EXPECT_EQ(codepageFileToUtf8("a\tb\r\nc\rd\n\x1A"), "a\tb\r\nc\rd\n\x1A");
}

TEST_F(ConvertCommand, AConvertedLogGivesTheSameResults) {
    folder.write("rezf.txt", standardLog());
    ASSERT_EQ(runTeacher({"convert", "rezf.txt", "rezf-utf8.txt"}, folder.path()).status, 0);
    const ProcessRun original = runTeacher({"results", "rezf.txt"}, folder.path());
    const ProcessRun converted = runTeacher({"results", "rezf-utf8.txt"}, folder.path());
    EXPECT_EQ(converted.status, 0) << converted.err;
    // Compares from the first line end on, leaving the first line of each report out. If a report
    // had no line end, find would give npos and substr would throw, so two empty reports cannot
    // pass as equal.
    EXPECT_EQ(converted.out.substr(converted.out.find('\n')), original.out.substr(original.out.find('\n')));
}

// A log converted, put back as rezf.txt and appended to by the program holds records in both
// encodings: each is converted from its own, and the file comes out as the original's conversion.
TEST_F(ConvertCommand, ALogPutBackAfterConvertingIsConvertedRecordByRecord) {
    const std::string& log = standardLog();
    std::size_t half = 0;
    // Each search starts one character after the start of the last match. A rule of exactly 60
    // dashes then has only 59 left and cannot match twice, so seven passes reach the seventh rule.
    // The log must hold at least seven: a failed search gives npos, and npos + 1 wraps to 0 and
    // starts over. The decrement below undoes the last + 1, so the second half begins with the
    // rule's first dash.
    for (int rule = 0; rule < 7; ++rule) half = log.find(std::string(60, '-'), half) + 1;
    --half;  // the rule of record 7
    // The one result expected of all three mixtures: the conversion of the log as it was before
    // any part of it changed encoding.
    const std::string wholeUtf8 = std::string(platform::codepage::kUtf8Bom) + codepageFileToUtf8(log);
    const std::pair<const char*, std::string> cases[] = {
        {"converted with its mark, then appended to", std::string(platform::codepage::kUtf8Bom) + codepageFileToUtf8(log.substr(0, half)) + log.substr(half)},
        {"the mark taken out", codepageFileToUtf8(log.substr(0, half)) + log.substr(half)},
        {"appended to first, converted later", log.substr(0, half) + codepageFileToUtf8(log.substr(half))},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        folder.write("rezf.txt", bytes);
        const ProcessRun run = runTeacher({"convert", "rezf.txt", "rezf-utf8.txt"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "rezf.txt (a results log with records in different encodings, each converted from its own) → "
                           "rezf-utf8.txt (UTF-8 with a byte-order mark): 72 lines written.\n");
        // Exactly one mark, at the start, whether the input had one, as in the first case, or
        // none, as in the other two.
        EXPECT_EQ(folder.read("rezf-utf8.txt"), wholeUtf8);
        ASSERT_EQ(runTeacher({"convert", "rezf-utf8.txt", "back.txt"}, folder.path()).status, 0);
        EXPECT_EQ(folder.read("back.txt"), log) << "and back, the program's own log";
        EXPECT_EQ(folder.read("rezf.txt"), bytes) << "the input is never written";
    }
    expectNoPartFiles();
}

TEST_F(ConvertCommand, Utf8IntoTheCodePageNamesEveryReplacedCharacter) {
    // The Latin schwa and the no-break space are written as escapes because they look like the
    // Tatar “ә” and a plain space. The lines cover a missing capital, quotation marks, letters
    // with no counterpart, a look-alike letter and a sign; only the no-break space converts
    // without being named.
    const std::vector<std::string> lines = {"ӨЛФӘТ: «Казан»", "1", "1", "Қазақ", "", "\u0259ni", "a\u00A0b", "€", "d", "1"};
    // Saved with LF alone, and the expected output has LF too, so the conversion must keep the
    // line ends it finds.
    folder.write("bank.txt", savedLines(lines, kAsUtf8.withLineEnd("\n")));
    const ProcessRun run = runTeacher({"convert", "bank.txt", "old.txt"}, folder.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "bank.txt, line 1, column 1: the program's letters have no capital “Ө”; it shows the small “ө”.\n"
              "bank.txt, line 1, column 8: “«” is read as the plain “\"”.\n"
              "bank.txt, line 1, column 14: “»” is read as the plain “\"”.\n"
              "bank.txt, line 4, column 1: the program's letters have no “Қ”; it shows “?” instead.\n"
              "bank.txt, line 4, column 5: the program's letters have no “қ”; it shows “?” instead.\n"
              "bank.txt, line 6, column 1: the Latin “ə” is read as the Tatar “ә”.\n"
              "bank.txt, line 8, column 1: the program's letters have no “€”; it shows “?” instead.\n"
              "bank.txt (UTF-8) → old.txt (the program's DOS code page): 10 lines written.\n"
              "7 characters have no code in the program's code page and are written as the program reads them "
              "(named above).\n");
    // The no-break space is the page's own FFh.
    EXPECT_EQ(folder.read("old.txt"),
              platform::codepage::fromUtf8("өЛФӘТ: \"Казан\"\n1\n1\n?аза?\n\nәni\na\u00A0b\n?\nd\n1\n"));
}

TEST_F(ConvertCommand, Utf16IntoTheCodePageAsUtf8Is) {
    const std::vector<std::string> lines = {"ӨЛФӘТ: «Казан»", "1", "1", "Қазақ", "", "\u0259ni", "a\tb", "c", "d", "1"};
    folder.write("utf8.txt", savedLines(lines, kAsUtf8));
    folder.write("utf16.txt", savedLines(lines, kAsUtf16Le));
    const ProcessRun fromUtf8 = runTeacher({"convert", "utf8.txt", "from-utf8.txt"}, folder.path());
    const ProcessRun fromUtf16 = runTeacher({"convert", "utf16.txt", "from-utf16.txt"}, folder.path());
    EXPECT_EQ(fromUtf16.status, fromUtf8.status) << fromUtf16.err;
    EXPECT_EQ(folder.read("from-utf16.txt"), folder.read("from-utf8.txt"));
    // The two outputs being equal would also hold if both runs went wrong in the same way, so the
    // text itself is checked as well.
    EXPECT_EQ(folder.read("from-utf16.txt"), platform::codepage::fromUtf8("өЛФӘТ: \"Казан\"\r\n1\r\n1\r\n?аза?\r\n\r\nәni\r\na\tb\r\nc\r\nd\r\n1\r\n"))
        << "convert keeps a tab a tab";
    EXPECT_NE(fromUtf16.out.find(": 10 lines written."), std::string::npos) << fromUtf16.out;
}

TEST_F(ConvertCommand, AFileOfAsciiOnlyIsMarkedAsUtf8) {
    folder.write("plain.txt", "Test\r\n1\r\n1\r\n");
    const ProcessRun run = runTeacher({"convert", "plain.txt", "marked.txt"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("plain.txt holds only Latin letters, digits and signs, the same in both encodings; "
                                    "the copy is marked as UTF-8.\n"))
        << run.out;
    // The input bytes follow the mark unchanged. The escape \xBF ends at the "T" because that is
    // no hexadecimal digit; a text beginning with a digit or a letter from A to F would be read as
    // part of the escape.
    EXPECT_EQ(folder.read("marked.txt"), "\xEF\xBB\xBFTest\r\n1\r\n1\r\n");
}

TEST_F(ConvertCommand, ReplacesAnExistingOutputOnlyWhenTheNewOneIsWhole) {
    // The failing run below depends on a file-size limit, so where none can be set the test is
    // skipped before it writes anything.
    if (const std::string why = testing_support::whyNoFileSizeLimit(); !why.empty()) GTEST_SKIP() << why;
    folder.write("in.txt", sourceTreeFile("data/test4.TXT"));
    folder.write("out.txt", "the old bank\r\n");
    // The environment is given in full here to choose English, the language of the message checked
    // below.
    const ProcessRun failed = runProcess({BELEMCHEK_TEACHER, "convert", "in.txt", "out.txt"},
                                         {"LANGUAGE=en", "LANG=en_US.UTF-8"}, folder.path(), 1);
    EXPECT_EQ(failed.status, 2);
    EXPECT_TRUE(failed.err.starts_with("“out.txt” could not be written: ")) << failed.err;
    EXPECT_EQ(folder.read("out.txt"), "the old bank\r\n");
    expectNoPartFiles();

    // The same command without the limit succeeds, which shows that the first failure came from
    // the write and not from the output already existing.
    const ProcessRun run = runTeacher({"convert", "in.txt", "out.txt"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(folder.read("out.txt").starts_with("\xEF\xBB\xBF"));
}

// One command line that must be refused. The message is compared as a prefix, so a row may give
// the whole text up to its line end or just enough to tell which refusal it was.
struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // the start of standard error
};

TEST_F(ConvertCommand, RefusesWhatItCannotUseWithAMessageAndStatus2) {
    const std::string bank = sourceTreeFile("data/test4.TXT");
    folder.write("test4.TXT", bank);
    // A second name for the same file, which comparing paths would not reveal; the tool has to
    // compare the files themselves.
    fs::create_hard_link(path("test4.TXT"), path("hard.txt"));
    // Serves as the folder in two rows, and must exist for "./sub/../test4.TXT" to lead back to
    // the input.
    fs::create_directory(path("sub"));
    folder.write("font9.tmf", sourceTreeFile("data/font9.tmf"));
    folder.write("windows.txt", sourceTreeFile("tests/teacher/banks/russian-windows1251.txt"));
    folder.write("mixed.txt", sourceTreeFile("tests/teacher/banks/russian-utf8.txt") + "\xCA\xE0\xEA\xE0\xFF\r\n");
    // In the row with capitals the input is spelt differently from the file on disk. On a
    // case-sensitive file system the tool must find test4.TXT despite that and still see that the
    // output is the same file.
    const std::vector<Refusal> cases = {
        {"the input itself", {"convert", "test4.TXT", "test4.TXT"}, "“test4.TXT” is the file to convert itself, which is never written to."},
        {"the input by another path", {"convert", "test4.TXT", "./sub/../test4.TXT"}, "“./sub/../test4.TXT” is the file to convert itself"},
        {"a hard link to the input", {"convert", "test4.TXT", "hard.txt"}, "“hard.txt” is the file to convert itself"},
        {"the input named in capitals", {"convert", "TEST4.txt", "test4.TXT"}, "“test4.TXT” is the file to convert itself"},
        {"a folder to write", {"convert", "test4.TXT", "sub"}, "“sub” is a folder. Give the new file's name, for example " + inSub("test4.TXT") + "\n"},
        {"no input", {"convert", "nothere.txt", "out.txt"}, "There is no file “nothere.txt”.\n"},
        {"a folder to read", {"convert", "sub", "out.txt"}, "“sub” is a folder, not a file."},
        {"a binary file", {"convert", "font9.tmf", "out.txt"}, "“font9.tmf” is not a text file (it looks like a document, a picture or a program). Nothing was written.\n"},
        {"Windows-1251", {"convert", "windows.txt", "out.txt"}, "“windows.txt” looks like Windows-1251, not the program's code page: converting it would garble its letters."},
        {"UTF-8 but for a line", {"convert", "mixed.txt", "out.txt"}, "“mixed.txt” is UTF-8 except for some bytes, the first on line 18:"},
        {"one file", {"convert", "test4.TXT"}, "belemchek-teacher convert: give two files, the one to convert and the one to write"},
        {"three files", {"convert", "test4.TXT", "a.txt", "b.txt"}, "belemchek-teacher convert: give two files"},
        {"an unknown option", {"convert", "-f", "test4.TXT", "a.txt"}, "belemchek-teacher convert: unknown option “-f”."},
        {"a folder that is not there", {"convert", "test4.TXT", "nofolder/out.txt"}, "“nofolder/out.txt” could not be written: No such file or directory."},
    };
    for (const Refusal& c : cases) {
        const ProcessRun run = runTeacher(c.args, folder.path());
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_TRUE(run.err.starts_with(c.message)) << c.what << ":\n" << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // The folder is not reset between rows, so an output left by one row also fails the rows
        // after it.
        EXPECT_FALSE(fs::exists(path("out.txt"))) << c.what;
        // The hard link shares its data with the input, so a write through hard.txt would show
        // here as well.
        EXPECT_EQ(folder.read("test4.TXT"), bank) << c.what;
    }
    expectNoPartFiles();
}

// A file to write named by a symbolic link to the input is the input itself.
TEST_F(ConvertCommand, RefusesToWriteTheInputThroughALink) {
    const std::string bank = sourceTreeFile("data/test4.TXT");
    folder.write("test4.TXT", bank);
    std::error_code noLink;
    // The overload with an error code does not throw, so a system that refuses symbolic links
    // leads to a skip and not to a failure.
    fs::create_symlink(path("test4.TXT"), path("link.txt"), noLink);
    if (noLink) GTEST_SKIP() << "this system makes no symbolic links here: " << noLink.message();
    const ProcessRun run = runTeacher({"convert", "test4.TXT", "link.txt"}, folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("“link.txt” is the file to convert itself")) << run.err;
    EXPECT_EQ(folder.read("test4.TXT"), bank);
    // Renaming a new file over the link would leave the input intact but turn the link into a
    // plain file; this check catches that.
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    expectNoPartFiles();
}

}  // namespace
}  // namespace teacher::testing
