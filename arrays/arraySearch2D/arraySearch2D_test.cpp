#include <string>

#include "table_test.h"

namespace tables {
runner::Table arraySearch2D();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::arraySearch2D);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program,
        {.seeds = {"1 2 5\n3 4 6\n7 8 9\n5 0 0\n5\n", "1 2 3\n4 5 6\n7 8 9\n10 11 12\n13\n",
                   "-1 -2147483648 2147483647 0 +3 -0 7 7 7 7 7 7\n-1\n"}});
}

}  // namespace
