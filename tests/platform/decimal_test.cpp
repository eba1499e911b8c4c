// Decimal text of doubles held to the C++ library's own std::to_chars and std::from_chars, which the
// native build has: the same characters for every kind of double, and the same reading.
#include "platform/decimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Compares decimalText and readDecimal with a reference, character by character for writing and
// bit by bit for reading back. sampleDoubles feeds both writing tests and the read-back test,
// while shortestByLibrary and fixedByLibrary turn each sample into the expected text. Tables of
// literal texts cover the rest: chosen written forms, numbers followed by other characters, values
// out of range, and texts that hold no number. The tests share no state, since each call of
// sampleDoubles seeds its own generator and builds the same list again.
std::string shortestByLibrary(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    return {buffer.data(), result.ptr};
}

std::string fixedByLibrary(double value, int fractionDigits) {
    // The largest double has 309 digits before the point; with a sign, the point and 17 decimals
    // that is 328 characters, so the result's error code needs no look.
    std::vector<char> buffer(1200);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, fractionDigits);
    return {buffer.data(), result.ptr};
}

// Doubles of every kind from a fixed seed: any bit pattern (every exponent, both signs), subnormals
// alone (their exponent bits are all zero, which a random pattern hardly ever has), values of a few
// decimals such as seconds and numbers in a bank, and exact halves of the last fixed digit.
std::vector<double> sampleDoubles() {
    std::mt19937_64 random(20240219);
    std::vector<double> values;
    constexpr int kEachKind = 50'000;
    constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;
    for (int i = 0; i < kEachKind; ++i) {
        const double any = std::bit_cast<double>(random());
        // Infinities and NaNs are dropped here because readDecimal refuses their texts, which
        // would stop the read-back test.
        if (std::isfinite(any)) values.push_back(any);
        const std::uint64_t sign = random() & (std::uint64_t{1} << 63);
        values.push_back(std::bit_cast<double>(sign | (random() & kFractionBits)));
        values.push_back(static_cast<double>(random() % 10'000'000) / 1000.0);
        // An odd number over 32 is exact in binary and has five decimals ending in 5: 1/32 is
        // 0.03125, 3/32 is 0.09375. Rounding to four digits is then a true tie.
        values.push_back(static_cast<double>(2 * (random() % 100'000) + 1) / 32.0);  // n.nnnn5 exactly
    }
    for (const double edge : {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
                              1.7976931348623157e308, 1e16, 1e21, 1e22, 1e23, 9007199254740993.0, 0.5, 2.5,
                              0.00001, 1e-5, 123456.0, 1234567.0, 0.1, 0.2, 0.3, 1.0 / 3.0}) {
        values.push_back(edge);
        values.push_back(-edge);
    }
    // Below a power of two the neighbouring double is usually half as far away as above it, so the
    // shortest text has to be found in a lopsided interval.
    for (int exponent = -1074; exponent <= 1023; ++exponent) values.push_back(std::ldexp(1.0, exponent));
    return values;
}

TEST(DecimalText, ShortestFormIsTheLibrarysForEveryKindOfDouble) {
    int differing = 0;
    for (const double v : sampleDoubles()) {
        const std::string expected = shortestByLibrary(v);
        // The count goes up only on a mismatch; the first ten are printed, and the check after the
        // loop gives the total.
        if (decimalText(v) != expected && ++differing <= 10) {
            ADD_FAILURE() << std::hexfloat << v << ": " << decimalText(v) << " instead of " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(DecimalText, FixedFormIsTheLibrarysHalvesToEven) {
    int differing = 0;
    for (const double v : sampleDoubles()) {
        // Zero digits meets the ties 0.5 and 2.5, four digits the ties in 32nds.
        for (const int digits : {0, 1, 4, 17}) {
            const std::string expected = fixedByLibrary(v, digits);
            if (decimalText(v, digits) != expected && ++differing <= 10) {
                ADD_FAILURE() << std::hexfloat << v << " with " << digits << " digits: " << decimalText(v, digits)
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// The shortest form takes whichever notation has fewer characters, and plain digits on a tie: 1e6
// becomes 1e+06, but 0.001 stays, as 1e-03 is no shorter.
TEST(DecimalText, FormsOfTheValuesTheProgramWrites) {
    const struct {
        double value;
        int digits;  // -1: the shortest form
        const char* text;
    } cases[] = {
        {0.5, -1, "0.5"},           {1e6, -1, "1e+06"},        {123456.0, -1, "123456"},  {1e-5, -1, "1e-05"},
        {0.001, -1, "0.001"},     {-0.0, -1, "-0"},          {5e-324, -1, "5e-324"},    {1e100, -1, "1e+100"},
        {0.03125, 4, "0.0312"},     {0.09375, 4, "0.0938"},    {2.5, 0, "2"},             {3.5, 0, "4"},
        {-0.03125, 4, "-0.0312"},   {12.34565, 4, "12.3456"},  {0.0, 4, "0.0000"},        {-0.0, 4, "-0.0000"},
        {1.5e-5, 4, "0.0000"},      {1e22, 0, "10000000000000000000000"},  {0x1p60, -1, "1152921504606846976"},
        {std::numeric_limits<double>::infinity(), 4, "inf"},  {-std::numeric_limits<double>::infinity(), -1, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), -1, "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.digits < 0 ? decimalText(c.value) : decimalText(c.value, c.digits), c.text) << c.text;
    }
}

TEST(ReadDecimal, ReadsBackEveryShortestForm) {
    for (const double v : sampleDoubles()) {
        const std::string text = shortestByLibrary(v);
        const auto reading = readDecimal(text);
        ASSERT_TRUE(reading.has_value()) << text;
        // Compared as bits because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reading->value), std::bit_cast<std::uint64_t>(v)) << text;
        EXPECT_EQ(reading->length, text.size()) << text;
        EXPECT_TRUE(reading->inRange) << text;
    }
}

TEST(ReadDecimal, TakesWhatFromCharsTakesAtTheFront) {
    for (const char* text : {".5", "5.", "1e", "1e+", "1e-x", "-.5e3x", "00012", "1_", "0x10", "1E5", "-0",
                             "4.9e-324", "2.4e-324", "1e400", "-1e400", "1e-400", "0e99999", "0.001e310",
                             "99999999999999999999e99999999999999999999", "1e-99999999999999999999",
                             "2.2250738585072011e-308", "179769313486231580793728971405301e275",
                             "0.1000000000000000055511151231257827021181583404541015625000000001"}) {
        const std::string_view view(text);
        double expected = 0;
        const auto library = std::from_chars(view.data(), view.data() + view.size(), expected);
        // Guards the table itself: each text must begin with a number, though that number may be
        // out of range.
        ASSERT_NE(library.ec, std::errc::invalid_argument) << text;
        const auto reading = readDecimal(view);
        ASSERT_TRUE(reading.has_value()) << text;
        // An incomplete exponent is left unread: "1e+" has length 1, and "-.5e3x" has length 5.
        EXPECT_EQ(reading->length, static_cast<std::size_t>(library.ptr - view.data())) << text;
        EXPECT_EQ(reading->inRange, library.ec == std::errc{}) << text;
        // from_chars leaves its output untouched when the number is out of range, so there is no
        // library value to compare with; the next test pins those results.
        if (reading->inRange) {
            EXPECT_EQ(reading->value, expected) << text;
        }
    }
}

TEST(ReadDecimal, BeyondTheRangeSaturatesOrVanishesWithTheSign) {
    EXPECT_EQ(readDecimal("1e400")->value, HUGE_VAL);
    EXPECT_EQ(readDecimal("-1e400")->value, -HUGE_VAL);
    EXPECT_EQ(readDecimal("1e-400")->value, 0.0);
    // The sign needs its own check, since a negative zero equals 0.0.
    EXPECT_TRUE(std::signbit(readDecimal("-1e-400")->value));
    EXPECT_TRUE(readDecimal("0e400")->inRange) << "zero is zero at any exponent";
}

TEST(ReadDecimal, NothingBeforeTheNumberButAMinus) {
    // Expected results are stated outright here because from_chars would accept "inf" and "nan",
    // which decimalText writes but readDecimal refuses.
    for (const char* text : {"", " 1", "\t1", "+1", "-", ".", "e5", ".e1", "--1", "-+1", "- 1", "inf", "nan", "x1"}) {
        EXPECT_FALSE(readDecimal(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace platform
