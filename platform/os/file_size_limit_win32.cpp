// Windows: no limit ends a program with a signal; a write past a disk quota fails by itself.
#include "platform/os/file_size_limit.h"

namespace platform {

struct FileSizeLimitFailsWrites::Earlier {};

FileSizeLimitFailsWrites::FileSizeLimitFailsWrites() = default;
FileSizeLimitFailsWrites::~FileSizeLimitFailsWrites() = default;

}  // namespace platform
