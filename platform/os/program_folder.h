// The folder the running program's file is in, where files installed with it are looked for.
#pragma once

#include <filesystem>

namespace platform {

// Empty when the system does not say.
std::filesystem::path programFolder();

}  // namespace platform
