// decimalText and readDecimal over Google's double-conversion, which gives the digits and the
// position of the point; the forms around them are those of std::to_chars.
#include "platform/decimal.h"

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {

namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringToDoubleConverter;

// A double's digits: value = 0.digits * 10^point.
struct Digits {
    std::string digits;
    int point = 0;
};

// A double's exact value needs at most 767 significant digits and 1074 after the point.
constexpr int kMaxFixedBuffer = 1100;

Digits digitsOf(double magnitude, DoubleToStringConverter::DtoaMode mode, int fractionDigits) {
    std::array<char, kMaxFixedBuffer + 2> buffer{};
    bool negative = false;
    int length = 0;
    int point = 0;
    DoubleToStringConverter::DoubleToAscii(magnitude, mode, fractionDigits, buffer.data(), static_cast<int>(buffer.size()),
                                           &negative, &length, &point);
    return {std::string(buffer.data(), static_cast<std::size_t>(length)), point};
}

// The digits laid out with the point where it falls: "0.00" + digits, digits with a point inside,
// or digits followed by zeros; fractionDigits digits after the point (none: no point).
std::string plainForm(const Digits& d, int fractionDigits) {
    const int length = static_cast<int>(d.digits.size());
    std::string text;
    if (d.point <= 0) {
        text = "0";
    } else {
        text = d.digits.substr(0, static_cast<std::size_t>(std::min(d.point, length)));
        if (d.point > length) text.append(static_cast<std::size_t>(d.point - length), '0');
    }
    if (fractionDigits == 0) return text;
    text += '.';
    for (int position = d.point; position < d.point + fractionDigits; ++position) {
        text += position >= 0 && position < length ? d.digits[static_cast<std::size_t>(position)] : '0';
    }
    return text;
}

// The digits after the point a plain form needs to show every digit.
int fractionDigitsOf(const Digits& d) { return std::max(0, static_cast<int>(d.digits.size()) - d.point); }

// One digit, a point and the rest when there is a rest, then "e", the sign and two digits or more.
std::string exponentForm(const Digits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
    const int exponent = d.point - 1;
    text += exponent < 0 ? "e-" : "e+";
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) text += '0';
    return text + exponentDigits;
}

std::string signOf(double value) { return std::signbit(value) ? "-" : ""; }

// Whether the value lies exactly halfway between two numbers of fractionDigits decimals: that is
// when it is an odd multiple of 2^-(fractionDigits + 1) (10^n * v = k + 1/2 holds for a sum of powers
// of two only then). Scaling by a power of two is exact.
bool isHalfway(double magnitude, int fractionDigits) {
    const double scaled = std::ldexp(magnitude, fractionDigits + 1);
    return std::isfinite(scaled) && std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

}  // namespace

std::string decimalText(double value) {
    if (std::isnan(value)) return signOf(value) + "nan";
    if (std::isinf(value)) return signOf(value) + "inf";
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return signOf(value) + "0";
    const Digits d = digitsOf(magnitude, DoubleToStringConverter::SHORTEST, 0);
    const std::string exponent = exponentForm(d);
    const auto length = static_cast<int>(d.digits.size());
    // The plain form is as long as the digits and the point take, or as the whole part is.
    const int plainLength = d.point >= length ? d.point : std::max(d.point, 1) + 1 + fractionDigitsOf(d);
    // The shorter of the two; the plain one when they are as long.
    if (static_cast<std::size_t>(plainLength) > exponent.size()) return signOf(value) + exponent;
    // Of the whole numbers of that many digits that read back as the value, the nearest is the value
    // itself: digit for digit, not the shortest digits padded with zeros.
    if (d.point > length) return signOf(value) + plainForm(digitsOf(magnitude, DoubleToStringConverter::FIXED, 0), 0);
    return signOf(value) + plainForm(d, fractionDigitsOf(d));
}

std::string decimalText(double value, int fractionDigits) {
    if (std::isnan(value)) return signOf(value) + "nan";
    if (std::isinf(value)) return signOf(value) + "inf";
    const double magnitude = std::fabs(value);
    Digits d = digitsOf(magnitude, DoubleToStringConverter::FIXED, fractionDigits);
    if (isHalfway(magnitude, fractionDigits)) {
        // The library rounds a half away from zero; the last digit must come out even. The value's
        // exact digits end one place further, in a 5: dropping it rounds down, which is right when
        // the digit before it is even.
        const Digits exact = digitsOf(magnitude, DoubleToStringConverter::FIXED, fractionDigits + 1);
        const int keptLength = static_cast<int>(exact.digits.size()) - 1;
        const char lastKept = keptLength > 0 ? exact.digits[static_cast<std::size_t>(keptLength - 1)] : '0';
        if ((lastKept - '0') % 2 == 0) d = {exact.digits.substr(0, static_cast<std::size_t>(keptLength)), exact.point};
    }
    return signOf(value) + plainForm(d, fractionDigits);
}

std::optional<DecimalReading> readDecimal(std::string_view text) {
    // The library takes a "+" before the number too.
    if (text.empty() || text[0] == '+') return std::nullopt;
    const StringToDoubleConverter converter(StringToDoubleConverter::ALLOW_TRAILING_JUNK, 0.0,
                                            std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    int length = 0;
    const auto size = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    const double value = converter.StringToDouble(text.data(), size, &length);
    if (length == 0 || std::isnan(value)) return std::nullopt;
    const std::string_view number = text.substr(0, static_cast<std::size_t>(length));
    // Beyond the range: infinity from digits, or zero from digits that are not all zeros.
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const bool inRange = !std::isinf(value) && (value != 0.0 || mantissa.find_first_of("123456789") == std::string_view::npos);
    return DecimalReading{value, static_cast<std::size_t>(length), inRange};
}

}  // namespace platform
