// What the system is told once a record has been appended, whole, and its file closed. A file on a
// disk needs nothing more; in a browser the program's folder lives in the page's memory, and the page
// keeps the file in the browser's own storage from there.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// record: the bytes just appended to file, all of them, as they now stand at its end.
void fileAppended(const std::filesystem::path& file, std::string_view record);

}  // namespace platform
