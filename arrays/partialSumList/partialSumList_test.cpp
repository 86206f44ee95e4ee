#include "legacy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string sizePrompt = "Enter the array size: ";
const std::string heading = "\nThe array pf partial sums is :\n";

// The size prompt and the prompts for elements 1 to elements.
std::string prompts(long long elements) {
    std::string text = sizePrompt;
    for (long long k = 1; k <= elements; ++k) {
        text += "Enter Element#" + std::to_string(k) + " of the array :";
    }
    return text;
}

// The whole output of a run over these elements: the prompts, the heading and the running
// sums, each followed by two spaces.
std::string dialogue(const std::vector<long long>& elements) {
    std::string text = prompts(static_cast<long long>(elements.size())) + heading;
    long long sum = 0;
    for (const long long element : elements) {
        sum += element;
        text += std::to_string(sum) + "  ";
    }
    return text;
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Sums, Dialogue,
    testing::Values(
        Case{.name = "worked_example", .input = "4\n3\n-1\n4\n10\n",
             .out = prompts(4) + heading + "3  2  6  16  "},
        Case{.name = "size_one", .input = "1\n7\n", .out = prompts(1) + heading + "7  "},
        Case{.name = "size_zero", .input = "0\n", .out = sizePrompt + heading},
        Case{.name = "size_zero_reads_nothing_more", .input = "0 junk",
             .out = sizePrompt + heading},
        Case{.name = "negative_elements_lower_the_sum", .input = "3 5 -5 5",
             .out = prompts(3) + heading + "5  0  5  "},
        Case{.name = "equal_elements", .input = "4 2 2 2 2",
             .out = prompts(4) + heading + "2  4  6  8  "},
        Case{.name = "sum_beyond_the_integer_range", .input = "2\n2147483647\n1\n",
             .out = prompts(2) + heading + "2147483647  2147483648  "},
        Case{.name = "sum_below_the_integer_range", .input = "3 -2147483648 -2147483648 -1",
             .out = prompts(3) + heading + "-2147483648  -4294967296  -4294967297  "},
        Case{.name = "signs_and_leading_zeros", .input = "4 +5 007 -0 -007",
             .out = prompts(4) + heading + "5  12  12  5  "},
        Case{.name = "blanks_tabs_and_carriage_returns", .input = "\r\n 3\t\r\n1\v2\f3 \r\n",
             .out = prompts(3) + heading + "1  3  6  "},
        Case{.name = "values_after_the_last_element_are_not_read", .input = "2 1 2 x",
             .out = prompts(2) + heading + "1  3  "}),
    runner::caseName);

TEST(Dialogue, ManyLargeSumsAreExact) {
    std::vector<long long> elements(1000, 2147483647);
    std::string input = "1000\n";
    for (const long long element : elements) input += std::to_string(element) + "\n";
    runner::expectCase(program, {.name = "many", .input = input, .out = dialogue(elements)});
}

class Unusable : public testing::TestWithParam<Case> {};
TEST_P(Unusable, EndsWithOneErrorLine) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Input, Unusable,
    testing::Values(
        Case{.name = "empty_input",
             .out = sizePrompt + "Error: input: the input ended before the array size.\n",
             .status = 1},
        Case{.name = "blank_input", .input = "\n \t",
             .out = sizePrompt + "Error: input: the input ended before the array size.\n",
             .status = 1},
        Case{.name = "size_is_a_word", .input = "abc",
             .out = sizePrompt + "Error: input: the array size is not an integer (\"abc\").\n",
             .status = 1},
        Case{.name = "size_is_a_real", .input = "2.5 1 2",
             .out = sizePrompt + "Error: input: the array size is not an integer (\"2.5\").\n",
             .status = 1},
        Case{.name = "size_with_two_signs", .input = "+-2",
             .out = sizePrompt + "Error: input: the array size is not an integer (\"+-2\").\n",
             .status = 1},
        Case{.name = "size_just_above_the_range", .input = "2147483648",
             .out = sizePrompt +
                    "Error: input: the array size is outside the integer range (\"2147483648\").\n",
             .status = 1},
        Case{.name = "size_just_below_the_range", .input = "-2147483649",
             .out = sizePrompt + "Error: input: the array size is outside the integer range "
                                 "(\"-2147483649\").\n",
             .status = 1},
        Case{.name = "negative_size", .input = "-5 1 2 3 4 5",
             .out = sizePrompt + "Error: input: the array size is negative (\"-5\").\n",
             .status = 1},
        Case{.name = "size_minus_one", .input = "-1",
             .out = sizePrompt + "Error: input: the array size is negative (\"-1\").\n",
             .status = 1},
        Case{.name = "lowest_size", .input = "-2147483648",
             .out = sizePrompt + "Error: input: the array size is negative (\"-2147483648\").\n",
             .status = 1},
        Case{.name = "ended_before_the_first_element", .input = "3\n",
             .out = prompts(1) + "Error: input: the input ended before element 1.\n",
             .status = 1},
        Case{.name = "ended_before_the_last_element", .input = "3\n1\n2\n",
             .out = prompts(3) + "Error: input: the input ended before element 3.\n",
             .status = 1},
        Case{.name = "huge_size_ends_with_the_input", .input = "2000000000\n1\n2\n3\n",
             .out = prompts(4) + "Error: input: the input ended before element 4.\n",
             .status = 1},
        Case{.name = "element_is_a_word", .input = "3 1 two 3",
             .out = prompts(2) + "Error: input: element 2 is not an integer (\"two\").\n",
             .status = 1},
        Case{.name = "element_is_a_real", .input = "2 1.0",
             .out = prompts(1) + "Error: input: element 1 is not an integer (\"1.0\").\n",
             .status = 1},
        Case{.name = "element_with_exponent", .input = "2 1e3",
             .out = prompts(1) + "Error: input: element 1 is not an integer (\"1e3\").\n",
             .status = 1},
        Case{.name = "element_just_above_the_range", .input = "2 1 2147483648",
             .out = prompts(2) +
                    "Error: input: element 2 is outside the integer range (\"2147483648\").\n",
             .status = 1},
        Case{.name = "element_just_below_the_range", .input = "2 -2147483649",
             .out = prompts(1) +
                    "Error: input: element 1 is outside the integer range (\"-2147483649\").\n",
             .status = 1},
        Case{.name = "long_out_of_range_element_is_not_quoted",
             .input = "1 -" + std::string(30, '9'),
             .out = prompts(1) + "Error: input: element 1 is outside the integer range.\n",
             .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "2 4\x1b",
             .out = prompts(1) + "Error: input: element 1 is not an integer.\n", .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("2 4\0 5", 6),
             .out = prompts(1) + "Error: input: element 1 is not an integer.\n", .status = 1}),
    runner::caseName);

// The program reads standard input in blocks of this many bytes.
constexpr std::size_t blockSize = 65536;

// Long elements, each 20 bytes.
std::string longToken(std::size_t k) {
    static const std::vector<std::string> forms = {
        "+0000000002147483647", "-0000000002147483648", "00000000000000000042",
        "-0000000000000000001"};
    return forms[k % forms.size()];
}

// An input several blocks long in which block boundary b falls b bytes into a 20-byte
// element, for every b from 0 (just before it) to 20 (just after it), plus one boundary
// inside a run of white space; short elements fill the gaps. The expected output is
// computed here from the same tokens.
TEST(BlockBoundaries, TokensStraddlingEveryOffsetAreReadWhole) {
    const std::size_t header = 11;  // the size, zero-padded to ten digits, and a line end
    runner::BlockLayout layout = runner::straddlingLayout(
        header, blockSize, longToken, [](std::size_t i) { return std::to_string(int(i % 2001) - 1000); });
    layout.add("123");
    std::vector<long long> elements;
    for (const std::string& token : layout.tokens) {
        elements.push_back(std::strtoll(token.c_str(), nullptr, 10));
    }

    char size[16];
    std::snprintf(size, sizeof size, "%010zu\n", elements.size());
    const std::string input = size + layout.body;
    ASSERT_GT(input.size(), (longToken(0).size() + 2) * blockSize);

    const runner::Result r = runner::run(program, input);
    const std::string expected = dialogue(elements);
    EXPECT_EQ(r.ending(), "exit status 0");
    runner::expectSameBytes(r.out, expected);
    EXPECT_EQ(r.err, "");
}

// A program driven through a pipe that stays open answers once it has its elements.
TEST(Input, AnswersWithoutWaitingForTheEndOfInput) {
    runner::Options options;
    options.keepStdinOpen = true;
    options.timeout = std::chrono::seconds(5);
    runner::expectCase(program, {.name = "held_open", .input = "4 3 -1 4 10\n",
                                 .out = dialogue({3, -1, 4, 10})},
                       options);
}

TEST(Memory, HugeSizeUsesMemoryOnlyForTheElementsTyped) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer's memory use says nothing here";
    const runner::Result r = runner::run(program, "2000000000 1 2 3");
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.out, prompts(4) + "Error: input: the input ended before element 4.\n");
    EXPECT_LT(r.maxRssKiB, 64 * 1024);
}

TEST(Memory, RunningOutEndsWithAnErrorLine) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    runner::Options options;
    options.addressSpaceLimit = 16 << 20;
    // One element longer than the memory the program may use.
    const runner::Result r =
        runner::run(program, "3\n" + std::string(32 << 20, '1'), {}, options);
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.out, prompts(1) + "Error: input: not enough memory.\n");
    EXPECT_EQ(r.err, "");
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "4 3 -1 4 10"); }

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"4\n3\n-1\n4\n10\n", "0\n", "2\n2147483647\n1\n", "-5\n",
                            "6 +1 -2 007 -2147483648 2147483647 0\n"}});
}

}  // namespace
