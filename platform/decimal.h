// Decimal text of a double and back, exact on every system and independent of the C locale: the
// same digits std::to_chars and std::from_chars give, from a library that every C++ runtime the
// program is built with can use (some lack the floating-point forms of those two).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shortest text that reads back as the same value, as std::to_chars(value) writes it: plain
// digits, or an exponent ("1e+20", "5e-324") where that is shorter; "inf", "nan", "-" before a negative
// value (and -0).
std::string decimalText(double value);

// The value with that many digits after the point, as std::to_chars(value, std::chars_format::fixed,
// fractionDigits) writes it: the exact value rounded to nearest, halves to an even last digit.
std::string decimalText(double value, int fractionDigits);

struct DecimalReading {
    double value = 0;         // the nearest double; beyond a double's range, inf or 0 with the sign
    std::size_t length = 0;   // the characters the number takes
    bool inRange = true;      // false when the text names a value too large or too small for a double
};

// The decimal number at the very front of text, as std::from_chars reads it there: an optional "-",
// digits with an optional point (".5" and "5." count), an optional exponent with at least one digit.
// No blanks, "+", hexadecimal, "inf" or "nan". nullopt when no number stands there.
std::optional<DecimalReading> readDecimal(std::string_view text);

}  // namespace platform
