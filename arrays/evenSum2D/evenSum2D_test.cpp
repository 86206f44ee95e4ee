/*
 * Runs the built program as a child of the tests and checks what it prints for twelve integers
 * read from standard input: the sum of the even ones, or one error line. Two parameterized suites
 * hold the tables, one for input that yields a sum and one for input that ends the run with status
 * 1. Both build their expected text from the same prompt, so a change to the program's wording is
 * made once here. Separate tests cover a memory ceiling, an output that cannot be written and
 * random input.
 */
#include "legacy.h"

#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

// Expected once per run, before the first element is read, so even a run with empty input must
// print it.
const std::string prompt = "Enter the intger element of a 3*4 2D-array:\n";

// The sum is passed as text, so a row can state a value past 32 bits digit for digit. The prompt
// already ends its line, so the leading line end here gives a blank line; nothing follows the sum,
// not even a line end.
std::string result(const std::string& sum) {
    return prompt + "\nThe sum of the even array elemnts = " + sum;
}

// The same element twelve times.
std::string twelve(const std::string& element) {
    std::string text;
    // Four elements to a line, as in the 3*4 grid. The last one is followed by a line end too, so
    // text appended to the result starts a thirteenth token: twelve("2") + "x" still sums to 24.
    for (int i = 0; i < 12; ++i) text += element + (i % 4 == 3 ? "\n" : " ");
    return text;
}

class Sum : public testing::TestWithParam<Case> {};
TEST_P(Sum, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

// Zero and negative even values count as even, while odd ones of either sign add nothing: -4, -3,
// 0 and nine ones give -4. Twelve times 2147483646 is 25769803752, which a 32-bit sum could not
// hold. GoogleTest needs the row names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Grid, Sum,
    testing::Values(
        Case{.name = "one_to_twelve", .input = "1 2 3 4\n5 6 7 8\n9 10 11 12\n",
             .out = result("42")},
        Case{.name = "all_odd", .input = "1 3 5 7 9 11 13 15 17 19 21 -23", .out = result("0")},
        Case{.name = "negative_evens_count", .input = "-4 -3 0 1 1 1 1 1 1 1 1 1",
             .out = result("-4")},
        Case{.name = "zeros_add_nothing", .input = twelve("0"), .out = result("0")},
        Case{.name = "negative_odds_are_skipped", .input = "-1 -3 -5 -7 -9 2 1 1 1 1 1 1",
             .out = result("2")},
        Case{.name = "sum_beyond_the_integer_range", .input = twelve("2147483646"),
             .out = result("25769803752")},
        Case{.name = "sum_below_the_integer_range", .input = twelve("-2147483648"),
             .out = result("-25769803776")},
        Case{.name = "largest_integer_is_odd", .input = twelve("2147483647"), .out = result("0")},
        Case{.name = "one_per_line_with_signs_and_zeros",
             .input = "+2\n002\n-0\n4\n\n1\n1\n1\n1\n1\n1\n1\n1\n", .out = result("8")},
        Case{.name = "tabs_and_carriage_returns", .input = "2\t2\t2\t2\r\n2 2 2 2\r\n2 2 2 2\r\n",
             .out = result("24")},
        Case{.name = "values_after_the_twelfth_are_not_read", .input = twelve("2") + "x",
             .out = result("24")}),
    runner::caseName);

class Unusable : public testing::TestWithParam<Case> {};
TEST_P(Unusable, EndsWithOneErrorLine) { runner::expectCase(program, GetParam()); }

// The error line follows the prompt in the expected standard output, and the element number counts
// from 1: eleven values and then the end of input name element 12. A token is quoted up to 20
// bytes and only if printable, hence the pair of rows with 20 and 21 fours. The row with a NUL
// byte passes the length 2 explicitly, because a string built from the bare literal would stop at
// that byte.
INSTANTIATE_TEST_SUITE_P(
    Input, Unusable,
    testing::Values(
        Case{.name = "empty_input",
             .out = prompt + "Error: input: the input ended before element 1.\n", .status = 1},
        Case{.name = "blank_input", .input = " \n\n\t",
             .out = prompt + "Error: input: the input ended before element 1.\n", .status = 1},
        Case{.name = "ended_before_the_last_element", .input = "2 2 2 2 2 2 2 2 2 2 2\n",
             .out = prompt + "Error: input: the input ended before element 12.\n", .status = 1},
        Case{.name = "element_is_a_word", .input = "2 4 six",
             .out = prompt + "Error: input: element 3 is not an integer (\"six\").\n",
             .status = 1},
        Case{.name = "element_is_a_real", .input = "2.0",
             .out = prompt + "Error: input: element 1 is not an integer (\"2.0\").\n",
             .status = 1},
        Case{.name = "element_with_trailing_letters", .input = "2 4 6 8 10 12abc",
             .out = prompt + "Error: input: element 6 is not an integer (\"12abc\").\n",
             .status = 1},
        Case{.name = "element_with_two_signs", .input = "-+2",
             .out = prompt + "Error: input: element 1 is not an integer (\"-+2\").\n",
             .status = 1},
        Case{.name = "element_just_above_the_range", .input = "2 2147483648",
             .out = prompt +
                    "Error: input: element 2 is outside the integer range (\"2147483648\").\n",
             .status = 1},
        Case{.name = "element_just_below_the_range", .input = "2 2 2 2 2 2 2 2 2 2 2 -2147483649",
             .out = prompt +
                    "Error: input: element 12 is outside the integer range (\"-2147483649\").\n",
             .status = 1},
        Case{.name = "twenty_bytes_are_quoted", .input = "2 " + std::string(20, '4'),
             .out = prompt + "Error: input: element 2 is outside the integer range (\"" +
                    std::string(20, '4') + "\").\n",
             .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = "2 " + std::string(21, '4'),
             .out = prompt + "Error: input: element 2 is outside the integer range.\n",
             .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("2\0", 2),
             .out = prompt + "Error: input: element 1 is not an integer.\n", .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "2\x1b",
             .out = prompt + "Error: input: element 1 is not an integer.\n", .status = 1},
        Case{.name = "delete_byte_is_not_echoed", .input = "2 4\x7f",
             .out = prompt + "Error: input: element 2 is not an integer.\n", .status = 1}),
    runner::caseName);

// An element that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, ElementBeyondTheMemoryIsReported) {
    // GTEST_SKIP returns from the test, so the low address-space limit below is never applied to a
    // sanitizer build.
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    // The first four elements are good, and the fifth is 24 MiB of digits against a 16 MiB address
    // space, so it cannot be held whole. The expected message is the one for memory, without an
    // element number, and not the one for the integer range.
    runner::expectCase(program,
                       {.name = "element_beyond_memory",
                        .input = "2 2 2 2\n" + std::string(24u << 20, '7') + "\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

// The input is complete and valid, which leaves the output as the reason for the run to fail.
TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, twelve("2")); }

TEST(RandomInput, NeverCrashes) {
    // Each seed is a full set of twelve integers; between them they bring in sums past 32 bits,
    // signs, leading zeros and the lowest int.
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"1 2 3 4\n5 6 7 8\n9 10 11 12\n", twelve("2147483646"),
                            "-4 -3 0 1 1 1 1 1 1 1 1 1\n",
                            "+2 -0 007 -2147483648 1 3 5 7 9 0 0 0"}});
}

}  // namespace
