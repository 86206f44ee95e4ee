// The GoogleTest adapter: a failing case reports the checker's words, not GoogleTest's.
#include "table_test.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>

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

// A program that reads nothing registers no random test (RUNNER_TABLE_ROWS); one that does
// so by mistake fails rather than passes unnoticed.
TEST(ExpectCleanRandomRuns, ATableWithoutAGeneratorFails) {
    EXPECT_NONFATAL_FAILURE(runner::expectCleanRandomRuns(
                                "/bin/true", {.program = "silent", .cases = {}, .random = nullptr}),
                            "silent's table has no random inputs to run");
}

// /bin/sh runs each random input as a script: every one prints to stderr, and the failure
// names the seed that repeats it.
TEST(ExpectCleanRandomRuns, AFailureNamesTheSeedOfTheRandomChecks) {
    setenv("RANDOM_INPUT_SEED", "5", 1);
    EXPECT_NONFATAL_FAILURE(
        runner::expectCleanRandomRuns("/bin/sh",
                                      {.program = "noisy",
                                       .cases = {},
                                       .random =
                                           [](runner::Draw& d) {
                                               d.count(0, 9);
                                               return runner::Input{"echo x >&2\n", {}};
                                           }},
                                      3),
        "random input 1 of 3 of seed 5 (rerun with RANDOM_INPUT_SEED=5) ends with a message on "
        "stderr");
    unsetenv("RANDOM_INPUT_SEED");
}

TEST(ExpectSameBytes, NamesTheFirstByteThatDiffers) {
    EXPECT_NONFATAL_FAILURE(runner::expectSameBytes("abcXe", "abcde"),
                            "stdout differs at byte 3 (line 1, column 4");
    runner::expectSameBytes("same", "same");
}

}  // namespace
