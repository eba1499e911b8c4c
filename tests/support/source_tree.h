// The files of the source tree a test reads as they are committed: the shipped font and sample bank,
// the committed pictures, the banks a test keeps beside it. BELEMCHEK_SOURCE_DIR is the top of the
// tree, given to every test program by its build.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace testing_support {

// Where the file at `relative` ("data/font9.tmf") from the top of the source tree is.
inline std::filesystem::path sourceTreePath(std::string_view relative) {
    return std::filesystem::path(BELEMCHEK_SOURCE_DIR) / std::filesystem::path(relative);
}

// That file's bytes; throws when it cannot be read.
inline std::string sourceTreeFile(std::string_view relative) { return TempDir::readFile(sourceTreePath(relative)); }

}  // namespace testing_support
