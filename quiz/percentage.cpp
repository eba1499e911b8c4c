// The error percentage in x87 extended arithmetic, done exactly in integers.
//
// An extended value is a 64-bit significand m (2^63 <= m < 2^64, or 0) times 2^e. Each step computes
// its exact result (for the quotient: more than 64 bits of it and whether a remainder is left) as a
// wide integer and rounds that to 64 significant bits, to nearest, ties to even, as the x87 does
// with its precision control at 64 bits.
#include "quiz/percentage.h"

#include <stdexcept>
#include <string>

namespace quiz {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kSignificandBits = 64;

struct Extended {
    std::uint64_t significand = 0;  // 0, or 2^63 to 2^64 - 1
    int exponent = 0;               // value = significand x 2^exponent
};

int bitLength(Wide value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

// value x 2^exponent rounded to 64 significant bits; value is 0 or longer than 64 bits. When inexact,
// the true value lies above value x 2^exponent by less than one unit of value's last bit.
Extended rounded(Wide value, int exponent, bool inexact) {
    if (value == 0) return {};
    int dropped = bitLength(value) - kSignificandBits;
    Wide kept = value >> dropped;
    const Wide rest = value & ((Wide{1} << dropped) - 1);
    const Wide half = Wide{1} << (dropped - 1);
    // Exactly half way only when nothing more lies below; then the even significand wins.
    if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) {
        ++kept;
        if (kept >> kSignificandBits != 0) {  // 2^64: one bit longer
            kept >>= 1;
            ++dropped;
        }
    }
    return {static_cast<std::uint64_t>(kept), exponent + dropped};
}

// errors / n: the quotient is taken to more than 64 bits (2^65 or more), the remainder decides
// whether anything lies below it. errors < 2^31 and the shift below 97 keep the dividend in 128 bits.
Extended quotient(int errors, int n) {
    const int shift = kSignificandBits + 1 + bitLength(static_cast<Wide>(n));
    const Wide dividend = static_cast<Wide>(errors) << shift;
    const Wide divisor = static_cast<Wide>(n);
    return rounded(dividend / divisor, -shift, dividend % divisor != 0);
}

// The percentage: the quotient times 100, whose exact product has at most 71 bits.
Extended percentage(int errors, int n) {
    const Extended q = quotient(errors, n);
    return rounded(static_cast<Wide>(q.significand) * 100, q.exponent, false);
}

// Percentages are from 0 to 100, so the exponent is negative (at most -56) for any non-zero value.
int wholeHalfEven(Extended x) {
    if (x.significand == 0) return 0;
    const int fractionBits = -x.exponent;
    // Below 2^64 x 2^-65, that is below one half.
    if (fractionBits > kSignificandBits) return 0;
    const Wide significand = x.significand;
    Wide whole = significand >> fractionBits;
    const Wide rest = significand & ((Wide{1} << fractionBits) - 1);
    const Wide half = Wide{1} << (fractionBits - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    return static_cast<int>(whole);
}

void checkCounts(int errors, int n) {
    if (n < 1 || errors < 0 || errors > n) {
        throw std::invalid_argument("error count " + std::to_string(errors) + " of " + std::to_string(n));
    }
}

}  // namespace

int errorPercentage(int errors, int n) {
    checkCounts(errors, n);
    return wholeHalfEven(percentage(errors, n));
}

int rightPercentage(int errors, int n) { return 100 - errorPercentage(errors, n); }

std::int16_t markFor(int errorPercentage) {
    if (errorPercentage < 10) return 5;
    if (errorPercentage < 20) return 4;
    if (errorPercentage < 30) return 3;
    return 2;
}

}  // namespace quiz
