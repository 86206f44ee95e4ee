// What answerGrader prints: the table of grades for the answers built into it.
#include <cerrno>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table answerGrader();

namespace {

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

}  // namespace

// The program reads nothing: it has no random inputs.
runner::Table answerGrader() {
    return {
        .program = "answerGrader",
        .cases = runner::join({
            runner::defined({
                // No file is read or written: the working directory stays empty.
                {.name = "grades_of_the_six_students",
                 .out = table,
                 .after = std::vector<runner::Entry>{}},
                // The answers are built in: what is typed on the console changes nothing.
                {.name = "console_input_is_ignored",
                 .input = std::string("F F F\n\0junk 42\n", 15),
                 .out = table},
            }),
            runner::hardening({
                runner::stdoutFullCase(""),
                runner::stdoutSealedCase(""),
                {.name = "stdout_closed",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
            }),
        }),
        .random = nullptr,
    };
}

}  // namespace tables
