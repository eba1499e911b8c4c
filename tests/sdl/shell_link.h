// What a Windows shortcut (a .lnk file, the Shell Link format) says about the program it starts: the
// target's path and the working folder it starts the program in. Text that Windows writes in UTF-16
// (a shortcut's strings, a registry export) read as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdltest {

struct ShellLink {
    std::string target;         // the target's local path, "C:\...\belemchek.exe"
    std::string workingFolder;  // empty when the shortcut names none
    std::string arguments;
};

// nullopt when the bytes are not a shell link or end before what they announce.
std::optional<ShellLink> readShellLink(std::string_view bytes);

// UTF-16 little-endian code units (a byte-order mark at the start is dropped) as UTF-8.
std::string utf8FromUtf16le(std::string_view bytes);

}  // namespace sdltest
