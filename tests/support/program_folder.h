// The program's folder for one test: the real font (data/font9.tmf) and a question bank, the small
// good one unless told otherwise, in a temporary folder of its own that is removed with everything in
// it at the end of the test; or the same files put into a folder the test has made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/bank_builder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The font and these bytes as test4.TXT into `folder`; std::nullopt: no bank.
inline void putProgramFiles(const std::filesystem::path& folder, std::optional<std::string_view> bank) {
    TempDir::writeFile(folder / "font9.tmf", sourceTreeFile("data/font9.tmf"));
    if (bank) TempDir::writeFile(folder / "test4.TXT", *bank);
}

class ProgramFolder : public TempDir {
public:
    ProgramFolder() : ProgramFolder(smallBank()) {}
    explicit ProgramFolder(std::optional<std::string_view> bank) { putProgramFiles(path(), bank); }

    void remove(std::string_view name) const { std::filesystem::remove(*this / name); }
    [[nodiscard]] bool exists(std::string_view name) const { return std::filesystem::exists(*this / name); }
};

}  // namespace testing_support
