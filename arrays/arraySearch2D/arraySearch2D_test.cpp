/*
 * Runs the program as a separate executable and checks its output and exit status with GoogleTest.
 * Two parameterised suites pass their cases one by one to runner::expectCase: one holds searches
 * that end with an answer, the other input that ends the run with an error line and status 1.
 * Single tests add a memory limit, a standard output that cannot be written, and random input. The
 * expected texts are built from the same prompt strings, so a changed prompt is edited once for
 * all the cases here.
 */
#include "legacy.h"

#include <string>

namespace {

using runner::Case;

// PROGRAM_PATH must be defined before this line and be usable as the initialiser of a string.
const std::string program = PROGRAM_PATH;

// Keeps the program's spelling "intger" and the line end added by puts; correcting it only here
// would break the expected outputs.
const std::string gridPrompt = "Enter the intger element of a 4*3 int array row-wise:\n";
const std::string searchPrompt = "Enter the integer value to search for:";
// Must follow the two prompts: namespace-scope strings in one file are initialised in the order
// they are written.
const std::string both = gridPrompt + searchPrompt;

// The value is an int, so the lowest one is passed as -2147483647 - 1: the literal 2147483648 does
// not fit in an int, even with a minus sign before it.
std::string found(int value, int row, int column) {
    return both + "\nThe value " + std::to_string(value) + " exists in the Array at (row " +
           std::to_string(row) + ", column " + std::to_string(column) + ")";
}

// Used also for a search value of -1, which the program must not confuse with the row and column
// -1 that mark a failed search.
std::string notFound(int value) {
    return both + "\nThe value " + std::to_string(value) + " does not exist in the Array.";
}

// The rows 1 2 3 / 4 5 6 / 7 8 9 / 10 11 12, one row per line.
const std::string oneToTwelve = "1 2 3\n4 5 6\n7 8 9\n10 11 12\n";

// The fixture has no state; it only ties the tests to a Case parameter.
class Search : public testing::TestWithParam<Case> {};
TEST_P(Search, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

// GoogleTest makes one test per Case and needs the names from runner::caseName to be unique in
// this list. Expected positions follow the column by column scan: in "minus_one_present" the -1 is
// the eighth number typed, index 7, so row 7 / 3 = 2 and column 7 % 3 = 1. In the last case "x"
// would be refused as an integer, but the program stops reading after the thirteenth token.
INSTANTIATE_TEST_SUITE_P(
    Grid, Search,
    testing::Values(
        Case{.name = "column_zero_wins_over_an_element_typed_earlier",
             .input = "1 2 5\n3 4 6\n7 8 9\n5 0 0\n5\n", .out = found(5, 3, 0)},
        Case{.name = "middle_element", .input = oneToTwelve + "8\n", .out = found(8, 2, 1)},
        Case{.name = "absent_value", .input = oneToTwelve + "13\n", .out = notFound(13)},
        Case{.name = "first_element_typed", .input = oneToTwelve + "1", .out = found(1, 0, 0)},
        Case{.name = "fourth_element_typed", .input = oneToTwelve + "4", .out = found(4, 1, 0)},
        Case{.name = "last_element_typed", .input = oneToTwelve + "12", .out = found(12, 3, 2)},
        Case{.name = "value_in_every_element", .input = "7 7 7 7 7 7 7 7 7 7 7 7 7",
             .out = found(7, 0, 0)},
        Case{.name = "twice_in_one_column_gives_the_lower_row",
             .input = "0 0 0\n0 0 9\n0 0 0\n0 0 9\n9", .out = found(9, 1, 2)},
        Case{.name = "minus_one_present", .input = "0 0 0 0 0 0 0 -1 0 0 0 0 -1",
             .out = found(-1, 2, 1)},
        Case{.name = "minus_one_absent", .input = oneToTwelve + "-1", .out = notFound(-1)},
        Case{.name = "negatives_and_zero_compare_exactly",
             .input = "-3 -2 -1\n0 1 2\n-2147483648 2147483647 0\n3 4 5\n0",
             .out = found(0, 1, 0)},
        Case{.name = "lowest_integer",
             .input = "-3 -2 -1\n0 1 2\n-2147483648 2147483647 0\n3 4 5\n-2147483648",
             .out = found(-2147483647 - 1, 2, 0)},
        Case{.name = "one_number_per_line_signs_and_zeros",
             .input = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n+012\n\n+12\n", .out = found(12, 3, 2)},
        Case{.name = "tabs_and_carriage_returns",
             .input = "1\t2\t3\r\n4 5 6 7 8 9\r\n10 11 12\r\n6\r\n", .out = found(6, 1, 2)},
        Case{.name = "values_after_the_search_value_are_not_read", .input = oneToTwelve + "3 x",
             .out = found(3, 0, 2)}),
    runner::caseName);

// Kept apart from Search so that refused input is reported under its own suite name.
class Unusable : public testing::TestWithParam<Case> {};
TEST_P(Unusable, EndsWithOneErrorLine) { runner::expectCase(program, GetParam()); }

// A token is echoed up to 20 bytes and only if printable, hence the rows with 20 and 21 sevens.
// The NUL row passes the length 6 because a string built from the literal alone would stop at the
// NUL; its second token is "2" plus that byte, so parsing stops early and the token is not an
// integer. In the escape row the literal is split, since "\x1b2" would read the 2 as another
// hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Input, Unusable,
    testing::Values(
        Case{.name = "empty_input",
             .out = gridPrompt + "Error: input: the input ended before element 1.\n", .status = 1},
        Case{.name = "ended_before_the_last_element", .input = "1 2 3 4 5 6 7 8 9 10 11",
             .out = gridPrompt + "Error: input: the input ended before element 12.\n",
             .status = 1},
        Case{.name = "ended_before_the_search_value", .input = oneToTwelve,
             .out = both + "Error: input: the input ended before the search value.\n",
             .status = 1},
        Case{.name = "element_is_a_word", .input = "1 2 three",
             .out = gridPrompt + "Error: input: element 3 is not an integer (\"three\").\n",
             .status = 1},
        Case{.name = "element_is_a_real", .input = "1 2 3 4.5",
             .out = gridPrompt + "Error: input: element 4 is not an integer (\"4.5\").\n",
             .status = 1},
        Case{.name = "element_just_above_the_range", .input = "2147483648",
             .out = gridPrompt +
                    "Error: input: element 1 is outside the integer range (\"2147483648\").\n",
             .status = 1},
        Case{.name = "element_just_below_the_range", .input = "1 -2147483649",
             .out = gridPrompt +
                    "Error: input: element 2 is outside the integer range (\"-2147483649\").\n",
             .status = 1},
        Case{.name = "search_value_is_a_word", .input = oneToTwelve + "five",
             .out = both + "Error: input: the search value is not an integer (\"five\").\n",
             .status = 1},
        Case{.name = "search_value_with_two_signs", .input = oneToTwelve + "+-5",
             .out = both + "Error: input: the search value is not an integer (\"+-5\").\n",
             .status = 1},
        Case{.name = "search_value_just_above_the_range", .input = oneToTwelve + "2147483648",
             .out = both + "Error: input: the search value is outside the integer range "
                           "(\"2147483648\").\n",
             .status = 1},
        Case{.name = "search_value_just_below_the_range", .input = oneToTwelve + "-2147483649",
             .out = both + "Error: input: the search value is outside the integer range "
                           "(\"-2147483649\").\n",
             .status = 1},
        Case{.name = "twenty_bytes_are_quoted", .input = oneToTwelve + std::string(20, '7'),
             .out = both + "Error: input: the search value is outside the integer range (\"" +
                    std::string(20, '7') + "\").\n",
             .status = 1},
        Case{.name = "twenty_one_bytes_are_not_quoted", .input = oneToTwelve + std::string(21, '7'),
             .out = both + "Error: input: the search value is outside the integer range.\n",
             .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = std::string(5000, '7'),
             .out = gridPrompt + "Error: input: element 1 is outside the integer range.\n",
             .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("1 2\0 3", 6),
             .out = gridPrompt + "Error: input: element 2 is not an integer.\n", .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = oneToTwelve + "\x7f",
             .out = both + "Error: input: the search value is not an integer.\n", .status = 1},
        Case{.name = "escape_byte_is_not_echoed", .input = "1 \x1b" "2",
             .out = gridPrompt + "Error: input: element 2 is not an integer.\n", .status = 1}),
    runner::caseName);

// A search value that does not fit in the memory the program may have ends the run with a
// message after both prompts.
TEST(Memory, SearchValueBeyondTheMemoryIsReported) {
    // GTEST_SKIP returns from the test, so the limited run below is not started in a sanitized
    // build.
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    // The token has 24 * 1048576 = 25165824 digits against a limit of 16777216, so it cannot fit
    // however the string grows. The twelve elements before it are small and are read normally,
    // which is why both prompts are expected ahead of the message.
    runner::expectCase(program,
                       {.name = "search_value_beyond_memory",
                        .input = oneToTwelve + std::string(24u << 20, '7') + "\n",
                        .out = both + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

// The input is complete and 8 is in the grid, so the run would otherwise return 0; the failure can
// come only from closeStdout, which turns unwritten output into status 1.
TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, oneToTwelve + "8"); }

// No output is expected here, only survival. Each seed is a full input of twelve elements and a
// search value: one found, one absent, and one with signs, -0 and both ends of the int range.
TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"1 2 5\n3 4 6\n7 8 9\n5 0 0\n5\n", oneToTwelve + "13\n",
                            "-1 -2147483648 2147483647 0 +3 -0 7 7 7 7 7 7\n-1\n"}});
}

}  // namespace
