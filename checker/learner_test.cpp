// Learners' programs, each with one typical mistake, in several languages (checker/tests and
// checker/tests/learners), run through the built console-check: the first hint printed names
// the mistake, in the program's language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "needs_sandbox.h"
#include "run/executable.h"
#include "run/runner.h"
#include "run_checker.h"
#include "temp_folder.h"

namespace {

using checker::testing::cCompiler;
using checker::testing::firstHint;

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The candidates, copied once into a folder open to every user: without the sandbox, as root,
// a candidate runs as a user of its own, to whom the source tree's folder may be closed.
struct CandidatesCopy : checker::testing::TempFolder {
    CandidatesCopy() : TempFolder("learner-candidates") { copyIn(CANDIDATES_DIR); }
};

// The static object is made on the first call and shared by every later row in this process, so
// the folder is filled once and stays until the program ends. A row that builds a C program writes
// it into this copy, not into the source tree.
std::string copyDir() {
    static const CandidatesCopy copy;
    return copy.dir();
}

// One learner's program with one mistake, and the words that the first hint must hold.
struct Learner {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique among the rows
    // and made of letters, digits and underscores only.
    std::string name;
    std::string program;
    // The command after "--"; "@/" stands for the folder of the candidates.
    std::vector<std::string> command;
    // The one case given to --case: no other case of the program is checked, so the first hint
    // printed can only be about this one.
    std::string row;
    std::vector<std::string> words;
    // Relative to the candidates' folder, without "@/". Where it is set, the command's first word
    // is the path the compiler writes to.
    std::string cSource = "";  // a C source that the command's program is built from first
    // Further options for the checker itself, put before the program's name.
    std::vector<std::string> options = {};
};
// GoogleTest finds this function by argument-dependent lookup and prints a row's name in its
// messages; without it a row would be shown as raw bytes.
void PrintTo(const Learner& l, std::ostream* os) { *os << l.name; }

class LearnerMistake : public testing::TestWithParam<Learner> {};
// Checks one row from end to end: a C candidate is built if the row has one, the checker runs as a
// separate process on a single case, and its first hint is searched for the row's words. A missing
// sandbox, interpreter or compiler skips the row.
TEST_P(LearnerMistake, TheFirstHintNamesIt) {
    // The checker runs candidates in a sandbox unless told otherwise and ends with status 2 where
    // it has none, so the row would fail for a reason unrelated to its hint.
    if (const std::string why = checker::testing::noSandbox(); !why.empty()) GTEST_SKIP() << why;
    const Learner& l = GetParam();
    const std::string dir = copyDir();
    std::vector<std::string> command;
    // substr(1) drops only the "@" and keeps the slash: with the copy in /tmp/x, "@/twoNumbers.sh"
    // becomes /tmp/x/twoNumbers.sh. Other words, such as "swapped", pass unchanged.
    for (const std::string& part : l.command)
        command.push_back(part.starts_with("@/") ? dir + part.substr(1) : part);
    // An interpreter this machine lacks is a row that cannot run here, not a failure.
    if (l.cSource.empty() && command.front().starts_with("/") &&
        !runner::isExecutableFile(command.front()))
        GTEST_SKIP() << command.front() << " is not installed";
    // The check above leaves out rows with a C source, since their program need not exist until
    // this step has made it.
    if (!l.cSource.empty()) {
        const std::string compiler = cCompiler();
        if (compiler.empty()) GTEST_SKIP() << "no C compiler found";
        // -fwrapv makes signed overflow wrap around instead of being undefined, so a sum kept in
        // an int goes wrong in the same way at each run and its hint can be relied on.
        const runner::Result built = runner::run(
            {compiler, "-std=c99", "-fwrapv", "-o", command.front(), dir + "/" + l.cSource}, "");
        ASSERT_EQ(built.ending(), "exit status 0") << built.err;
    }
    // The checker's own options come first, then the program's name; what follows "--" is the
    // candidate's command, whose words such as -v or -f must not be taken for options of the
    // checker.
    std::vector<std::string> args = {CHECKER_PATH, "--case", l.row};
    args.insert(args.end(), l.options.begin(), l.options.end());
    args.push_back(l.program);
    args.push_back("--");
    args.insert(args.end(), command.begin(), command.end());
    runner::Options options;
    // A limit on the checker's whole run, which can hold several runs of the candidate and of our
    // own builds; a row's --timeout is a separate one, passed on to the checker.
    options.timeout = 120s;
    const runner::Result r = runner::run(args, "", {}, options);
    // Status 1 means that the check was carried out and did not pass; 0 would mean that the
    // mistake went unnoticed, 2 that the checker itself stopped on an error. Without a failed case
    // there is no hint to search, so the test ends here.
    ASSERT_EQ(r.ending(), "exit status 1") << r.out << r.err;
    const std::string hint = firstHint(r.out);
    for (const std::string& word : l.words)
        EXPECT_NE(hint.find(word), std::string::npos) << "\"" << word << "\" in " << r.out;
}

const std::string python = "/usr/bin/python3";
const std::string node = "/usr/bin/node";
const std::string awk = "/usr/bin/awk";

INSTANTIATE_TEST_SUITE_P(
    Checker, LearnerMistake,
    testing::Values(
        Learner{"python_print_adds_a_line_feed",
                "twoNumbers",
                {python, "@/twoNumbers.py", "print"},
                "product_typed_first",
                {"The result line ends with a line feed", "print(..., end=\"\")"}},
        Learner{"python_exit_status",
                "twoNumbers",
                {python, "@/twoNumbers.py", "exit_1"},
                "product_typed_first",
                {"exit status 0", "sys.exit(0)"}},
        Learner{"python_integer_division",
                "scoreStats",
                {python, "@/learners/scoreStats.py", "int_division"},
                "fractional_grade",
                {"The average is the sum divided by the count as integers", "not //",
                 "in the failing case"}},
        Learner{"python_values_read_as_integers",
                "scoreStats",
                {python, "@/learners/scoreStats.py", "reads_int"},
                "fractional_grade",
                {"The grades are cut to integers when they are read", "float()"}},
        Learner{"python_comparison_at_a_boundary",
                "scoreStats",
                {python, "@/learners/scoreStats.py", "at_or_above"},
                "average_equal_to_a_grade_is_not_above",
                {"A grade equal to the average is counted as above it"}},
        // The row's own hint is about the count: a missing blank is named first.
        Learner{"python_blank_missing_on_a_boundary_row",
                "scoreStats",
                {python, "@/learners/scoreStats.py", "no_blank"},
                "average_equal_to_a_grade_is_not_above",
                {"The average's line ends with a blank before its line feed"}},
        Learner{"python_characters_padded_for_bytes",
                "letterFrequency",
                {python, "@/learners/letterFrequency.py"},
                "only_lower_case_a_counts",
                {"output.txt", "padded to 10 characters where 10 bytes", "len(text.encode())"}},
        Learner{"javascript_loop_stops_one_early",
                "partialSumList",
                {node, "@/learners/partialSumList.js", "stops_early"},
                "worked_example",
                {"The last sum is not printed", "one too early"}},
        Learner{"javascript_sum_never_given_a_value",
                "partialSumList",
                {node, "@/learners/partialSumList.js", "no_initial_sum"},
                "worked_example",
                {"NaN", "before it is given a value"}},
        Learner{"javascript_console_log_adds_a_line_feed",
                "partialSumList",
                {node, "@/learners/partialSumList.js", "console_log"},
                "worked_example",
                {"The sums end with a line feed", "process.stdout.write"}},
        Learner{"awk_search_row_by_row",
                "arraySearch2D",
                {awk, "-v", "fault=row_by_row", "-f", "@/learners/arraySearch2D.awk"},
                "column_zero_wins_over_an_element_typed_earlier",
                {"searched row by row", "column by column"}},
        Learner{"awk_carriage_return_in_a_value",
                "arraySearch2D",
                {awk, "-v", "fault=keeps_cr", "-f", "@/learners/arraySearch2D.awk"},
                "tabs_and_carriage_returns",
                {"\\r", "white space", "FS"}},
        Learner{"shell_values_in_the_wrong_order",
                "twoNumbers",
                {"/bin/sh", "@/twoNumbers.sh", "swapped"},
                "product_typed_first",
                {"The smaller number is printed first"}},
        Learner{"shell_printf_left_aligned",
                "letterFrequency",
                {"/bin/sh", "@/letterFrequency.sh", "left_aligned"},
                "capital_a_punctuation_and_no_letter",
                {"Each word is left-justified in its field of ten", "\"%10s\""}},
        Learner{"shell_printf_field_too_wide",
                "letterFrequency",
                {"/bin/sh", "@/letterFrequency.sh", "wide_field"},
                "capital_a_punctuation_and_no_letter",
                {"output.txt", "fills a field of 12 where the field is 10 wide", "'%10s'"}},
        Learner{"shell_input_tested_before_the_output_is_opened",
                "letterFrequency",
                {"/bin/sh", "@/letterFrequency.sh", "keeps_output"},
                "missing_input_empties_old_output",
                {"Without input.txt the program does not create or empty output.txt"}},
        Learner{"shell_exit_status",
                "twoNumbers",
                {"/bin/sh", "@/twoNumbers.sh", "exit_255"},
                "product_typed_first",
                {"exit status 0 (exit 0)"}},
        Learner{"shell_reads_to_the_end_of_the_input",
                "twoNumbers",
                {"/bin/sh", "@/twoNumbers.sh", "reads_to_end"},
                "answers_before_the_input_ends",
                {"answer as soon as both numbers are typed"},
                "",
                {"--timeout", "2"}},
        // The row's own hint is about waiting: a program that answers is told what it got wrong.
        Learner{"shell_answers_at_once_with_too_few_decimals",
                "twoNumbers",
                {"/bin/sh", "@/twoNumbers.sh", "two_decimals"},
                "answers_before_the_input_ends",
                {"has 2 decimals where 6 are expected"}},
        Learner{"c_sum_in_an_int",
                "evenSum2D",
                {"@/learners/evenSum2D"},
                "sum_beyond_the_integer_range",
                {"32-bit int", "long long"},
                "learners/evenSum2D.c"}),
    [](const testing::TestParamInfo<Learner>& row) { return row.param.name; });

}  // namespace
