// twoNumbers: every row of its table (twoNumbers_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table twoNumbers();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::twoNumbers);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program,
                                      {.seeds = {"6 5\n", "-6\n1\n", "2 3.5", "5 2\n", "0 -0\n"}});
}

}  // namespace
