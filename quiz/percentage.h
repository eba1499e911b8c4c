// The share of wrong answers as the program's marks are given from it: the error percentage, the
// right percentage and the mark.
//
// The program computes the percentage in the x87 extended format (a 64-bit significand, every step
// rounded to nearest, ties to even), and the marks pupils got depend on its exact result: where the
// true percentage is a half that the quotient cannot hold, the rounded quotient decides the whole
// number (59 errors of 200 give 29, not 30). The steps are done here exactly in integers, so the
// result is the same on every host whatever its long double is.
#pragma once

#include <cstdint>

namespace quiz {

// (errors / n) x 100 in extended precision, rounded to a whole number, halves to even.
// 0 <= errors <= n, 1 <= n <= 32767.
int errorPercentage(int errors, int n);

// 100 minus the error percentage, computed again by the same steps: the subtraction is of the whole
// number, so the two always add up to 100 (59 errors of 200: 29 and 71; subtracting the unrounded
// 29.49999... in extended precision would land on 70.5 and give 70).
int rightPercentage(int errors, int n);

// The mark from the error percentage: below 10 gives 5, below 20 gives 4, below 30 gives 3, else 2.
std::int16_t markFor(int errorPercentage);

}  // namespace quiz
