#include "legacy.h"

#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string prompt = "Please enter a positive integer >=10 :";
const std::string refusal = "Error : number<10\n";

// The two report lines for an accepted value; the second has no line end.
std::string report(const std::string& value, int sum, int product, int count) {
    return "The sum of digits of the integer " + value + " is " + std::to_string(sum) +
           " , and the product is " + std::to_string(product) + "\nThe number the digits of the integer " +
           value + " is " + std::to_string(count);
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Values, Dialogue,
    testing::Values(
        Case{.name = "one_refused_value", .input = "7\n123\n",
             .out = prompt + refusal + prompt + report("123", 6, 6, 3)},
        Case{.name = "refused_value_discards_nothing", .input = "7 123\n",
             .out = prompt + refusal + prompt + report("123", 6, 6, 3)},
        Case{.name = "nine_zero_and_negative_refused_then_25", .input = "9\n0\n-5\n25\n",
             .out = prompt + refusal + prompt + refusal + prompt + refusal + prompt +
                    report("25", 7, 10, 2)},
        Case{.name = "ten_is_the_smallest_accepted", .input = "10\n", .out = prompt + report("10", 1, 0, 2)},
        Case{.name = "inner_zero_digit", .input = "105\n", .out = prompt + report("105", 6, 0, 3)},
        Case{.name = "ninety_nine", .input = "99", .out = prompt + report("99", 18, 81, 2)},
        Case{.name = "nine_nines_largest_product", .input = "999999999\n",
             .out = prompt + report("999999999", 81, 387420489, 9)},
        Case{.name = "largest_integer", .input = "2147483647\n",
             .out = prompt + report("2147483647", 46, 903168, 10)},
        Case{.name = "smallest_integer_is_refused", .input = "-2147483648\n12\n",
             .out = prompt + refusal + prompt + report("12", 3, 2, 2)},
        Case{.name = "sign_and_leading_zeros", .input = "-0\n+007\n+0042\n",
             .out = prompt + refusal + prompt + refusal + prompt + report("42", 6, 8, 2)},
        Case{.name = "white_space_around", .input = "\t \r\n  31\r\n",
             .out = prompt + report("31", 4, 3, 2)}),
    runner::caseName);

// An entry that is not a usable integer costs one error line and the rest of its input line;
// the dialogue then goes on with the next line.
INSTANTIATE_TEST_SUITE_P(
    UnusableEntry, Dialogue,
    testing::Values(
        Case{.name = "word_and_rest_of_line", .input = "abc 55\n42\n",
             .out = prompt + "Error: input: the number is not an integer (\"abc\").\n" + prompt +
                    report("42", 6, 8, 2)},
        Case{.name = "trailing_letters", .input = "12abc\n12\n",
             .out = prompt + "Error: input: the number is not an integer (\"12abc\").\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "fraction", .input = "12.5\n12\n",
             .out = prompt + "Error: input: the number is not an integer (\"12.5\").\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "exponent", .input = "1e5\n12\n",
             .out = prompt + "Error: input: the number is not an integer (\"1e5\").\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "plus_and_minus", .input = "+-5\n12\n",
             .out = prompt + "Error: input: the number is not an integer (\"+-5\").\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "lone_sign", .input = "-\n12\n",
             .out = prompt + "Error: input: the number is not an integer (\"-\").\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "above_the_integer_range", .input = "2147483648\n12\n",
             .out = prompt + "Error: input: the number is outside the integer range (\"2147483648\").\n" +
                    prompt + report("12", 3, 2, 2)},
        Case{.name = "below_the_integer_range", .input = "-2147483649 7\n12\n",
             .out = prompt + "Error: input: the number is outside the integer range (\"-2147483649\").\n" +
                    prompt + report("12", 3, 2, 2)},
        Case{.name = "refusals_and_errors_mixed", .input = "5 x\n3\ny 99\n11",
             .out = prompt + refusal + prompt + "Error: input: the number is not an integer (\"x\").\n" +
                    prompt + refusal + prompt + "Error: input: the number is not an integer (\"y\").\n" +
                    prompt + report("11", 2, 1, 2)},
        Case{.name = "twenty_bytes_are_quoted", .input = std::string(20, '7') + "\n12\n",
             .out = prompt + "Error: input: the number is outside the integer range (\"" +
                    std::string(20, '7') + "\").\n" + prompt + report("12", 3, 2, 2)},
        Case{.name = "twenty_one_bytes_are_not_quoted", .input = std::string(21, '7') + "\n12\n",
             .out = prompt + "Error: input: the number is outside the integer range.\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "long_token_is_not_quoted", .input = std::string(30, '7') + "\n12\n",
             .out = prompt + "Error: input: the number is outside the integer range.\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("1\0" "2 34\n12\n", 10),
             .out = prompt + "Error: input: the number is not an integer.\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "control_byte_is_not_echoed", .input = "4\x01" "4\n12\n",
             .out = prompt + "Error: input: the number is not an integer.\n" + prompt +
                    report("12", 3, 2, 2)},
        Case{.name = "delete_byte_is_not_echoed", .input = "4\x7f" "4\n12\n",
             .out = prompt + "Error: input: the number is not an integer.\n" + prompt +
                    report("12", 3, 2, 2)}),
    runner::caseName);

const std::string ended = "Error: input: the input ended before the number.\n";

class InputEnds : public testing::TestWithParam<Case> {};
TEST_P(InputEnds, StopsWithOneErrorLine) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    AtAPrompt, InputEnds,
    testing::Values(
        Case{.name = "empty_input", .out = prompt + ended, .status = 1},
        Case{.name = "only_white_space", .input = " \n\t\n", .out = prompt + ended, .status = 1},
        Case{.name = "after_refused_values", .input = "7\n8 9",
             .out = prompt + refusal + prompt + refusal + prompt + refusal + prompt + ended, .status = 1},
        Case{.name = "after_unusable_entry", .input = "abc\n",
             .out = prompt + "Error: input: the number is not an integer (\"abc\").\n" + prompt + ended,
             .status = 1},
        Case{.name = "in_the_discarded_rest_of_a_line", .input = "abc 55",
             .out = prompt + "Error: input: the number is not an integer (\"abc\").\n" + prompt + ended,
             .status = 1}),
    runner::caseName);

// An entry that does not fit in the memory the program may have ends the run with a message:
// no further prompt, and the valid entry after it is not read.
TEST(Memory, EntryBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    runner::expectCase(program,
                       {.name = "entry_beyond_memory",
                        .input = "7\n" + std::string(24u << 20, '7') + "\n12\n",
                        .out = prompt + refusal + prompt + "Error: input: not enough memory.\n",
                        .status = 1},
                       {.addressSpaceLimit = 16u << 20});
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "7\n123\n"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"7\n123\n", "9 0 -5 25\n", "2147483647\n", "abc 5\n12abc\n105\n", "-1\n+99"}});
}

}  // namespace
