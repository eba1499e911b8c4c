// A user's disk quota, where the system keeps them: a full one is told as a full disk is.
#pragma once

namespace platform::os {

// Whether the C library's error number `error` says the user's quota is used up.
bool isDiskQuotaFull(int error);

}  // namespace platform::os
