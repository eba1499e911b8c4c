// A browser build: no limit on one program's files.
#include "tests/support/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

std::string whyNoFileSizeLimit() {
    return "a browser build has no limit on the size of one program's files (ulimit -f), nor a child "
           "process to set one in";
}

std::vector<std::string> withFileSizeLimit(const std::vector<std::string>&, int) {
    throw std::logic_error(whyNoFileSizeLimit());
}

}  // namespace testing_support
