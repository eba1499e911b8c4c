// belemchek-teacher as a teacher runs it: the results of a log made by the program, a broken log,
// every kind of input it must refuse (each with its message and status 2, the log untouched), the
// shared log being appended to while it is read, and the help in its three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/filelock.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/lock_holder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/source_tree.h"
#include "tests/teacher/resaved_log.h"
#include "tests/teacher/teacher_fixture.h"
#include "teacher/system_language.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;

using ResultsCommand = TeacherFolder;

// Ties the figures to the 12 results of 3 tests: the Taken column adds up to 6, 4 and 2. The
// classes are in number order, 10 after 7, where sorting as text would put 10 first. The mean has
// two decimals: marks 5, 4 and 3 give 12 / 3 = 4.00, and one 5 with one 2 gives 7 / 2 = 3.50.
const char* const kStandardSummaryEnglish =
    "rezf.txt: 12 results of 3 tests.\n"
    "\n"
    "Test: Арифметика, \"кабатлау\"\n"
    "  Class  Taken  5  4  3  2  Mean mark\n"
    "      5      3  1  1  1  0       4.00\n"
    "      7      2  1  0  0  1       3.50\n"
    "     10      1  0  0  0  1       2.00\n"
    "\n"
    "Test: Әдәбият: җырлар һәм өйрәнү\n"
    "  Class  Taken  5  4  3  2  Mean mark\n"
    "      6      2  0  1  0  1       3.00\n"
    "      9      1  1  0  0  0       5.00\n"
    "     11      1  0  0  0  1       2.00\n"
    "\n"
    "Test: География\n"
    "  Class  Taken  5  4  3  2  Mean mark\n"
    "      5      2  1  0  0  1       3.50\n";

// The log is found by its usual name when none is given, and by an explicit argument in the second
// run. The whole English output is compared, so a change in a column's width or in the order of
// the tests fails here.
TEST_F(ResultsCommand, SummarisesALogTheProgramWrote) {
    const ProcessRun run = runTeacher({"results"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kStandardSummaryEnglish);
    expectLogAndFolderClean();

    // The same log under a Tatar locale: the wording changes, and so does the decimal sign, 4,00
    // in place of 4.00. Only the heading and the first class's row are checked, since the figures
    // were compared in full above.
    const ProcessRun tatar = runTeacher({"results", "rezf.txt"}, folder.path(), {"LANG=tt_RU.UTF-8"});
    EXPECT_EQ(tatar.status, 0) << tatar.err;
    EXPECT_TRUE(tatar.out.starts_with("rezf.txt: 3 тест буенча 12 нәтиҗә.\n")) << tatar.out;
    EXPECT_NE(tatar.out.find("  Класс  Барлыгы  5  4  3  2  Уртача билге\n      5        3  1  1  1  0          4,00\n"),
              std::string::npos)
        << tatar.out;
}

TEST_F(ResultsCommand, FindsALogWhoseNameIsInCapitals) {
    // Made anew under that name: a folder that ignores case may keep a renamed file's old spelling.
    fs::remove(path("rezf.txt"));
    folder.write("REZF.TXT", standardLog());
    // No log is named, so the tool must match its default name without regard to case. The summary
    // then shows the name as the folder spells it, not the default spelling.
    const ProcessRun run = runTeacher({"results"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("REZF.TXT: 12 results of 3 tests.")) << run.out;
}

// An empty log is a valid state, not an error: the status is 0, and the table asked for is still
// written, with its header alone.
TEST_F(ResultsCommand, AnEmptyLogHasNoResultsYet) {
    folder.write("rezf.txt", "");
    const ProcessRun run = runTeacher({"results", "-o", "out.csv"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("rezf.txt: no results yet.\n")) << run.out;
    // The exact bytes matter here: a UTF-8 byte-order mark first, CRLF at the end of the line, and
    // quotes around the one heading that holds a comma itself.
    EXPECT_EQ(folder.read("out.csv"), "\xEF\xBB\xBF" "Test,Pupil,Class,Mark,Errors,\"Right, %\",Line\r\n");
}

TEST_F(ResultsCommand, NamesTheBrokenLinesWritesTheRestAndSaysSoInItsStatus) {
    std::string log = standardLog();
    const std::string rule(60, '-');
    // Record 2 loses its mark line (line 10); the log ends three lines into record 12.
    std::vector<std::string> lines;
    // Cuts the log into lines without their CRLF. The loop needs the log to end in CRLF: without
    // one, find would return npos, and npos + 2 wraps round to 1, so the loop would start again
    // near the beginning.
    for (std::size_t start = 0; start < log.size();) {
        const auto end = log.find("\r\n", start);
        lines.push_back(log.substr(start, end - start));
        start = end + 2;
    }
    lines.erase(lines.begin() + 9);
    lines.resize(68);
    log.clear();
    for (const auto& line : lines) log += line + "\r\n";
    folder.write("rezf.txt", log);

    const ProcessRun run = runTeacher({"results", "-o", "table.csv"}, folder.path());
    // Status 1 stands for a log that was read with something left out, as against 0 for a whole
    // reading and 2 for a refusal. The table and the summary are still produced, from the 10
    // records that remain of 12.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err,
              "rezf.txt, line 10: the line with the mark should read like “Сезнең билгегез: 4”, but it reads "
              "“Сез  1 тапкыр ялгыштыгыз.”. The record in lines 7–11 is left out of the table.\n"
              "rezf.txt, lines 66–68: a record cut short, 3 of its 6 lines. It is left out of the table.\n"
              "The lines named are left out; every other result is in the table. To count them too, correct "
              "those lines in a copy of the log with a text editor and run the command on the copy.\n\n");
    EXPECT_TRUE(run.out.starts_with("rezf.txt: 10 results of 3 tests.\n")) << run.out;
    const std::string csv = folder.read("table.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 11) << "the header and the ten whole records";
    // The tool reports the broken lines but does not mend them: the log must be byte for byte what
    // the test wrote.
    EXPECT_EQ(folder.read("rezf.txt"), log);
}

TEST_F(ResultsCommand, ManyProblemsAreCountedPastTheFirstFifty) {
    std::string log;
    for (int i = 0; i < 60; ++i) log += "stray line\r\n\r\n";
    log += standardLog();
    folder.write("rezf.txt", log);
    const ProcessRun run = runTeacher({"results"}, folder.path());
    EXPECT_EQ(run.status, 1);
    // 120 stretches, one a line: the 50th shown is line 50.
    EXPECT_NE(run.err.find("rezf.txt, line 49: this line is not part of any record (it reads “stray line”); it is skipped.\n"
                           "rezf.txt, line 50: an empty line outside the records; it is skipped.\n"
                           "…and 70 more places (not shown here).\n"),
              std::string::npos)
        << run.err;
    // The stray lines come before the first record, and all 12 results after them must still be
    // found.
    EXPECT_TRUE(run.out.starts_with("rezf.txt: 12 results of 3 tests.")) << run.out;
}

// One command line the tool must turn down. The message is compared as a prefix of standard error,
// so a case may give only the opening of a longer text; what serves only to label a failure.
struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // the start of standard error
    const char* unwritten = nullptr;  // a table that must not appear
};

// The cases share one folder, which is prepared first with a file of each unsuitable kind. They
// cover both sides of the command, the log it reads and the table it writes, and then mistakes in
// the arguments themselves.
TEST_F(ResultsCommand, RefusesWhatItCannotUseWithAMessageAndStatus2) {
    fs::create_directory(path("sub"));
    folder.write("font9.tmf", testing_support::sourceTreeFile("data/font9.tmf"));
    folder.write("test4.TXT", testing_support::sourceTreeFile("data/test4.TXT"));
    folder.write("big.txt", "");
    fs::resize_file(path("big.txt"), 100u << 20);  // sparse: no 100 MB written
    // The name is known only at run time, so the message expected for this case is put together
    // from it below.
    const std::string notAFile = testing_support::nameOfSomethingNotAFile(folder.path());
    // A log whose name ends in .csv passes the check of the table's ending, so when it is also
    // given as the output, only the comparison of the two files can refuse it.
    folder.write("log.csv", standardLog());
    // The workbook comes from the tool itself, so the case below proves that its own output is not
    // taken for a log. The assertion stops the test here if it was not made; otherwise that case
    // would meet a missing file instead.
    ASSERT_EQ(runTeacher({"results", "-o", "own.xlsx"}, folder.path()).status, 0);

    const std::vector<Refusal> cases = {
        {"a missing log", {"results", "nothere.txt"},
         "There is no results log “nothere.txt”. Give its path (belemchek-teacher results FOLDER/rezf.txt) or run "
         "the command in the program's folder.\n"},
        {"a folder", {"results", "sub"}, "“sub” is a folder, not a results log. Give the file in it, for example " + inSub("rezf.txt") + "\n"},
        {"a binary file", {"results", "font9.tmf"}, "“font9.tmf” is not a text file: it looks like a picture"},
        {"a workbook given as the log", {"results", "own.xlsx"}, "“own.xlsx” is not a text file"},
        {"a question bank", {"results", "test4.TXT"}, "“test4.TXT” holds no result records: it is not a Belemchek results log."},
        {"a 100 MB file", {"results", "big.txt"},
         "“big.txt” is 100 MB. A results log is never that large: the limit is 32 MB, some two hundred thousand results."},
        {"a named pipe or a device", {"results", notAFile}, "“" + notAFile + "” is not an ordinary file (a device or a pipe)."},
        {"a table of another kind", {"results", "-o", "out.txt"},
         "“out.txt”: the table's file name must end in .xlsx (a workbook), .csv (a CSV table) or .png (a picture "
         "of the chart).\n", "out.txt"},
        {"a table that is a folder", {"results", "-o", "sub"}, "“sub” is a folder. Give a file name after -o, for example -o " + inSub("results.xlsx") + "\n"},
        {"a table that is the log", {"results", "log.csv", "--output=log.csv"},
         "“log.csv” is the results log itself, which is never written to."},
        {"a table in a folder that is not there", {"results", "-o", "nofolder/out.csv"},
         "The table “nofolder/out.csv” could not be written: No such file or directory. Check that the folder exists"},
        {"an unknown option", {"results", "--frobnicate"},
         "belemchek-teacher results: unknown option “--frobnicate”. For help: belemchek-teacher results --help\n"},
        {"two logs", {"results", "a.txt", "b.txt"}, "belemchek-teacher results: one log only, but “b.txt” follows “a.txt”.\n"},
        {"-o without a name", {"results", "-o"}, "belemchek-teacher results: “-o” needs a file name after it"},
        {"an unknown command", {"sumary"}, "“sumary” is not a command of belemchek-teacher. The commands are: check, convert, results, serve."},
        {"no command", {}, "belemchek-teacher — the teacher's tool"},
    };
    for (const Refusal& c : cases) {
        const ProcessRun run = runTeacher(c.args, folder.path());
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_TRUE(run.err.starts_with(c.message)) << c.what << ":\n" << run.err;
        // Only the case with the wrong ending sets this name: the refusal must come before any
        // file is created under it.
        if (c.unwritten != nullptr) {
            EXPECT_FALSE(fs::exists(path(c.unwritten))) << c.what;
        }
        expectLogAndFolderClean();
    }
    // This file was named both as the log and as the table, so its contents are compared once more
    // after all the cases have run.
    EXPECT_EQ(folder.read("log.csv"), standardLog());
}

// A table named by a symbolic link to the log is the log itself.
TEST_F(ResultsCommand, RefusesATableThatIsTheLogThroughALink) {
    // With an error code the call reports a failure instead of throwing, so a system that does not
    // allow links skips the test and does not fail it.
    std::error_code noLink;
    // The link's name ends in .csv, a valid ending for a table. Comparing the names alone would
    // see two different files; the tool has to look at what the link leads to.
    fs::create_symlink(path("rezf.txt"), path("link.csv"), noLink);
    if (noLink) GTEST_SKIP() << "this system makes no symbolic links here: " << noLink.message();
    const ProcessRun run = runTeacher({"results", "-o", "link.csv"}, folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("“link.csv” is the results log itself, which is never written to.")) << run.err;
    expectLogAndFolderClean();
    // Writing a new file over the link's name would leave the log whole but replace the link, so
    // the link itself is checked as well.
    EXPECT_TRUE(fs::is_symlink(path("link.csv")));
}

// A file-size limit makes the workbook's write fail half-way: the table that was there stays, and
// no part of the new one is left.
TEST_F(ResultsCommand, ATableThatCannotBeWrittenLeavesTheOldOneAsItWas) {
    if (const std::string why = testing_support::whyNoFileSizeLimit(); !why.empty()) GTEST_SKIP() << why;
    folder.write("table.xlsx", "the old table\r\n");
    // Started through runProcess directly because the file-size limit, 4, goes in as its last
    // argument. The environment is therefore spelled out here to get the English message.
    const ProcessRun run = runProcess({BELEMCHEK_TEACHER, "results", "-o", "table.xlsx"}, {"LANGUAGE=en", "LANG=en_US.UTF-8"},
                                      folder.path(), 4);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("The table “table.xlsx” could not be written: "), std::string::npos) << run.err;
    // The old contents must survive in full: a tool that emptied the table before writing the new
    // one would fail here.
    EXPECT_EQ(folder.read("table.xlsx"), "the old table\r\n");
    expectLogAndFolderClean();
}

// The program holds its lock while it appends a record; the tool, started meanwhile, waits for it
// and then reads the log with the new record whole.
TEST_F(ResultsCommand, WaitsForARecordBeingAppendedUnderTheProgramsLock) {
    const std::string& log = standardLog();
    // A record begins with its rule of 60 dashes, so the last rule marks where record 12 starts.
    // The text before it is a whole log of 11 records, and the text from it on is what the writer
    // appends later.
    const std::size_t lastRecord = log.rfind(std::string(60, '-'));
    folder.write("rezf.txt", log.substr(0, lastRecord));
    platform::SharedAppendFile writer;
    // These calls return an error value, so false means success. The lock must be held before the
    // tool is started; otherwise the tool could read the log while it still has 11 records.
    ASSERT_FALSE(writer.open(path("rezf.txt")));
    ASSERT_FALSE(writer.lock());
    // Started without waiting for its end, because the record has to be appended while the tool is
    // already on its way. Running it to completion here would set it waiting for a lock that this
    // same test holds.
    testing_support::ChildProcess tool({BELEMCHEK_TEACHER, "results"},
                                       processOptions({"LANGUAGE=en", "LANG=en_US.UTF-8"}, folder.path()));
    ASSERT_FALSE(writer.append(log.substr(lastRecord)));
    // The record is flushed before the lock is let go, so whoever takes the lock next finds it
    // complete. A count of 12, not 11, shows that the tool read the log after the append.
    ASSERT_FALSE(writer.flushToDisk());
    writer.unlock();
    EXPECT_EQ(tool.wait(testing_support::kPatience_s), 0) << tool.errors();
    EXPECT_TRUE(tool.output().starts_with("rezf.txt: 12 results of 3 tests.")) << tool.output();
    expectLogAndFolderClean();
}

// A teacher converts the log to read it, puts the converted file back as rezf.txt, and the program
// goes on appending its records in the code page: every record is read whole, nothing is said about
// it, and the summary is the one of the log left as the program wrote it.
TEST(ResultsOfAConvertedLog, PutBackAndAppendedToReadsAsTheProgramsOwn) {
    // The third session completes the standard 12 results, and the first is then run again for 6
    // more: 12 + 6 = 18, still of 3 tests. Repeating it also puts records of the same test on both
    // sides of the conversion.
    const std::vector<SimSession> before(standardSessions().begin(), standardSessions().begin() + 2);
    const std::vector<SimSession> after = {standardSessions()[2], standardSessions()[0]};
    // The control: the same sessions in the same order, with no conversion between them. Its
    // summary is what both converted logs must give.
    testing_support::TempDir original;
    runSessions(original.path(), before);
    runSessions(original.path(), after);
    const ProcessRun expected = runTeacher({"results"}, original.path());
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_TRUE(expected.out.starts_with("rezf.txt: 18 results of 3 tests.\n")) << expected.out;

    for (const bool keepMark : {true, false}) {
        SCOPED_TRACE(keepMark ? "with the byte-order mark convert writes" : "the mark taken out by an editor");
        testing_support::TempDir folder;
        runSessions(folder.path(), before);
        const ProcessRun converted = runTeacher({"convert", "rezf.txt", "rezf-utf8.txt"}, folder.path());
        ASSERT_EQ(converted.status, 0) << converted.err;
        std::string utf8 = folder.read("rezf-utf8.txt");
        // The UTF-8 byte-order mark is three bytes long. Without it the tool has no sign at the
        // start of the file that the first part is UTF-8.
        if (!keepMark) utf8.erase(0, 3);
        folder.write("rezf.txt", utf8);
        runSessions(folder.path(), after);
        const std::string log = folder.read("rezf.txt");
        // Makes sure the log is really mixed: the converted text is still there unchanged,
        // followed by new records in the code page. Had the program rewritten the file, the
        // comparison below would prove nothing about mixed logs.
        ASSERT_TRUE(log.starts_with(utf8) && log.size() > utf8.size()) << "the program appended to it";

        const ProcessRun run = runTeacher({"results"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected.out);
    }
}

// A log an editor re-saved as Windows-1251 or KOI8-R: every result is read, with one notice that the
// Tatar letters were lost; also when the program has appended to it since.
TEST(ResultsOfAResavedLog, ReadsEveryRecordAndSaysOnceWhatWasLost) {
    std::string many;
    for (int i = 0; i < 13; ++i) many += standardLog();  // 156 records
    // Finds the start of the ninth record, so that the text before it is exactly eight records.
    // Each search starts one character past the last rule found; only 59 of its dashes remain from
    // there, so the next match is the next record's rule. The final - 1 takes back the last step
    // forward.
    const std::size_t eightMore = [] {
        std::size_t at = 0;
        for (int rule = 0; rule < 9; ++rule) at = standardLog().find(std::string(60, '-'), at) + 1;
        return at - 1;
    }();
    many += standardLog().substr(0, eightMore);  // and 8 more: 164
    struct Case {
        const char* what;
        std::string log;
        std::string notice;
    };
    // In the third case the text cut off is as long as one standard log. As many repeats that log,
    // the cut falls on a record's boundary and leaves 12 logs and 8 records, 152 in all. The 12
    // appended as the program writes them bring the total back to 164, but the notice must count
    // only the 152.
    const Case cases[] = {
        {"a log of 164 results re-saved as Windows-1251", logSavedAs(Encoding::Windows1251, many),
         "rezf.txt: 164 records (the first at line 1) were saved as Windows-1251, which has no letters ә ө ү җ ң һ: "
         "in the titles and the pupils' names “?” stands where they were. The marks and figures are whole. Saving "
         "the file again cannot bring those letters back.\n\n"},
        {"the same in KOI8-R", logSavedAs(Encoding::Koi8r, many),
         "rezf.txt: 164 records (the first at line 1) were saved as KOI8-R, which has no letters"},
        {"re-saved, then appended to by the program", logSavedAs(Encoding::Windows1251, many.substr(0, many.size() - standardLog().size())) + standardLog(),
         "rezf.txt: 152 records (the first at line 1) were saved as Windows-1251"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir folder;
        folder.write("rezf.txt", c.log);
        const ProcessRun run = runTeacher({"results", "-o", "results.csv"}, folder.path());
        // Lost letters do not make a record unreadable, so the status stays 0 although there is a
        // notice on standard error.
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.notice)) << c.what << ":\n" << run.err;
        // The notice itself opens with the file's name, so the search starts at 1 to pass over it.
        // Any further match would be a second notice.
        EXPECT_EQ(run.err.find("rezf.txt", 1), std::string::npos) << c.what << ": one notice\n" << run.err;
        EXPECT_TRUE(run.out.starts_with("rezf.txt: 164 results of ")) << c.what << ":\n" << run.out;
        const std::string csv = folder.read("results.csv");
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 165) << c.what << ": the header and every result";
        // The question mark is kept as it stands in the name, with no guess at the letter, while
        // the figures after it are whole.
        EXPECT_NE(csv.find("?лфия,5,5,0,100,"), std::string::npos) << c.what << ": a name that lost its letter";
    }
}

// A log of rules whose records no reading makes whole is not a log without results.
TEST(ResultsOfAResavedLog, RecordsNoneCanReadAreNotNoResults) {
    testing_support::TempDir folder;
    std::string log;
    // The rules of dashes survive and show that there were records, but the lines under them hold
    // no usable mark or title. The tool must therefore answer with status 1 and its own wording,
    // not with the “no results yet” and status 0 of an empty log.
    for (int i = 0; i < 3; ++i) log += std::string(60, '-') + "\r\n?????\r\n?????  5?? ????? ???????\r\n";
    folder.write("rezf.txt", log);
    const ProcessRun run = runTeacher({"results"}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "rezf.txt: no record could be read whole (their lines are named above).\n");
}

// While the program holds the log's lock to append a record, the tool says at once, in the teacher's
// language, what it waits for, and reads the log once the lock is free.
TEST_F(ResultsCommand, SaysAtOnceThatItWaitsForTheLock) {
    const std::string notice =
        "«rezf.txt» файлы хәзер бикле: башка программа анда нәтиҗә яза. Ул язып бетергәч, файл укылачак "
        "(көтү 10 секундтан артмый)…\n";
    testing_support::LockHolder program(path("rezf.txt"));
    testing_support::ChildProcess tool({BELEMCHEK_TEACHER, "results"}, processOptions({"LANG=tt_RU.UTF-8"}, folder.path()));
    // The notice comes before the lock is let go, however long the tool took to start.
    const double deadline = testing_support::monotonic_s() + testing_support::kPatience_s;
    // Polls until the whole notice has arrived; a part of it does not match and the loop goes on.
    // It also ends if the tool exits early or the time runs out, so a failure shows up in the
    // assertion below and not as a hang.
    while (tool.errors() != notice && tool.running() && testing_support::monotonic_s() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Checked before the release, which proves that the notice was written while the lock was
    // still held and not after the wait was over.
    ASSERT_EQ(tool.errors(), notice);
    program.release();
    EXPECT_EQ(tool.wait(testing_support::kPatience_s), 0) << tool.errors();
    // Standard error is compared again after the tool has ended: waiting longer must not repeat
    // the notice, and reading the log must add nothing to it.
    EXPECT_EQ(tool.errors(), notice) << "said once";
    EXPECT_TRUE(tool.output().starts_with("rezf.txt: 3 тест буенча 12 нәтиҗә.\n")) << tool.output();
    expectLogAndFolderClean();
}

// One way of asking for help under one locale. Only the first line of the output is compared,
// which is enough to tell the language and whether it is the general help or that of one command.
struct HelpCase {
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string firstLine;
};

TEST(TeacherHelp, ComesInTheLanguageOfTheLocale) {
    // The order is Tatar, Russian, English, here and in the two arrays below, because one index
    // picks from all three. It must also match the values of Language, which is used as an index
    // into this array further down.
    const std::string general[] = {
        "belemchek-teacher — укытучы өчен корал: Белемчек тестларының сораулар һәм нәтиҗәләр файллары белән эшләү.",
        "belemchek-teacher — инструмент учителя для работы с файлами вопросов и результатами тестов Белемчек.",
        "belemchek-teacher — the teacher's tool for Belemchek's question banks and results.",
    };
    const std::string results[] = {
        "Кулланылышы: belemchek-teacher results [НӘТИҖӘЛӘР_ФАЙЛЫ] [-o ТАБЛИЦА]",
        "Использование: belemchek-teacher results [ЖУРНАЛ] [-o ТАБЛИЦА]",
        "Usage: belemchek-teacher results [LOG] [-o TABLE]",
    };
    // The English case sets two variables that disagree: LANGUAGE must win over LANG, and the
    // first entry of its list, en, over the second.
    const std::vector<std::string> envs[] = {{"LANG=tt_RU.UTF-8"}, {"LANG=ru_RU.UTF-8"}, {"LANGUAGE=en:ru", "LANG=tt_RU.UTF-8"}};
    for (std::size_t language = 0; language < 3; ++language) {
        // Help may be asked for by an option or by the help command, and an option after a command
        // gives that command's own help. With a log's name before -h the tool must still print
        // help and not look for the file.
        const HelpCase cases[] = {
            {envs[language], {"--help"}, general[language]},
            {envs[language], {"-h"}, general[language]},
            {envs[language], {"help"}, general[language]},
            {envs[language], {"results", "--help"}, results[language]},
            {envs[language], {"results", "rezf.txt", "-h"}, results[language]},
            {envs[language], {"help", "results"}, results[language]},
        };
        for (const HelpCase& c : cases) {
            const ProcessRun run = runTeacher(c.args, {}, c.env);
            EXPECT_EQ(run.status, 0) << c.args[0];
            EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine) << c.env[0] << " " << c.args[0];
            EXPECT_EQ(run.err, "");
        }
    }
    // With no locale variable at all, the system's language where it has one (Windows'), else Tatar.
    const ProcessRun noLocale = runTeacher({"--help"}, {}, {});
    // The expected language is worked out with the function the tool's own code provides, so the
    // check holds on systems that name a language and on those that do not.
    const Language unnamed = systemLanguage().value_or(Language::Tatar);
    EXPECT_TRUE(noLocale.out.starts_with(general[static_cast<std::size_t>(unnamed)])) << noLocale.out;
    const ProcessRun listed = runTeacher({"--help"});
    EXPECT_NE(listed.out.find("\n  results   a summary, a table (.xlsx or .csv) and a picture of the chart (.png) of the results log\n"), std::string::npos);
    EXPECT_NE(listed.out.find("Exit status:\n  0  "), std::string::npos);
    const ProcessRun exitStatuses = runTeacher({"results", "--help"});
    EXPECT_NE(exitStatuses.out.find("Exit status:\n  0  the whole log was read"), std::string::npos);
    // Help on a command that does not exist is refused like the command itself, with status 2 and
    // the message on standard error, and is not answered with the general help.
    const ProcessRun unknown = runTeacher({"help", "frob"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("“frob” is not a command of belemchek-teacher.")) << unknown.err;
}

}  // namespace
}  // namespace teacher::testing
