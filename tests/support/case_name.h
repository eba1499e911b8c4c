// Pieces of the names of parameterised cases. GoogleTest takes a case's name from letters, digits
// and '_' only, and ctest lists the tests under it, so a name made from the case stays the same in
// every build (without one, a case is named by its bytes, heap addresses among them).
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A whole number as a name piece: "3", "Minus3".
inline std::string caseNumber(int n) {
    return n < 0 ? "Minus" + std::to_string(-static_cast<long long>(n)) : std::to_string(n);
}

// A text as a name piece: itself, or "Empty".
inline std::string caseText(std::string_view text) { return text.empty() ? std::string("Empty") : std::string(text); }

}  // namespace testing_support
