#include <string>

#include "table_test.h"

namespace tables {
runner::Table evenSum2D();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::evenSum2D);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program,
        {.seeds = {"1 2 3 4\n5 6 7 8\n9 10 11 12\n",
                   "2147483646 2147483646 2147483646 2147483646\n"
                   "2147483646 2147483646 2147483646 2147483646\n"
                   "2147483646 2147483646 2147483646 2147483646\n",
                   "-4 -3 0 1 1 1 1 1 1 1 1 1\n", "+2 -0 007 -2147483648 1 3 5 7 9 0 0 0"}});
}

}  // namespace
