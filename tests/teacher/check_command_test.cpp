// belemchek-teacher check as a teacher runs it: the bank found as the program finds it, the report in
// the teacher's language, a long report cut to what can be read without losing what decides the
// verdict, every kind of file it cannot read refused with a message and status 2, and the folder left
// exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/bank_builder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"
#include "tests/teacher/process.h"

namespace teacher::testing {
namespace {

namespace fs = std::filesystem;
using testing_support::BankBuilder;
using testing_support::kAsUtf8;
using testing_support::kAsUtf8WithMark;
using testing_support::savedLines;

// Runs the teacher's command in a temporary folder and checks its exit status, its wording and
// what it leaves behind. A test writes its files into the folder, starts the command there through
// runTeacher and looks into the captured output and error text. Tests that guard against changes
// take a snapshot with contents() before the run and compare it afterwards, so everything they set
// up must be in place before the first snapshot. The help test at the end needs no bank and does
// without the fixture.
class CheckCommand : public ::testing::Test {
protected:
    [[nodiscard]] fs::path path(const std::string& name) const { return folder / name; }

    // Every file in the folder with its bytes (a large one with its size), to see that a run changed
    // nothing.
    [[nodiscard]] std::set<std::pair<std::string, std::string>> contents() const {
        // Up to 1 MiB the bytes themselves are compared. Above that only the size is kept, so the
        // 100 MB file of the refusal test is not read into memory for every snapshot.
        constexpr std::uintmax_t kCompared = 1u << 20;
        // A directory is listed in no fixed order; the set sorts the entries, so two snapshots of
        // an unchanged folder are equal.
        std::set<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // This comes first because a size means nothing portable for a folder or a pipe, and
            // opening a pipe to read it could block. A folder counts by its name alone: what lies
            // inside it is not compared.
            if (!entry.is_regular_file()) {
                files.insert({name, "(not a file)"});
            } else if (entry.file_size() > kCompared) {
                files.insert({name, std::to_string(entry.file_size()) + " bytes"});
            } else if (!std::ifstream(entry.path())) {
                // The entry still counts by its name, so a run that removed the file, or made it
                // readable, would show as a difference.
                files.insert({name, "(not readable)"});  // a bank the test holds back from the tool
            } else {
                files.insert({name, testing_support::TempDir::readFile(entry.path())});
            }
        }
        return files;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees a bank that another
    // one wrote.
    testing_support::TempDir folder;
};

std::vector<std::string> answerFiveBank() {
    std::vector<std::string> lines = BankBuilder("Тест").questions(2).lines();
    lines[9] = "5";  // line 10: question 1's right answer
    return lines;
}

TEST_F(CheckCommand, SpeaksTheTeachersLanguage) {
    folder.write("test4.TXT", savedLines(answerFiveBank()));
    struct Case {
        std::vector<std::string> env;
        std::string line;
        std::string verdict;
    };
    const Case cases[] = {
        {{"LANG=tt_RU.UTF-8"},
         "test4.TXT, 10нчы юл: дөрес җавап номеры — 5, ә 1дән 4кә кадәр җавапларны гына сайлап була: бу сорауга "
         "беркайчан да дөрес җавап биреп булмый.\n",
         "test4.TXT: программа бу файл белән эшли (һәр тест аның 2 сорауыннан 2 сорау бирә), ләкин укучылар өстә "
         "күрсәтелгән кимчелекләргә юлыгачак. Аларны төзәтегез һәм файлны тагын бер тапкыр тикшерегез.\n"},
        {{"LANG=ru_RU.UTF-8"},
         "test4.TXT, строка 10: номер верного ответа — 5, а выбрать можно только ответы с 1 по 4: на этот вопрос "
         "нельзя ответить верно.\n",
         "test4.TXT: программа работает с этим файлом (каждый тест задаёт 2 из его 2 вопросов), но ученики "
         "столкнутся с названными выше проблемами. Исправьте их и проверьте файл ещё раз.\n"},
        {{"LANGUAGE=en"},
         "test4.TXT, line 10: the right answer's number is 5, but only answers 1 to 4 can be chosen: this question "
         "can never be answered right.\n",
         "test4.TXT: the program runs this bank (each test asks 2 of its 2 questions), but pupils will meet the problems "
         "named above. Correct them and check the bank again.\n"},
    };
    // One unchanged bank serves all the cases, so only the environment can make the reports
    // differ; the status must stay 3 in each language.
    for (const Case& c : cases) {
        const ProcessRun run = runTeacher({"check"}, folder.path(), c.env);
        EXPECT_EQ(run.status, 3) << c.env[0];
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        // The leading line break requires the verdict to begin a line of its own, and ends_with
        // requires that nothing follows it.
        EXPECT_TRUE(run.out.ends_with("\n" + c.verdict)) << run.out;
    }
}

TEST_F(CheckCommand, FindsTheBankAsTheProgramDoesAndNamesItAsFound) {
    folder.write("TEST4.TXT", savedLines(answerFiveBank()));
    const ProcessRun run = runTeacher({"check"}, folder.path());
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.out.find("TEST4.TXT, line 10: "), std::string::npos) << run.out;

    // The second half does the same with a path: the folder part is kept as typed, while the file
    // is asked for as test4.TXT and must be reported as Test4.txt, the spelling on the disk.
    fs::create_directory(path("class5"));
    fs::rename(path("TEST4.TXT"), path("class5/Test4.txt"));
    const ProcessRun inFolder = runTeacher({"check", "class5/test4.TXT"}, folder.path());
    EXPECT_EQ(inFolder.status, 3) << inFolder.err;
    EXPECT_NE(inFolder.out.find("class5/Test4.txt, line 10: "), std::string::npos) << inFolder.out;
}

// A bank in a language whose letters the code page lacks has a finding on nearly every letter; the
// report keeps the first of them and still names what decides the verdict.
TEST_F(CheckCommand, ALongReportIsCutButKeepsWhatDecidesTheVerdict) {
    // The header promises 30 questions but 29 follow, so the file has 3 + 29 * 7 = 206 lines and
    // is refused with status 1. That refusal is what the shortened report must not lose.
    std::vector<std::string> lines = {"Қазақ тілі", "30", "1"};
    // Six of the seven lines hold one letter the code page lacks; the seventh is a valid right
    // answer, so it adds no finding of its own.
    for (int q = 0; q < 29; ++q) lines.insert(lines.end(), {"Қ", "Қ", "Қ", "Қ", "Қ", "Қ", "1"});
    folder.write("test4.TXT", savedLines(lines, kAsUtf8));
    const ProcessRun run = runTeacher({"check"}, folder.path());
    EXPECT_EQ(run.status, 1);
    // 4 on the title, 6 on each question's lines, and question 2 and later are the same as question 1.
    const std::size_t findings = 4 + 29 * 6 + 28;
    // The sum is 4 + 174 + 28 = 206 and the report shows 200, so it must speak of 6 more places.
    // Changing the title or a question above changes this count.
    EXPECT_NE(run.out.find("…and " + std::to_string(findings - 200) + " more places (not shown here).\n"), std::string::npos)
        << run.out;
    // The end of the file is reached long after the 200 places are used up, and still this line
    // has to appear.
    EXPECT_NE(run.out.find("test4.TXT, line 206: line 2 says the file holds 30 questions, but it ends here, after question "
                           "29: question 30 is missing."),
              std::string::npos)
        << run.out;
}

// One command line that must end with status 2; the text in what only labels a failed check.
struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // the start of standard error
};

TEST_F(CheckCommand, RefusesWhatItCannotReadWithAMessageAndStatus2) {
    fs::create_directory(path("sub"));
    // The file is created empty and then grown to 100 MiB, well over the 32 MB limit that the
    // message names.
    folder.write("big.txt", "");
    fs::resize_file(path("big.txt"), 100u << 20);  // sparse: no 100 MB written
    const std::string notAFile = testing_support::nameOfSomethingNotAFile(folder.path());
    // The content is a bank the tool could check, so only the missing permission can be the reason
    // for a refusal.
    folder.write("secret.txt", savedLines(answerFiveBank()));
    fs::permissions(path("secret.txt"), fs::perms::none);
    // A vector and not an array, because the case without permission joins only where it can be
    // tested. No test4.TXT is written here, which is what the first case relies on.
    std::vector<Refusal> cases = {
        {"no bank in the folder", {"check"},
         "There is no question bank “test4.TXT”. Give its path (belemchek-teacher check FOLDER/test4.TXT) or run the "
         "command in the program's folder.\n"},
        {"a folder", {"check", "sub"}, "“sub” is a folder, not a file. Give the file in it, for example " + inSub("test4.TXT") + "\n"},
        {"a 100 MB file", {"check", "big.txt"},
         "“big.txt” is 100 MB. A question bank or a results log is never that large (the limit is 32 MB). Is it the "
         "right file?\n"},
        {"a named pipe or a device", {"check", notAFile}, "“" + notAFile + "” is not an ordinary file (a device or a pipe).\n"},
        {"an unknown option", {"check", "--fix"},
         "belemchek-teacher check: unknown option “--fix”. For help: belemchek-teacher check --help\n"},
        {"two banks", {"check", "a.txt", "b.txt"}, "belemchek-teacher check: one bank only, but “b.txt” follows “a.txt”.\n"},
    };
    // Permissions hold back every user but the superuser; on Windows they only make a file read-only.
    if (!std::ifstream(path("secret.txt"))) {
        // Reached only when this process itself cannot open the file; a superuser would read it,
        // and the command would then give a verdict instead of a refusal.
        cases.push_back({"a bank that may not be read", {"check", "secret.txt"},
                         "You may not read “secret.txt”. Ask the computer's administrator for permission.\n"});
    }
    // Taken after the files are made and the permissions set, so that the preparation does not
    // count as a change.
    const auto before = contents();
    for (const Refusal& c : cases) {
        const ProcessRun run = runTeacher(c.args, folder.path());
        EXPECT_EQ(run.status, 2) << c.what;
        // The whole of standard error is compared, so a further line or a missing line break fails
        // too. Standard output must stay empty: a refusal is no report.
        EXPECT_EQ(run.err, c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        // Compared after each case rather than once at the end, so a failure names the command
        // that touched the folder.
        EXPECT_EQ(contents(), before) << c.what;
    }
}

TEST_F(CheckCommand, NeverWritesInTheFolder) {
    folder.write("test4.TXT", BankBuilder("Тест").questions(4).total(3).toAsk(4).saved(kAsUtf8WithMark).bytes());
    // The owner may still read the file, so both the command and contents() get its bytes, the
    // byte-order mark included.
    fs::permissions(path("test4.TXT"), fs::perms::owner_read);
    const auto before = contents();
    const ProcessRun run = runTeacher({"check"}, folder.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(contents(), before);
}

TEST(CheckHelp, ComesInTheLanguageOfTheLocaleForBothCommands) {
    const std::vector<std::string> envs[] = {{"LANG=tt_RU.UTF-8"}, {"LANG=ru_RU.UTF-8"}, {"LANGUAGE=en"}};
    const std::string check[] = {"Кулланылышы: belemchek-teacher check [СОРАУЛАР_ФАЙЛЫ]",
                                 "Использование: belemchek-teacher check [ФАЙЛ_ВОПРОСОВ]",
                                 "Usage: belemchek-teacher check [BANK]"};
    const std::string convert[] = {"Кулланылышы: belemchek-teacher convert ФАЙЛ ЯҢА_ФАЙЛ",
                                   "Использование: belemchek-teacher convert ФАЙЛ НОВЫЙ_ФАЙЛ",
                                   "Usage: belemchek-teacher convert IN OUT"};
    // The three arrays share one order, Tatar, Russian, English, and the index ties them together;
    // a new language needs an entry in each of them and a higher bound here.
    for (std::size_t language = 0; language < 3; ++language) {
        const ProcessRun checkHelp = runTeacher({"check", "--help"}, {}, envs[language]);
        EXPECT_EQ(checkHelp.status, 0);
        EXPECT_TRUE(checkHelp.out.starts_with(check[language] + "\n")) << checkHelp.out;
        // Help for convert is asked for in the other form, "help convert", so both ways of asking
        // are covered.
        const ProcessRun convertHelp = runTeacher({"help", "convert"}, {}, envs[language]);
        EXPECT_EQ(convertHelp.status, 0);
        EXPECT_TRUE(convertHelp.out.starts_with(convert[language] + "\n")) << convertHelp.out;
    }
    // With no environment given the English text is expected, as in the other tests that call
    // runTeacher without one.
    const ProcessRun listed = runTeacher({"--help"});
    EXPECT_NE(listed.out.find("\n  check     checks a question bank as the program reads it\n"
                              "  convert   converts a bank or a log between the program's DOS code page and UTF-8\n"),
              std::string::npos)
        << listed.out;
    const ProcessRun exitStatuses = runTeacher({"check", "--help"});
    EXPECT_NE(exitStatuses.out.find("Exit status:\n  0  the program runs this bank, and pupils see what is written in it\n"
                                    "  1  the program refuses this bank"),
              std::string::npos)
        << exitStatuses.out;
    EXPECT_NE(exitStatuses.out.find("\n  3  the program runs this bank, but pupils will meet the problems named"), std::string::npos)
        << exitStatuses.out;
    // The general list marks status 3 with "(check)", unlike the command's own help above, where
    // the command is already clear.
    EXPECT_NE(listed.out.find("\n  3  (check) the program runs the question bank, but pupils will meet the problems named\n"),
              std::string::npos)
        << listed.out;
    const ProcessRun utf8Choice = runTeacher({"convert", "--help"});
    EXPECT_NE(utf8Choice.out.find("UTF-8 is written with a byte-order mark"), std::string::npos);
}

}  // namespace
}  // namespace teacher::testing
