// The GoogleTest adapter: a failing case reports the checker's words, not GoogleTest's.
#include "table_test.h"

#include <gtest/gtest-spi.h>

namespace {

// /bin/sh with no arguments runs its stdin as a script: a candidate made of the case's input.
TEST(ExpectCase, AFailureShowsTheReportAndTheHint) {
    EXPECT_NONFATAL_FAILURE(
        runner::expectCase("/bin/sh", {.name = "shell", .input = "printf a", .out = "a\n"}),
        "hint: The line feed (\\n) at the very end is missing.");
    runner::expectCase("/bin/sh", {.name = "shell", .input = "printf 'a\\n'", .out = "a\n"});
}

TEST(ExpectCase, ACaseWithAnAddressSpaceLimitIsSkippedInTheSanitizerBuild) {
    if (!runner::sanitized()) GTEST_SKIP() << "only the sanitizer build skips such a case";
    // Run, the case would fail: the shell prints nothing.
    runner::expectCase("/bin/sh", {.name = "limited", .out = "x", .addressSpaceLimit = 1});
    EXPECT_TRUE(IsSkipped());
}

TEST(ExpectSameBytes, NamesTheFirstByteThatDiffers) {
    EXPECT_NONFATAL_FAILURE(runner::expectSameBytes("abcXe", "abcde"),
                            "stdout differs at byte 3 (line 1, column 4");
    runner::expectSameBytes("same", "same");
}

}  // namespace
