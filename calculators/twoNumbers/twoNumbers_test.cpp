#include "legacy.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string prompt = "Enter the product and sum of two numbers :";

std::string result(const std::string& num1, const std::string& num2) {
    return prompt + "num1= " + num1 + ", num2= " + num2;
}

// How this platform prints a value with "%.6f"; for results that are not a number, whose
// text (and sign) is the platform's.
std::string printed(double value) { return runner::printed(value, 6); }

// The square root of a negative number and infinity minus infinity, computed at run time
// as the program computes them.
std::string rootOfNegative() {
    volatile double negative = -16.0;
    return printed(std::sqrt(negative));
}
std::string infinityMinusInfinity() {
    volatile double infinity = std::numeric_limits<double>::infinity();
    return printed(infinity - infinity);
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Values, Dialogue,
    testing::Values(
        Case{.name = "product_typed_first", .input = "6 5\n", .out = result("3.000000", "2.000000")},
        Case{.name = "same_values_other_order", .input = "5 6\n", .out = result("5.000000", "1.000000")},
        Case{.name = "zero_discriminant", .input = "4 4\n", .out = result("2.000000", "2.000000")},
        Case{.name = "negative_product", .input = "-6 1\n", .out = result("3.000000", "-2.000000")},
        Case{.name = "zero_product", .input = "0 7\n", .out = result("7.000000", "0.000000")},
        Case{.name = "all_zero", .input = "0 0\n", .out = result("0.000000", "0.000000")},
        Case{.name = "irrational_roots", .input = "2 3.5\n", .out = result("2.780776", "0.719224")},
        Case{.name = "negative_zero_is_kept", .input = "0 -0\n", .out = result("0.000000", "-0.000000")},
        Case{.name = "values_on_two_lines", .input = "6\n\n  5", .out = result("3.000000", "2.000000")},
        Case{.name = "sign_exponent_and_hexadecimal", .input = "+6e0 0x1.4p2",
             .out = result("3.000000", "2.000000")},
        Case{.name = "what_follows_is_not_read", .input = "6 5 abc\n", .out = result("3.000000", "2.000000")},
        Case{.name = "negative_discriminant", .input = "5 2\n",
             .out = result(rootOfNegative(), rootOfNegative())},
        Case{.name = "infinite_sum", .input = "0 1e400\n", .out = result("inf", infinityMinusInfinity())}),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    UnusableInput, Dialogue,
    testing::Values(
        Case{.name = "empty_input", .out = prompt + "Error: input: the input ended before the product.\n",
             .status = 1},
        Case{.name = "only_white_space", .input = " \n\t ",
             .out = prompt + "Error: input: the input ended before the product.\n", .status = 1},
        Case{.name = "ends_after_the_product", .input = "6\n",
             .out = prompt + "Error: input: the input ended before the sum.\n", .status = 1},
        Case{.name = "product_is_a_word", .input = "abc 5\n",
             .out = prompt + "Error: input: the product is not a number (\"abc\").\n", .status = 1},
        Case{.name = "sum_with_a_decimal_comma", .input = "6 5,5\n",
             .out = prompt + "Error: input: the sum is not a number (\"5,5\").\n", .status = 1},
        Case{.name = "two_points", .input = "1.5.2 5\n",
             .out = prompt + "Error: input: the product is not a number (\"1.5.2\").\n", .status = 1},
        Case{.name = "twenty_bytes_are_quoted", .input = "6 1234567890123456789x\n",
             .out = prompt + "Error: input: the sum is not a number (\"1234567890123456789x\").\n",
             .status = 1},
        Case{.name = "twenty_one_bytes_are_not_quoted", .input = "6 12345678901234567890x\n",
             .out = prompt + "Error: input: the sum is not a number.\n", .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "6 5\x1b\n",
             .out = prompt + "Error: input: the sum is not a number.\n", .status = 1},
        Case{.name = "delete_byte_is_not_echoed", .input = "\x7f" "6 5\n",
             .out = prompt + "Error: input: the product is not a number.\n", .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = "6 " + std::string(25, '5') + "x\n",
             .out = prompt + "Error: input: the sum is not a number.\n", .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("6\0 5\n", 5),
             .out = prompt + "Error: input: the product is not a number.\n", .status = 1}),
    runner::caseName);

// A product that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, ProductBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "product_beyond_memory",
                        .input = std::string(24u << 20, '7') + " 5\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "6 5\n"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program, {.seeds = {"6 5\n", "-6\n1\n", "2 3.5", "5 2\n", "0 -0\n"}});
}

}  // namespace
