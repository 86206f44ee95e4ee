// answerGrader: every row of its table (answerGrader_cases.cpp). It reads nothing, so its table
// has no random inputs.
#include "table_test.h"

namespace tables {
runner::Table answerGrader();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_ROWS(program, tables::answerGrader);

}  // namespace
