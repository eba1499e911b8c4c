// Names in a folder that open no file, for the tests of what refuses them: a named pipe, which would
// hold an open until another program opened its other end, a local socket, and a device. POSIX
// systems put a named pipe or a socket at any name in any folder. Windows keeps its pipes under \\.\pipe\ and its devices under a few
// reserved names (NUL, CON) that every folder has, so no other name there can be anything but a file
// or a folder. A browser build has no named pipes and no local sockets, but has the device /dev/null. One form per system
// (not_a_file_posix.cpp, not_a_file_win32.cpp, not_a_file_web.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Why this system cannot make a named pipe at a name of the test's choosing; empty where it can.
std::string whyNoNamedPipeHere();
// Why this system cannot bind a local socket to a name of the test's choosing; empty where it can.
std::string whyNoSocketHere();
// Makes a named pipe at path (where whyNoNamedPipeHere() is empty).
void makeNamedPipe(const std::filesystem::path& path);
// Opens and closes the other end of the named pipe at path without waiting, so that an open waiting
// on it ends.
void openOtherEnd(const std::filesystem::path& path);

// A name that, in `folder`, opens something that is not a file: a named pipe made there (POSIX), the
// device NUL that every folder has (Windows), or a link made there to /dev/null (a browser build).
std::string nameOfSomethingNotAFile(const std::filesystem::path& folder);

}  // namespace testing_support
