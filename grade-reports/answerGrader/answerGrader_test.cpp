// answerGrader: every row of its table (answerGrader_cases.cpp).
#include "table_test.h"

namespace tables {
runner::Table answerGrader();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::answerGrader);

}  // namespace
