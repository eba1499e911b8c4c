// Numbertext and Textnumber: the program's numbers as text and back, independent of the C locale.
#include "platform/numbers.h"

#include <cmath>
#include <cstdint>

#include "platform/decimal.h"

namespace platform {

namespace {

// Whole values below this are exact integers in a double and are written digit for digit; the
// shortest round-trip form would write 1000000 as "1e+06".
constexpr double kWholeDigitsLimit = 1e16;

std::string shortestDigits(double magnitude) {
    std::string digits = decimalText(magnitude);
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

double Textnumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0.0;
    text.remove_prefix(start);

    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // One sign only: "--5" and "+-5" hold no number.
    if (text.empty() || text[0] == '-') return 0.0;
    // Beyond a double's range the reading saturates to infinity or vanishes to zero.
    const auto reading = readDecimal(text);
    if (!reading) return 0.0;
    return negative ? -reading->value : reading->value;
}

}  // namespace platform
