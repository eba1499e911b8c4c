#include "platform/os/disk_quota.h"

namespace platform::os {

// Windows tells a full quota with an error of its own (ERROR_DISK_QUOTA_EXCEEDED), not the C
// library's number.
bool isDiskQuotaFull(int) { return false; }

}  // namespace platform::os
