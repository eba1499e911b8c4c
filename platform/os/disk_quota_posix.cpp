/*
 * POSIX: a full quota has its own error number.
 */
#include "platform/os/disk_quota.h"

#include <cerrno>

namespace platform::os {

// ENOSPC, a full disk, gives false here.
bool isDiskQuotaFull(int error) { return error == EDQUOT; }

}  // namespace platform::os
