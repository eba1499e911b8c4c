// Windows: no limit on one program's files.
#include "tests/support/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

std::string whyNoFileSizeLimit() {
    return "Windows has no limit on the size of one program's files (ulimit -f), nor a device that is always "
           "full, to make a write fail part way";
}

std::vector<std::string> withFileSizeLimit(const std::vector<std::string>&, int) {
    throw std::logic_error(whyNoFileSizeLimit());
}

}  // namespace testing_support
