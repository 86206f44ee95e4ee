// scoreStats: every row of its table (scoreStats_cases.cpp), then random bytes.
#include "table_test.h"

#include <string>

namespace tables {
runner::Table scoreStats();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::scoreStats);

// Thirty grades 1..30, seven to a line.
std::string thirtyGrades() {
    std::string text;
    for (int g = 1; g <= 30; ++g) text += std::to_string(g) + (g % 7 == 0 ? "\n" : " ");
    return text;
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"70 80 90\n", "90 85.5 60", thirtyGrades(), "-1e3 0x1p3 inf nan\n"},
                  .inputFile = "scores.txt"});
}

}  // namespace
