// On Linux the program's words for why a file could not be used are the ones it has always shown,
// glibc's, for every error number there is, as the system's error codes and as the C library's.
#include <gtest/gtest.h>

#include <system_error>

#include "platform/error_words.h"

TEST(ErrorWords, OnLinuxAreGlibcsForEveryErrorNumber) {
    for (int error = 1; error < 134; ++error) {
        SCOPED_TRACE(error);
        EXPECT_EQ(platform::errorWords({error, std::generic_category()}), std::generic_category().message(error));
        EXPECT_EQ(platform::errorWords({error, std::system_category()}), std::system_category().message(error));
    }
}
