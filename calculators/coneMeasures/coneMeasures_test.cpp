#include "legacy.h"

#include <cstdio>
#include <limits>
#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string prompt = "Enter the radius[cm] and the slant length [cm] of the cone: ";
const std::string invalid = prompt + "Erorr: Invalid ";

std::string results(const std::string& area, const std::string& volume) {
    return prompt + "Area= " + area + " squre cm\nVolume= " + volume + " cubic cm";
}

// How this platform prints a value with "%.2f"; for results that are not a number, whose
// text (and sign) is the platform's.
std::string printed(double value) { return runner::printed(value, 2); }

// Infinity minus infinity, computed at run time as the program computes it.
std::string infinityMinusInfinity() {
    volatile double infinity = std::numeric_limits<double>::infinity();
    return printed(infinity - infinity);
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Accepted, Dialogue,
    testing::Values(
        Case{.name = "radius_3_slant_5", .input = "3 5\n", .out = results("75.40", "37.70")},
        // 6283.18 comes from pi taken as 3.141592; a more precise pi gives 6283.19.
        Case{.name = "radius_20_slant_25", .input = "20 25\n", .out = results("2827.43", "6283.18")},
        Case{.name = "radius_equal_to_slant", .input = "2 2\n", .out = results("25.13", "0.00")},
        Case{.name = "radius_zero", .input = "0 7\n", .out = results("0.00", "0.00")},
        Case{.name = "both_zero", .input = "0 0\n", .out = results("0.00", "0.00")},
        Case{.name = "negative_zeros_pass", .input = "-0 -0\n", .out = results("-0.00", "0.00")},
        Case{.name = "values_on_two_lines", .input = "3\n\n5", .out = results("75.40", "37.70")},
        Case{.name = "sign_exponent_and_hexadecimal", .input = "+0x1.8p1 0.5e1",
             .out = results("75.40", "37.70")},
        Case{.name = "what_follows_is_not_read", .input = "3 5 abc\n", .out = results("75.40", "37.70")},
        Case{.name = "radius_not_a_number", .input = "nan 5\n",
             .out = results(printed(std::numeric_limits<double>::quiet_NaN()),
                            printed(std::numeric_limits<double>::quiet_NaN()))},
        Case{.name = "infinite_slant", .input = "1 inf\n", .out = results("inf", "inf")},
        Case{.name = "both_infinite", .input = "inf 1e400\n",
             .out = results(infinityMinusInfinity(), infinityMinusInfinity())}),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    Refused, Dialogue,
    testing::Values(Case{.name = "radius_above_slant", .input = "5 3\n", .out = invalid},
                    Case{.name = "radius_negative", .input = "-1 5\n", .out = invalid},
                    Case{.name = "both_negative", .input = "-1 -2\n", .out = invalid},
                    Case{.name = "slant_negative", .input = "0 -1\n", .out = invalid},
                    Case{.name = "radius_just_above_slant", .input = "2.0000000000000004 2\n", .out = invalid},
                    Case{.name = "infinite_radius", .input = "inf 5\n", .out = invalid}),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    UnusableInput, Dialogue,
    testing::Values(
        Case{.name = "empty_input", .out = prompt + "Error: input: the input ended before the radius.\n",
             .status = 1},
        Case{.name = "ends_after_the_radius", .input = "3\n",
             .out = prompt + "Error: input: the input ended before the slant length.\n", .status = 1},
        Case{.name = "radius_is_a_word", .input = "r 5\n",
             .out = prompt + "Error: input: the radius is not a number (\"r\").\n", .status = 1},
        Case{.name = "slant_with_a_unit", .input = "3 5cm\n",
             .out = prompt + "Error: input: the slant length is not a number (\"5cm\").\n", .status = 1},
        Case{.name = "refusable_radius_then_a_word", .input = "-1 x\n",
             .out = prompt + "Error: input: the slant length is not a number (\"x\").\n", .status = 1},
        Case{.name = "twenty_bytes_are_quoted", .input = "1234567890123456789x 5\n",
             .out = prompt + "Error: input: the radius is not a number (\"1234567890123456789x\").\n",
             .status = 1},
        Case{.name = "twenty_one_bytes_are_not_quoted", .input = "12345678901234567890x 5\n",
             .out = prompt + "Error: input: the radius is not a number.\n", .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "3 \x1b" "5\n",
             .out = prompt + "Error: input: the slant length is not a number.\n", .status = 1},
        Case{.name = "delete_byte_is_not_echoed", .input = "3 5\x7f\n",
             .out = prompt + "Error: input: the slant length is not a number.\n", .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = std::string(25, '3') + "x 5\n",
             .out = prompt + "Error: input: the radius is not a number.\n", .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("3 5\0\n", 5),
             .out = prompt + "Error: input: the slant length is not a number.\n", .status = 1}),
    runner::caseName);

// A radius that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, RadiusBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "radius_beyond_memory",
                        .input = std::string(24u << 20, '7') + " 5\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "3 5\n"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program, {.seeds = {"3 5\n", "20\n25\n", "2 2", "5 3\n", "-1 nan\n"}});
}

}  // namespace
