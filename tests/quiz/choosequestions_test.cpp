// The draw of a test's questions: record numbers in range and all different, every record equally
// likely at every position, and a whole large bank drawn quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

#include "platform/machine.h"
#include "quiz/choosequestions.h"
#include "quiz/quiz_state.h"
#include "tests/support/sim_machine.h"

namespace quiz {
namespace {

// A machine for the random numbers and a quiz state announcing total records, toAsk to ask.
class QuestiondrawTest : public ::testing::Test {
protected:
    QuestiondrawTest() { resetQuizState(); }
    ~QuestiondrawTest() override { resetQuizState(); }

    static void announce(int total, int toAsk) {
        quizState().questionTotal = static_cast<std::int16_t>(total);
        quizState().numberToAsk = static_cast<std::int16_t>(toAsk);
        createLists();
    }
    // Positions 1 to the number to ask.
    static std::vector<int> chosen() {
        const auto& list = quizState().chosenQuestions;
        return {list.begin() + 1, list.end()};
    }

private:
    testing_support::SimMachine sim_;
};

TEST_F(QuestiondrawTest, AllDifferentAndInRange) {
    struct Case {
        int total, toAsk;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{10, 3}, Case{10, 10}, Case{50, 49}}) {
        for (const double seed : {0.0, 28800.0, 45296.37, 86399.99}) {
            platform::Seedrandom(seed);
            announce(c.total, c.toAsk);
            chooseQuestions();
            std::vector<int> records = chosen();
            ASSERT_EQ(records.size(), static_cast<std::size_t>(c.toAsk));
            EXPECT_EQ(quizState().chosenQuestions[0], 0) << "position 0 is not part of the test";
            std::sort(records.begin(), records.end());
            EXPECT_EQ(std::adjacent_find(records.begin(), records.end()), records.end()) << "a record twice";
            EXPECT_GE(records.front(), 1);
            EXPECT_LE(records.back(), c.total);
            if (c.toAsk == c.total) {
                std::vector<int> all(static_cast<std::size_t>(c.total));
                std::iota(all.begin(), all.end(), 1);
                EXPECT_EQ(records, all) << "asking the whole bank asks every record once";
            }
        }
    }
}

// 5 records, 3 asked: each of the 60 ordered triples is equally likely. A chi-square statistic over
// 60000 draws has 59 degrees of freedom (mean 59, spread about 11); 130 leaves a wide margin for
// chance while a draw that, say, took the next free record instead of drawing again lands in the
// thousands.
TEST_F(QuestiondrawTest, EveryOrderedChoiceEquallyLikely) {
    constexpr int kDraws = 60000;
    constexpr int kTriples = 5 * 4 * 3;
    announce(5, 3);
    platform::Seedrandom(12345.67);
    std::map<std::tuple<int, int, int>, int> seen;
    std::array<std::array<int, 6>, 4> byPosition{};
    for (int d = 0; d < kDraws; ++d) {
        chooseQuestions();
        const std::vector<int> r = chosen();
        ++seen[{r[0], r[1], r[2]}];
        for (std::size_t p = 0; p < 3; ++p) ++byPosition[p + 1][static_cast<std::size_t>(r[p])];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kTriples));
    const double expected = static_cast<double>(kDraws) / kTriples;
    double chiSquare = 0;
    for (const auto& [triple, count] : seen) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 130.0);
    // Every record at every position about a fifth of the time (12000 +- about 100 by chance).
    for (std::size_t p = 1; p <= 3; ++p) {
        for (std::size_t record = 1; record <= 5; ++record) {
            EXPECT_NEAR(byPosition[p][record], kDraws / 5, 600) << "position " << p << " record " << record;
        }
    }
}

TEST_F(QuestiondrawTest, AWholeLargeBankIsDrawnAsAPermutation) {
    constexpr int kTotal = 30000;
    announce(kTotal, kTotal);
    platform::Seedrandom(36000.5);
    const auto started = std::chrono::steady_clock::now();
    chooseQuestions();
    const auto took = std::chrono::steady_clock::now() - started;
    std::vector<int> records = chosen();
    std::sort(records.begin(), records.end());
    std::vector<int> all(kTotal);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(records, all);
    RecordProperty("draw_seconds", std::to_string(std::chrono::duration<double>(took).count()));
}

}  // namespace
}  // namespace quiz
