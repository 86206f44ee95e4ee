// longitudeDms: every row of its table (longitudeDms_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table longitudeDms();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::longitudeDms);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program,
                                      {.seeds = {"33.3\n", "0.7", "180\n", "-0.5\n", "nan\n"}});
}

}  // namespace
