#include "legacy.h"

#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

// Against the sheet T T F F T: student 1 matches questions 1 and 5, student 2 (all T) the
// three T questions, student 3 every question, student 4 questions 2 to 4, student 5 (all F)
// the two F questions, student 6 only question 2.
const std::string table =
    "Student#\t\tGrade out of 25\n"
    "1\t\t\t10\n"
    "2\t\t\t15\n"
    "3\t\t\t25\n"
    "4\t\t\t15\n"
    "5\t\t\t10\n"
    "6\t\t\t5\n";

class Report : public testing::TestWithParam<Case> {};
TEST_P(Report, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    BuiltInAnswers, Report,
    testing::Values(
        // No file is read or written: the working directory stays empty.
        Case{.name = "grades_of_the_six_students", .out = table,
             .after = std::vector<runner::Entry>{}},
        // The answers are built in: what is typed on the console changes nothing.
        Case{.name = "console_input_is_ignored",
             .input = std::string("F F F\n\0junk 42\n", 15), .out = table}),
    runner::caseName);

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, ""); }

}  // namespace
