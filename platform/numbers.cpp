// Numbertext and Textnumber: the program's numbers as text and back, independent of the C locale.
#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace platform {

namespace {

// Whole values below this are exact integers in a double and are written digit for digit; the
// shortest round-trip form would write 1000000 as "1e+06".
constexpr double kWholeDigitsLimit = 1e16;

std::string shortestDigits(double magnitude) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), result.ptr);
    // BASIC writes 0.5 as ".5": the zero before the point is left out.
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return digits;
}

}  // namespace

std::string Numbertext(double value) {
    const char sign = std::signbit(value) && value != 0.0 ? '-' : ' ';
    if (std::isnan(value)) return " nan";
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) return std::string(1, sign) + "inf";
    if (magnitude < kWholeDigitsLimit && std::floor(magnitude) == magnitude) {
        return sign + std::to_string(static_cast<std::int64_t>(magnitude));
    }
    return sign + shortestDigits(magnitude);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The extent of a decimal number at the front of text (without a sign), and the decimal position
// of its first significant digit, which tells an overflow from an underflow when the value is out
// of range for a double.
struct NumberExtent {
    std::size_t length = 0;       // 0: no number stands there
    std::int64_t magnitude = 0;   // the number is about 10^magnitude
};

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

NumberExtent measureNumber(std::string_view text) {
    const std::size_t integerEnd = skipDigits(text, 0);
    std::size_t end = integerEnd;
    std::size_t fractionEnd = integerEnd;
    if (end < text.size() && text[end] == '.') {
        fractionEnd = skipDigits(text, end + 1);
        end = fractionEnd;
    }
    const bool hasDigit = integerEnd > 0 || fractionEnd > integerEnd + 1;
    if (!hasDigit) return {};

    // Decimal position of the first non-zero digit: 2 for 123.4, -1 for 0.05.
    std::int64_t magnitude = 0;
    const auto firstSignificant = text.substr(0, end).find_first_of("123456789");
    if (firstSignificant != std::string_view::npos) {
        magnitude = firstSignificant < integerEnd
                        ? static_cast<std::int64_t>(integerEnd - firstSignificant) - 1
                        : -static_cast<std::int64_t>(firstSignificant - integerEnd);
    }

    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t at = end + 1;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        const std::size_t exponentEnd = skipDigits(text, at);
        if (exponentEnd > at) {
            std::int64_t exponent = 0;
            constexpr std::int64_t kSaturated = 1'000'000'000;  // far beyond any double's range
            for (std::size_t i = at; i < exponentEnd && exponent < kSaturated; ++i) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            magnitude += negative ? -exponent : exponent;
            end = exponentEnd;
        }
    }
    return {end, magnitude};
}

}  // namespace

double Textnumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0.0;
    text.remove_prefix(start);

    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const NumberExtent extent = measureNumber(text);
    if (extent.length == 0) return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + extent.length, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = extent.magnitude > 0 ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc{}) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace platform
