// palindromeCheck: every row of its table (palindromeCheck_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table palindromeCheck();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::palindromeCheck);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program,
        {.seeds = {"level\n", "hello\n", "race car\n", "\n\n  abba"}, .allowedStatuses = {0, 1}});
}

}  // namespace
