// What the tests of the belemchek-sim command share: the command, a bank for the program's folder, and
// a script that takes one whole test in it.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/bank_builder.h"

namespace simrun_testing {

inline const std::filesystem::path kSim = BELEMCHEK_SIM;

// A bank of one question, whose right answer is 2, for the program's folder (with the font:
// testing_support::putProgramFiles).
inline std::string oneQuestionBank() {
    return testing_support::BankBuilder("Sample test")
        .question({"Two and two", "make", {"three", "four", "five", "six"}, "2"})
        .bytes();
}

// One pupil's whole test in that folder, answered right, then out through the menu.
inline const std::string kPupilLine = "Әлфия  7нче класс укучысы";  // as the record has it, in UTF-8
inline constexpr const char* kWholeTest =
    "wait\nkey Space\n"                                               // the title
    "wait\nkey Enter\ntype Әлфия\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n"  // "Тест", name and class
    "wait\nkey Down\nwait\nkey Enter\n"                               // answer 2
    "wait\nkey Space\n"                                               // the results
    "wait\nkey Up\nwait\nkey Enter\nend\n";                           // "Программадан чыгу"

// The line on the screen (and on standard output) while another program holds the log.
inline const std::string kHeldNotice = "rezf.txt is in use by another program; the result will be saved when it is free";

}  // namespace simrun_testing
