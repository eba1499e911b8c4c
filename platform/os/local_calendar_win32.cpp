/*
 * The C runtime's localtime_s fills the caller's tm, and its zero return becomes true.
 */
#include "platform/os/local_calendar.h"

namespace platform::os {

bool localCalendar(std::time_t seconds, std::tm& out) { return localtime_s(&out, &seconds) == 0; }

}  // namespace platform::os
