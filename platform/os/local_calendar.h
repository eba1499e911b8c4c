// A moment of the system clock as a date and time of day in the computer's own time zone.
#pragma once

#include <ctime>

namespace platform::os {

// False where the system cannot say (a moment outside its calendar).
bool localCalendar(std::time_t seconds, std::tm& out);

}  // namespace platform::os
