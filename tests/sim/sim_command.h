// What the tests of the belemchek-sim command share: the command, a folder with the program's files,
// and a script that takes one whole test in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace simrun_testing {

inline const std::filesystem::path kSim = BELEMCHEK_SIM;
inline const std::filesystem::path kFont = std::filesystem::path(BELEMCHEK_SOURCE_DIR) / "data" / "font9.tmf";

// A folder with what the program needs: the font and a bank of one question, whose right answer is 2.
inline void installProgramFiles(const std::filesystem::path& folder) {
    std::filesystem::copy_file(kFont, folder / "font9.tmf");
    std::ofstream bank(folder / "test4.TXT", std::ios::binary);
    bank << "Sample test\r\n1\r\n1\r\nTwo and two\r\nmake\r\nthree\r\nfour\r\nfive\r\nsix\r\n2\r\n";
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
