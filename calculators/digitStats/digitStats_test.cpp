// digitStats: every row of its table (digitStats_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table digitStats();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::digitStats);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program, {.seeds = {"7\n123\n", "9 0 -5 25\n", "2147483647\n",
                                                          "abc 5\n12abc\n105\n", "-1\n+99"}});
}

}  // namespace
