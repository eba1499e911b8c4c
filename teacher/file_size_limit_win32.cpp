// Windows: no limit ends a program with a signal; a write past a disk quota fails by itself, which the
// tool already reports.
#include "teacher/file_size_limit.h"

namespace teacher {

void letFileSizeLimitFailWrites() {}

}  // namespace teacher
