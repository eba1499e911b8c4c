// Numbers written as the program shows them and read from the question bank's number lines.
#include "platform/numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

struct TextCase {
    const char* text;
    double value;
};

TEST(Textnumber, ReadsTheLongestNumberAtTheStart) {
    // Leading blanks and tabs are skipped, but a sign must touch the number, so "- 5" is 0. At
    // least one digit is needed, before or after the point. An exponent without digits is left
    // out, so "1e+" is 1, and "0x10" stops after its first 0.
    const TextCase cases[] = {
        {"   12", 12},     {"12.5", 12.5},   {"13.5xyz", 13.5}, {"abc", 0},       {"", 0},
        {"   ", 0},        {"-3", -3},       {"+7", 7},         {".5", 0.5},      {"5.", 5},
        {"1e3", 1000},     {"1E+2x", 100},   {"- 5", 0},        {"\t 7", 7},      {"2.5e-1", 0.25},
        {"1e", 1},         {"1e+", 1},       {"1e-x", 1},       {"12.5.3", 12.5}, {"1,5", 1},
        {"12 34", 12},     {".", 0},         {".e3", 0},        {"+", 0},         {"--5", 0},
        {"+-5", 0},        {"0x10", 0},      {"nan", 0},        {"inf", 0},       {"x12", 0},
        {"007", 7},        {"-.5", -0.5},    {"0.000001e6", 1}, {"3\r", 3},       {"4 \"quoted\"", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Textnumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Textnumber, ValuesBeyondADoubleSaturateOrVanish) {
    EXPECT_EQ(Textnumber("1e400"), HUGE_VAL);
    EXPECT_EQ(Textnumber("-1e400"), -HUGE_VAL);
    // The exponent 306 alone would fit, but the value is 1e309, above the largest double of about
    // 1.8e308.
    EXPECT_EQ(Textnumber("1000e306"), HUGE_VAL) << "digits before the point count toward the size";
    // The exponent itself is too long for a 64-bit integer and must still count as huge, not wrap
    // to some small number.
    EXPECT_EQ(Textnumber("99999999999999999999e99999999999999999999"), HUGE_VAL);
    EXPECT_EQ(Textnumber("1e-400"), 0.0);
    EXPECT_EQ(Textnumber("0.00001e-320"), 0.0) << "zeros after the point count toward the smallness";
    // The opposite case: 310 alone is too large, yet three places after the point bring the value
    // back to 1e307.
    EXPECT_EQ(Textnumber("0.001e310"), 1e307);
    // Zero stays zero whatever the exponent, so a large exponent alone must not lead to infinity.
    EXPECT_EQ(Textnumber("0e99999"), 0.0);
    EXPECT_EQ(Textnumber("1e-99999999999999999999"), 0.0);
}

struct NumberCase {
    double value;
    const char* text;
};

TEST(Numbertext, BlankOrMinusThenTheDigits) {
    // A blank takes the place of a plus sign, and the 0 before the point is dropped. Negative zero
    // is written like zero. Only as many digits appear as are needed to tell the value apart: 0.1
    // needs one, 0.1 + 0.2 needs seventeen.
    const NumberCase cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {-0.0, " 0"},
        {10, " 10"},
        {1000000, " 1000000"},
        {123456789012345, " 123456789012345"},
        {-9007199254740992.0, "-9007199254740992"},
        {12.5, " 12.5"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {0.1, " .1"},
        {1.0 / 3.0, " .3333333333333333"},
        {0.1 + 0.2, " .30000000000000004"},
        {1e-7, " 1e-07"},
        {1e20, " 1e+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Numbertext(c.value), c.text) << c.value;
}

TEST(Numbertext, NonFiniteValuesGiveAText) {
    EXPECT_EQ(Numbertext(std::numeric_limits<double>::quiet_NaN()), " nan");
    EXPECT_EQ(Numbertext(HUGE_VAL), " inf");
    EXPECT_EQ(Numbertext(-HUGE_VAL), "-inf");
}

TEST(Numbertext, TextnumberReadsBackEveryWrittenValue) {
    // Includes the smallest and the largest positive double, 5e-324 and about 1.8e308. The
    // comparison is exact, so a single digit too few in the text would show.
    for (const double v : {7.0, -7.0, 0.1 + 0.2, 1.0 / 3.0, -123.456, 1e-7, 5e-324, 1e20, 1.7976931348623157e308,
                           86399.99, 4503599627370495.5, 12345678901234567890.0}) {
        EXPECT_EQ(Textnumber(Numbertext(v)), v) << Numbertext(v);
    }
}

}  // namespace
}  // namespace platform
