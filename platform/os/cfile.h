// A C stream on a file named by a path, whatever letters the path holds (a folder "Белемчек папка"):
// std::fopen takes a narrow name, which Windows reads in its ANSI code page, not as the path's own.
#pragma once

#include <cstdio>
#include <filesystem>

namespace platform {

// As std::fopen with `mode`; nullptr and errno set when the file cannot be opened.
std::FILE* openCFile(const std::filesystem::path& path, const char* mode);
// A file that did not exist, made for writing bytes ("wbx"); nullptr and errno set (EEXIST when it
// existed) when it cannot be made. Not every C library takes the "x" of fopen.
std::FILE* openNewCFile(const std::filesystem::path& path);

}  // namespace platform
