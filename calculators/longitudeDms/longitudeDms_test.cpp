#include "legacy.h"

#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string prompt = "Enter longitude in decimal degrees[0 to 180]:";
const std::string invalid = prompt + "Error : Invalid input.";

std::string result(const std::string& dms) {
    return prompt + "The longitude In degress, minutes, and seconds is ; " + dms;
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Accepted, Dialogue,
    testing::Values(
        Case{.name = "zero", .input = "0\n", .out = result("0,0,0.000000")},
        Case{.name = "one_hundred_eighty", .input = "180\n", .out = result("180,0,0.000000")},
        Case{.name = "half_degree", .input = "10.5\n", .out = result("10,30,0.000000")},
        Case{.name = "hundredth_of_a_degree", .input = "0.01\n", .out = result("0,0,36.000000")},
        Case{.name = "minutes_value_rounds_to_whole", .input = "0.7\n", .out = result("0,42,0.000000")},
        Case{.name = "minutes_value_just_short_of_whole", .input = "33.3\n",
             .out = result("33,17,60.000000")},
        Case{.name = "minutes_value_just_short_of_whole_again", .input = "90.1\n",
             .out = result("90,5,60.000000")},
        Case{.name = "largest_below_one_hundred_eighty", .input = "179.99999999999997\n",
             .out = result("179,59,60.000000")},
        Case{.name = "negative_zero_is_kept", .input = "-0\n", .out = result("0,0,-0.000000")},
        Case{.name = "too_small_becomes_zero", .input = "1e-400\n", .out = result("0,0,0.000000")},
        Case{.name = "hexadecimal_and_sign", .input = "\n\t+0x1.8p1 x\n", .out = result("3,0,0.000000")}),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    Refused, Dialogue,
    testing::Values(Case{.name = "negative", .input = "-0.5\n", .out = invalid},
                    Case{.name = "above_range", .input = "200\n", .out = invalid},
                    Case{.name = "just_above_range", .input = "180.00000000000003\n", .out = invalid},
                    Case{.name = "infinite", .input = "inf\n", .out = invalid},
                    Case{.name = "out_of_range_becomes_infinite", .input = "1e400\n", .out = invalid},
                    Case{.name = "minus_infinite", .input = "-INFINITY\n", .out = invalid},
                    Case{.name = "not_a_number", .input = "nan\n", .out = invalid},
                    Case{.name = "negative_not_a_number", .input = "-NaN\n", .out = invalid}),
    runner::caseName);

INSTANTIATE_TEST_SUITE_P(
    UnusableInput, Dialogue,
    testing::Values(
        Case{.name = "empty_input", .out = prompt + "Error: input: the input ended before the longitude.\n",
             .status = 1},
        Case{.name = "only_white_space", .input = "\n \n",
             .out = prompt + "Error: input: the input ended before the longitude.\n", .status = 1},
        Case{.name = "word", .input = "east\n",
             .out = prompt + "Error: input: the longitude is not a number (\"east\").\n", .status = 1},
        Case{.name = "decimal_comma", .input = "33,3\n",
             .out = prompt + "Error: input: the longitude is not a number (\"33,3\").\n", .status = 1},
        Case{.name = "degree_sign", .input = "33.3\xc2\xb0\n",
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1},
        Case{.name = "twenty_bytes_are_quoted", .input = "1234567890123456789x\n",
             .out = prompt + "Error: input: the longitude is not a number "
                             "(\"1234567890123456789x\").\n",
             .status = 1},
        Case{.name = "twenty_one_bytes_are_not_quoted", .input = "12345678901234567890x\n",
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "3\x1b" "3\n",
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1},
        Case{.name = "delete_byte_is_not_echoed", .input = "33\x7f\n",
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = std::string(25, '1') + "x",
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("10\0", 3),
             .out = prompt + "Error: input: the longitude is not a number.\n", .status = 1}),
    runner::caseName);

// A longitude that does not fit in the memory the program may have ends the run with a message.
TEST(Memory, LongitudeBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "longitude_beyond_memory",
                        .input = std::string(24u << 20, '7') + "\n",
                        .out = prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "33.3\n"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program, {.seeds = {"33.3\n", "0.7", "180\n", "-0.5\n", "nan\n"}});
}

}  // namespace
