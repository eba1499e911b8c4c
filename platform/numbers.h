// Numbers as the program writes and reads them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A blank (or "-" for a negative number) and then the digits; a whole value has no decimal point.
std::string Numbertext(double value);

// Skips leading blanks (spaces and tabs) and reads the longest decimal number there: an optional sign,
// digits, an optional point with digits, an optional exponent. 0 when no number stands there.
double Textnumber(std::string_view text);

}  // namespace platform
