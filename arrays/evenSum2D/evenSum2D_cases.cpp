// evenSum2D's table: twelve elements and the sum of the even ones, and what the program does
// with input it cannot use.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table evenSum2D();

namespace {

using runner::Case;

const std::string prompt = "Enter the intger element of a 3*4 2D-array:\n";

std::string result(const std::string& sum) {
    return prompt + "\nThe sum of the even array elemnts = " + sum;
}

// The same element twelve times, four to a line.
std::string twelve(const std::string& element) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += element + (i % 4 == 3 ? "\n" : " ");
    return text;
}

Case sum(std::string name, std::string input, const std::string& total) {
    return {.name = std::move(name), .input = std::move(input), .out = result(total)};
}

const std::string wide =
    "The sum is 64-bit: a sum past the range of an int is printed exactly, never wrapped.";

// The row with a hint of its own, where the one named from the difference would mislead: the
// hint about a first difference inside `about`, a piece of the expected text.
Case hinted(const std::string& hint, const std::string& about, Case c) {
    c.hint = hint;
    c.hintAbout = about;
    return c;
}

// A run that ends with an error line after the prompt.
Case unusable(std::string name, std::string input, const std::string& what) {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompt + "Error: input: " + what + "\n",
            .status = 1};
}

// A refused token as element 2. quotingRows' tokens are none of them integers.
Case refusedElement(const std::string& token, const std::string& shown) {
    return unusable("element", "2 " + token + "\n", "element 2 is not an integer" + shown + ".");
}

// The rows of quotingRows under a prefix that says where the token stands.
std::vector<Case> prefixed(const std::string& prefix, std::vector<Case> rows) {
    for (Case& c : rows) c.name = prefix + c.name;
    return rows;
}

// ---- Random grids ---------------------------------------------------------------------------

// Twelve elements, odd and even, negative and positive, edges of the range included, whose even
// sum stays inside 32 bits at every step, so that a program that sums in an int agrees.
runner::Input randomGrid(runner::Draw& draw) {
    std::string input;
    long long sum = 0;
    for (int i = 0; i < 12; ++i) {
        // An even element must keep the sum in range; an odd one is never added.
        const long long lo = std::max<long long>(INT_MIN, INT_MIN - sum);
        const long long hi = std::min<long long>(INT_MAX, INT_MAX - sum);
        long long value = 0;
        if (draw.oneIn(8)) {
            const long long edges[] = {hi, lo, INT_MAX};  // INT_MAX is odd: never added
            value = edges[draw.count(0, 2)];
        } else {
            value = draw.integer(std::max(lo, -1000LL), std::min(hi, 1000LL));
        }
        if (value % 2 == 0) sum += value;
        input += (value >= 0 && draw.oneIn(12) ? "+" : "") + std::to_string(value);
        input += i % 4 == 3 ? draw.pick({"\n", " ", "\r\n"}) : draw.pick({" ", "\t", "\n", "  "});
    }
    if (draw.oneIn(5)) input.pop_back();  // no line end after the last value
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table evenSum2D() {
    return {
        .program = "evenSum2D",
        .cases = runner::join({
            runner::defined({
                sum("one_to_twelve", "1 2 3 4\n5 6 7 8\n9 10 11 12\n", "42"),
                sum("all_odd", "1 3 5 7 9 11 13 15 17 19 21 -23", "0"),
                sum("negative_evens_count", "-4 -3 0 1 1 1 1 1 1 1 1 1", "-4"),
                sum("zeros_add_nothing", twelve("0"), "0"),
                sum("negative_odds_are_skipped", "-1 -3 -5 -7 -9 2 1 1 1 1 1 1", "2"),
                sum("largest_integer_is_odd", twelve("2147483647"), "0"),
                sum("sum_at_both_ends_of_the_integer_range",
                    "2147483646 1 1 1 -2147483648 1 1 1 -2147483646 3 5 7", "-2147483648"),
                sum("one_per_line_with_signs_and_zeros",
                    "+2\n002\n-0\n4\n\n1\n1\n1\n1\n1\n1\n1\n1\n", "8"),
                sum("tabs_and_carriage_returns", "2\t2\t2\t2\r\n2 2 2 2\r\n2 2 2 2\r\n", "24"),
                sum("values_after_the_twelfth_are_not_read", twelve("2") + "x", "24"),
                runner::terminalCase(twelve("2"), result("24"), prompt),
            }),
            runner::hardening({
                hinted(wide, "25769803752",
                       sum("sum_beyond_the_integer_range", twelve("2147483646"), "25769803752")),
                hinted(wide, "-25769803776",
                       sum("sum_below_the_integer_range", twelve("-2147483648"), "-25769803776")),
                unusable("empty_input", "", "the input ended before element 1."),
                unusable("blank_input", " \n\n\t", "the input ended before element 1."),
                unusable("ended_before_the_last_element", "2 2 2 2 2 2 2 2 2 2 2\n",
                         "the input ended before element 12."),
                unusable("element_is_a_word", "2 4 six", "element 3 is not an integer (\"six\")."),
                unusable("element_is_a_real", "2.0", "element 1 is not an integer (\"2.0\")."),
                unusable("element_with_trailing_letters", "2 4 6 8 10 12abc",
                         "element 6 is not an integer (\"12abc\")."),
                unusable("element_with_two_signs", "-+2", "element 1 is not an integer (\"-+2\")."),
                unusable("element_just_above_the_range", "2 2147483648",
                         "element 2 is outside the integer range (\"2147483648\")."),
                unusable("element_just_below_the_range", "2 2 2 2 2 2 2 2 2 2 2 -2147483649",
                         "element 12 is outside the integer range (\"-2147483649\")."),
                unusable(
                    "twenty_bytes_are_quoted", "2 " + std::string(20, '4'),
                    "element 2 is outside the integer range (\"" + std::string(20, '4') + "\")."),
                unusable("long_token_is_not_quoted", "2 " + std::string(21, '4'),
                         "element 2 is outside the integer range."),
                runner::outOfMemoryCase([](const std::string& token) {
                    return unusable("element_beyond_memory", "2 2 2 2\n" + token + "\n",
                                    "not enough memory.");
                }),
                runner::stdoutFullCase(twelve("2")),
                runner::unreadableStdinCase(prompt),
            }),
            prefixed("element_", runner::quotingRows(refusedElement)),
        }),
        .random = randomGrid,
    };
}

}  // namespace tables
