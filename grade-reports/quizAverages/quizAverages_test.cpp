// quizAverages: every row of its table (quizAverages_cases.cpp), then random bytes.
#include "table_test.h"

namespace tables {
runner::Table quizAverages();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::quizAverages);

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"101 80 90 70 60 100\n102 85 90 78 92 88\n103 70 75 80 85 90\n"
                            "104 95 92.5 98 100 89\n105 60 65.5 72 58 70\n",
                            "1 8.5e1 0x1p6 +10 -5 .5 2 inf 1 2 3 4 3 1 nan 2 3 4 4 1 1 1 1 1 "
                            "-5 1e400 0 0 0 0",
                            "007\t1\t2\t3\t4\t5\r\n-0 1 2 3 4 5\n+9 1 2 3 4 5\n"
                            "2147483647 1 2 3 4 5\n-2147483648 1 2 3 4 5\n6 1 2 3\n"},
                  .inputFile = "grades.txt"});
}

}  // namespace
