// partialSumList's table: the dialogue for an array size and its elements, the running sums,
// and what the program does with input it cannot use.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "partialSumList_cases.h"

namespace tables {

namespace {

const std::string sizePrompt = "Enter the array size: ";
const std::string heading = "\nThe array pf partial sums is :\n";

}  // namespace

namespace partialSumListCases {

std::string prompts(long long elements) {
    std::string text = sizePrompt;
    for (long long k = 1; k <= elements; ++k) {
        text += "Enter Element#" + std::to_string(k) + " of the array :";
    }
    return text;
}

std::string dialogue(const std::vector<long long>& elements) {
    std::string text = prompts(static_cast<long long>(elements.size())) + heading;
    long long sum = 0;
    for (const long long element : elements) {
        sum += element;
        text += std::to_string(sum) + "  ";
    }
    return text;
}

}  // namespace partialSumListCases

namespace {

using namespace partialSumListCases;
using runner::Case;

Case sums(std::string name, std::string input, const std::vector<long long>& elements) {
    return {.name = std::move(name), .input = std::move(input), .out = dialogue(elements)};
}

// A run that ends with an error line after the prompts for `elements` elements.
Case unusable(std::string name, std::string input, long long elements, const std::string& what) {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompts(elements) + "Error: input: " + what + "\n",
            .status = 1};
}

const std::string wide =
    "The sums are 64-bit: a sum past the range of an int is printed exactly, never wrapped.";

// The row with a hint of its own, where the one named from the difference would mislead: the
// hint about a first difference inside `about`, a piece of the expected text.
Case hinted(const std::string& hint, const std::string& about, Case c) {
    c.hint = hint;
    c.hintAbout = about;
    return c;
}

// A thousand elements of the largest integer: sums far past 32 bits, each printed exactly.
Case manyLargeSums() {
    const std::vector<long long> elements(1000, INT_MAX);
    std::string input = "1000\n";
    for (const long long element : elements) input += std::to_string(element) + "\n";
    return hinted(wide, "4294967294", sums("many_large_sums_are_exact", input, elements));
}

// A refused token as element 1. quotingRows' tokens are none of them integers.
Case refusedElement(const std::string& token, const std::string& shown) {
    return unusable("element", "2 " + token + " 5\n", 1,
                    "element 1 is not an integer" + shown + ".");
}

// The rows of quotingRows under a prefix that says where the token stands.
std::vector<Case> prefixed(const std::string& prefix, std::vector<Case> rows) {
    for (Case& c : rows) c.name = prefix + c.name;
    return rows;
}

// ---- Random arrays --------------------------------------------------------------------------

// An element as a learner types it, now and then with a plus sign or leading zeros: "%d" reads
// every form as the same value.
std::string element(runner::Draw& draw, long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (draw.oneIn(12)) digits.insert(0, "00");
    return (value < 0 ? "-" : draw.oneIn(12) ? "+" : "") + digits;
}

// A size from 0 up and elements, edge values included, whose every partial sum stays inside
// 32 bits, so that a program that sums in an int agrees.
runner::Input randomArray(runner::Draw& draw) {
    const std::size_t size = draw.count(0, 40);
    std::string input = std::to_string(size) + draw.pick({"\n", " ", "\r\n"});
    long long sum = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const long long lo = std::max<long long>(INT_MIN, INT_MIN - sum);
        const long long hi = std::min<long long>(INT_MAX, INT_MAX - sum);
        long long value = 0;
        if (draw.oneIn(8)) {
            value = draw.oneIn(2) ? hi : lo;  // a sum that reaches an end of the range
        } else {
            value = draw.integer(std::max(lo, -1000LL), std::min(hi, 1000LL));
        }
        sum += value;
        input += element(draw, value) + draw.pick({"\n", " ", "\t", "\r\n"});
    }
    if (draw.oneIn(5) && !input.empty()) input.pop_back();  // no line end after the last value
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table partialSumList() {
    return {
        .program = "partialSumList",
        .cases = runner::join({
            runner::defined({
                Case{.name = "worked_example",
                     .input = "4\n3\n-1\n4\n10\n",
                     .out = prompts(4) + heading + "3  2  6  16  "},
                Case{.name = "size_one", .input = "1\n7\n", .out = prompts(1) + heading + "7  "},
                Case{.name = "size_zero", .input = "0\n", .out = sizePrompt + heading},
                Case{.name = "size_zero_reads_nothing_more",
                     .input = "0 junk",
                     .out = sizePrompt + heading},
                Case{.name = "negative_elements_lower_the_sum",
                     .input = "3 5 -5 5",
                     .out = prompts(3) + heading + "5  0  5  "},
                Case{.name = "equal_elements",
                     .input = "4 2 2 2 2",
                     .out = prompts(4) + heading + "2  4  6  8  "},
                sums("sums_at_both_ends_of_the_integer_range",
                     "4 2147483647 -2147483647 -2147483647 -1", {INT_MAX, -INT_MAX, -INT_MAX, -1}),
                Case{.name = "signs_and_leading_zeros",
                     .input = "4 +5 007 -0 -007",
                     .out = prompts(4) + heading + "5  12  12  5  "},
                Case{.name = "blanks_tabs_and_carriage_returns",
                     .input = "\r\n 3\t\r\n1\v2\f3 \r\n",
                     .out = prompts(3) + heading + "1  3  6  "},
                Case{.name = "values_after_the_last_element_are_not_read",
                     .input = "2 1 2 x",
                     .out = prompts(2) + heading + "1  3  "},
                Case{.name = "answers_without_waiting_for_the_end_of_input",
                     .input = "4 3 -1 4 10\n",
                     .out = dialogue({3, -1, 4, 10}),
                     .hint = "The program should answer as soon as the last element is typed: here "
                             "the input stays open, as at a console, and nothing more comes.",
                     .hintOnWaiting = true,
                     .keepStdinOpen = true,
                     .mayWaitAfterAnswering = true},
                runner::terminalCase("4 3 -1 4 10\n", dialogue({3, -1, 4, 10}), sizePrompt),
            }),
            runner::hardening({
                hinted(wide, "2147483648",
                       Case{.name = "sum_beyond_the_integer_range",
                            .input = "2\n2147483647\n1\n",
                            .out = prompts(2) + heading + "2147483647  2147483648  "}),
                hinted(
                    wide, "-4294967296",
                    Case{.name = "sum_below_the_integer_range",
                         .input = "3 -2147483648 -2147483648 -1",
                         .out = prompts(3) + heading + "-2147483648  -4294967296  -4294967297  "}),
                manyLargeSums(),
                unusable("empty_input", "", 0, "the input ended before the array size."),
                unusable("blank_input", "\n \t", 0, "the input ended before the array size."),
                unusable("size_is_a_word", "abc", 0, "the array size is not an integer (\"abc\")."),
                unusable("size_is_a_real", "2.5 1 2", 0,
                         "the array size is not an integer (\"2.5\")."),
                unusable("size_with_two_signs", "+-2", 0,
                         "the array size is not an integer (\"+-2\")."),
                unusable("size_just_above_the_range", "2147483648", 0,
                         "the array size is outside the integer range (\"2147483648\")."),
                unusable("size_just_below_the_range", "-2147483649", 0,
                         "the array size is outside the integer range (\"-2147483649\")."),
                unusable("negative_size", "-5 1 2 3 4 5", 0,
                         "the array size is negative (\"-5\")."),
                unusable("size_minus_one", "-1", 0, "the array size is negative (\"-1\")."),
                unusable("lowest_size", "-2147483648", 0,
                         "the array size is negative (\"-2147483648\")."),
                unusable("ended_before_the_first_element", "3\n", 1,
                         "the input ended before element 1."),
                unusable("ended_before_the_last_element", "3\n1\n2\n", 3,
                         "the input ended before element 3."),
                unusable("huge_size_ends_with_the_input", "2000000000\n1\n2\n3\n", 4,
                         "the input ended before element 4."),
                unusable("element_is_a_word", "3 1 two 3", 2,
                         "element 2 is not an integer (\"two\")."),
                unusable("element_is_a_real", "2 1.0", 1, "element 1 is not an integer (\"1.0\")."),
                unusable("element_with_exponent", "2 1e3", 1,
                         "element 1 is not an integer (\"1e3\")."),
                unusable("element_just_above_the_range", "2 1 2147483648", 2,
                         "element 2 is outside the integer range (\"2147483648\")."),
                unusable("element_just_below_the_range", "2 -2147483649", 1,
                         "element 1 is outside the integer range (\"-2147483649\")."),
                unusable("long_out_of_range_element_is_not_quoted", "1 -" + std::string(30, '9'), 1,
                         "element 1 is outside the integer range."),
                // 200 KiB of zeros before the 42: more than three blocks of the program's reads.
                sums("element_spans_several_reads",
                     "3\n" + std::string(200 << 10, '0') + "42 -1 7\n", {42, -1, 7}),
                runner::outOfMemoryCase(
                    [](const std::string& token) {
                        return unusable("element_beyond_memory", "3\n" + token, 1,
                                        "not enough memory.");
                    },
                    '1'),
                runner::stdoutFullCase("4 3 -1 4 10"),
                runner::unreadableStdinCase(sizePrompt),
            }),
            prefixed("element_", runner::quotingRows(refusedElement)),
        }),
        .random = randomArray,
    };
}

}  // namespace tables
