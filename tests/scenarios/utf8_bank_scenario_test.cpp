// A bank saved as UTF-8 or as UTF-16, run through a whole test on the simulated machine beside the
// same bank in the code page: every screen the same pixel for pixel and the results log the same
// byte for byte, with the byte-order mark or without it and with each kind of line end. A code-page
// title whose bytes happen to be valid UTF-8 shows as it was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/png_reader.h"
#include "tests/scenarios/scenario_fixture.h"
#include "tests/support/bank_builder.h"
#include "tests/support/image_difference.h"
#include "tests/support/program_folder.h"

namespace {

using scenarios::runScenario;
using testing_support::FileEncoding;
using testing_support::kAsUtf16Be;
using testing_support::kAsUtf16Le;
using testing_support::kAsUtf8;
using testing_support::kAsUtf8WithMark;
using testing_support::Mark;
using testing_support::ProgramFolder;
using testing_support::samePixels;
using testing_support::savedLines;

// The bank as a teacher's editor saves it: capital Tatar letters, typographic quotes and dashes, an
// ellipsis, a no-break space, a Latin schwa, and lines longer than the 50 and 40 characters kept
// and shown.
const std::vector<std::string> kUtf8Lines = {
    "ӨЙ ЭШЛӘРЕ: «Җәйге» сынау — Һөнәр…",
    "3",
    "3",
    "Беренче сорау: Ү хәрефе белән башланган сүзне сайлагыз, зинһар, тизрәк",
    "(Ң, Җ, Һ\u00A0— кирәкми)",
    "Үрдәк — су кошы, ул йөзә һәм чума, аның каурыйлары су үткәрми",
    "«Казан»",
    "Өй",
    "h\u0259m",
    "1",
    "Икенче сорау: “Казан” кайда?",
    "(бер генә җавап)",
    "Себердә…",
    "Кавказда",
    "Идел буенда — Казансу белән Идел кушылган урында, Татарстанда",
    "Әлбәттә, Уралда",
    "3",
    "Өченче сорау: 2 + 2 = ?",
    "‘дүрт’",
    "4",
    "5",
    "−4",
    "22",
    "1",
};

// The same bank as an old editor saved it in the code page: what the letters the page lacks stand
// for, written out by hand.
const std::vector<std::string> kPlainLines = {
    "өЙ ЭШЛӘРЕ: \"җәйге\" сынау - һөнәр...",
    "3",
    "3",
    "Беренче сорау: ү хәрефе белән башланган сүзне сайлагыз, зинһар, тизрәк",
    "(ң, җ, һ - кирәкми)",
    "үрдәк - су кошы, ул йөзә һәм чума, аның каурыйлары су үткәрми",
    "\"Казан\"",
    "өй",
    "hәm",
    "1",
    "Икенче сорау: \"Казан\" кайда?",
    "(бер генә җавап)",
    "Себердә...",
    "Кавказда",
    "Идел буенда - Казансу белән Идел кушылган урында, Татарстанда",
    "Әлбәттә, Уралда",
    "3",
    "Өченче сорау: 2 + 2 = ?",
    "'дүрт'",
    "4",
    "5",
    "-4",
    "22",
    "1",
};

std::string utf8Bank(const char* lineEnd, bool bom) {
    return savedLines(kUtf8Lines,
                      (bom ? kAsUtf8WithMark : kAsUtf8).withLineEnd(lineEnd));
}

const char* const kShots[] = {"question1.png", "question2.png", "question3.png", "results.png"};

// A whole test answered by Enter (answer 1 each time), a shot of every question and of the results.
std::string scriptWithShots(const ProgramFolder& dir) {
    std::string script = "wait\nkey Space\nwait\nkey Enter\ntype АБВГ\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n";
    for (int q = 0; q < 3; ++q) script += "wait\nshot " + (dir / kShots[q]).string() + "\nkey Enter\n";
    script += "wait\nshot " + (dir / kShots[3]).string() + "\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n";
    return script;
}

struct TestRun {
    int status = -1;
    std::vector<platform::sim::IndexedImage> shots;
    std::string log;
};

TestRun runWholeTest(const std::string& bankFile) {
    const ProgramFolder dir(bankFile);
    TestRun run;
    run.status = runScenario(dir, scriptWithShots(dir)).status;
    for (const char* name : kShots) {
        if (std::filesystem::exists(dir / name)) run.shots.push_back(platform::sim::decodeIndexedPng(dir.read(name)));
    }
    if (std::filesystem::exists(dir / "rezf.txt")) run.log = dir.read("rezf.txt");
    return run;
}

TEST(Utf8Bank, AWholeTestLooksAndLogsAsTheSameBankInTheCodePage) {
    const TestRun expected = runWholeTest(savedLines(kPlainLines));
    ASSERT_EQ(expected.status, 0);
    ASSERT_EQ(expected.shots.size(), 4u);
    // One error of three: answer 1 is right in questions 1 and 3 only. The title is the code-page text.
    ASSERT_EQ(expected.log, savedLines({std::string(60, '-'), kPlainLines[0], "АБВГ  7нче класс укучысы",
                                       "Сезнең билгегез: 2", "Сез  1 тапкыр ялгыштыгыз.",
                                       "Сез  67% эшне дөрес эшләдегез."}));

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8, the mark, CR LF", utf8Bank("\r\n", true)},
        {"UTF-8, the mark, LF", utf8Bank("\n", true)},
        {"UTF-8, no mark, CR LF", utf8Bank("\r\n", false)},
        {"UTF-8, no mark, LF", utf8Bank("\n", false)},
        {"UTF-8, no mark, CR", utf8Bank("\r", false)},
        {"UTF-16 LE (Notepad's Unicode), the mark, CR LF", savedLines(kUtf8Lines, kAsUtf16Le)},
        {"UTF-16 BE, the mark, CR LF", savedLines(kUtf8Lines, kAsUtf16Be)},
        {"UTF-16 LE, no mark, LF",
         savedLines(kUtf8Lines, {.encoding = FileEncoding::Utf16Le, .mark = Mark::Without, .lineEnd = "\n"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TestRun run = runWholeTest(c.bytes);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.log, expected.log);
        ASSERT_EQ(run.shots.size(), expected.shots.size());
        for (std::size_t i = 0; i < run.shots.size(); ++i) {
            SCOPED_TRACE(kShots[i]);
            EXPECT_EQ(run.shots[i].palette, expected.shots[i].palette);
            EXPECT_TRUE(samePixels(run.shots[i], expected.shots[i]));
        }
    }
}

// The comparison above sees the texts: the same UTF-8 bank with one stray byte at its end is read
// as the code page, as an old program would, and its question screens are not the same.
TEST(Utf8Bank, AUtf8BankTakenForTheCodePageLooksDifferent) {
    const TestRun expected = runWholeTest(savedLines(kPlainLines));
    const TestRun mojibake = runWholeTest(utf8Bank("\r\n", false) + "\xFF");
    ASSERT_EQ(expected.shots.size(), 4u);
    ASSERT_EQ(mojibake.shots.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(kShots[i]);
        EXPECT_FALSE(samePixels(mojibake.shots[i], expected.shots[i]));
    }
}

// "Math сан" in the code page is "Math " and E1 A0 AD, valid UTF-8 for U+182D, which no bank holds:
// the bank stays in the code page and shows its title as the same bank saved as UTF-8 with the mark
// shows it; the log holds the title's code-page bytes.
TEST(Utf8Bank, ACodePageTitleThatHappensToBeValidUtf8ShowsAsWritten) {
    const std::vector<std::string> utf8Lines = {"Math сан", "3", "3",
                                                "2 + 2 = ?", "(1)", "4", "5", "22", "0", "1",
                                                "3 * 3 = ?", "(2)", "6", "9", "33", "1", "2",
                                                "10 - 7 = ?", "(3)", "3", "7", "17", "0", "1"};
    const std::string codepage = savedLines(utf8Lines);
    ASSERT_TRUE(codepage.starts_with("Math \xE1\xA0\xAD\r\n"));

    const std::string marked = savedLines(utf8Lines, kAsUtf8WithMark);
    const TestRun expected = runWholeTest(marked);
    const TestRun run = runWholeTest(codepage);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.shots.size(), 4u);
    ASSERT_EQ(expected.shots.size(), 4u);
    for (std::size_t i = 0; i < run.shots.size(); ++i) {
        SCOPED_TRACE(kShots[i]);
        EXPECT_TRUE(samePixels(run.shots[i], expected.shots[i]));
    }
    EXPECT_EQ(run.log, expected.log);
    EXPECT_NE(run.log.find("\r\nMath \xE1\xA0\xAD\r\n"), std::string::npos);
}

}  // namespace
