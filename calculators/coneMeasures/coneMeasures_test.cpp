// coneMeasures: every row of its table (coneMeasures_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table coneMeasures();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::coneMeasures);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program,
                                      {.seeds = {"3 5\n", "20\n25\n", "2 2", "5 3\n", "-1 nan\n"}});
}

}  // namespace
