// The file is on a disk: once closed it is kept.
#include "platform/os/appended.h"

namespace platform {

void fileAppended(const std::filesystem::path& /*file*/, std::string_view /*record*/) {}

}  // namespace platform
