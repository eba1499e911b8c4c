// The summary's figures per test and class, counted by hand from the pupils of the standard
// sessions, and the mean mark as the terminal shows it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/teacher/sim_log.h"
#include "teacher/logtext.h"
#include "teacher/summary.h"

namespace teacher {
namespace {

TEST(Summary, CountsEachTestAndClassOfALogTheProgramWrote) {
    // The log's bytes pass through readRecords before summarize, so a mismatch below can come from
    // the reading as well as the counting.
    const ReadLog read = readRecords(LogText(testing::standardLog()));
    const std::vector<ClassSummary> summary = summarize(read.records);
    EXPECT_EQ(summary, testing::standardSummary());
    // The seven rows, one per test and class, hold three different titles.
    EXPECT_EQ(testCount(summary), 3U);
}

TEST(Summary, KeepsTestsInTheOrderTheyFirstAppearAndClassesRising) {
    Record a{.title = "B", .pupil = "x", .classNumber = 11, .mark = 5};
    Record b{.title = "A", .pupil = "x", .classNumber = 2, .mark = 4};
    Record c{.title = "B", .pupil = "x", .classNumber = 3, .mark = 3};
    // B appears before A, so its rows lead despite the alphabet, and class 3 precedes 11 although
    // its record came later. The repeated a joins the class 11 row, so four records give three
    // rows.
    const auto summary = summarize({a, b, c, a});
    ASSERT_EQ(summary.size(), 3U);
    EXPECT_EQ(summary[0].title, "B");
    EXPECT_EQ(summary[0].classNumber, 3);
    EXPECT_EQ(summary[1].classNumber, 11);
    EXPECT_EQ(summary[1].taken, 2) << "a pupil who took the test twice counts twice";
    EXPECT_EQ(summary[2].title, "A");
    EXPECT_EQ(testCount(summary), 2U);
}

TEST(Summary, MeanMarkHasTwoDecimalsWithHalvesUp) {
    struct Case {
        int markSum, taken;
        const char* shown;
    };
    // 25/8 is 3.125 and 107/40 is 2.675, both exact halves. The double nearest 2.675 lies just
    // below it, so rounding that double would give 2,67.
    const Case cases[] = {
        {12, 3, "4,00"}, {7, 2, "3,50"}, {10, 3, "3,33"}, {11, 3, "3,67"}, {25, 8, "3,13"}, {107, 40, "2,68"}, {2, 1, "2,00"},
    };
    for (const Case& c : cases) {
        ClassSummary s;
        s.markSum = c.markSum;
        s.taken = c.taken;
        EXPECT_EQ(meanText(s, ","), c.shown) << c.markSum << "/" << c.taken;
    }
    ClassSummary s;
    s.markSum = 7;
    s.taken = 2;
    EXPECT_EQ(meanText(s, "."), "3.50");
}

}  // namespace
}  // namespace teacher
