// What digitStats prints for the values it refuses and asks for again, for the value it
// accepts, and for entries that are not usable integers.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table digitStats();

namespace {

using runner::Case;

const std::string prompt = "Please enter a positive integer >=10 :";
const std::string refusal = "Error : number<10\n";

// The two report lines for an accepted value; the second has no line end.
std::string report(const std::string& value, int sum, int product, int count) {
    return "The sum of digits of the integer " + value + " is " + std::to_string(sum) +
           " , and the product is " + std::to_string(product) +
           "\nThe number the digits of the integer " + value + " is " + std::to_string(count);
}

// The message for an entry that is not a usable integer, then the prompt again.
std::string unusable(const std::string& what) {
    return "Error: input: the number " + what + ".\n" + prompt;
}

// The row in which `token` is typed first and refused with `message`, then 12 is accepted.
Case refusedThen12(std::string name, const std::string& token, const std::string& message) {
    return {.name = std::move(name),
            .input = token + "\n12\n",
            .out = prompt + unusable(message) + report("12", 3, 2, 2)};
}

// value as a user types it: now and then with a plus sign, leading zeros or, for zero, a minus.
std::string typedInteger(runner::Draw& draw, long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (draw.oneIn(5)) digits = std::string(draw.count(1, 3), '0') + digits;
    if (value < 0) return "-" + digits;
    if (draw.oneIn(5)) return (value == 0 ? "-" : "+") + digits;
    return digits;
}

// A value below 10, which is refused and asked for again: small ones, any down to the lowest
// integer, or one of the edges.
std::string refusedValue(runner::Draw& draw) {
    switch (draw.count(0, 2)) {
    case 0: return typedInteger(draw, draw.integer(-20, 9));
    case 1: return typedInteger(draw, draw.integer(INT_MIN, 9));
    default: return draw.pick({"9", "0", "-1", "-0", "+9", "007", "-2147483648"});
    }
}

// A value of 10 or more: small ones, any up to the largest integer, digits with inner zeros,
// or one of the edges.
std::string acceptedValue(runner::Draw& draw) {
    switch (draw.count(0, 3)) {
    case 0: return typedInteger(draw, draw.integer(10, 999));
    case 1: return typedInteger(draw, draw.integer(10, INT_MAX));
    case 2: {
        const std::string first = draw.pick({"1", "2", "5", "9"});
        return first + draw.word(1, 8, "0123456789");
    }
    default:
        return draw.pick({"10", "99", "100", "999999999", "1000000000", "2147483647", "+0042"});
    }
}

// A run of refused values and then an accepted one, as they are typed: each on its line, or
// several on one line, since a refusal discards nothing.
runner::Input typedValues(runner::Draw& draw) {
    const std::size_t refused = draw.count(0, 4);
    std::string input = draw.pick({"", " ", "\n", "\t"});
    for (std::size_t i = 0; i < refused; ++i) {
        input += refusedValue(draw);
        input += draw.pick({"\n", " ", "\t", "\r\n", "\n\n  "});
    }
    input += acceptedValue(draw);
    input += draw.pick({"\n", "", " \n", "\r\n"});
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table digitStats() {
    const std::string ended = "Error: input: the input ended before the number.\n";
    return {
        .program = "digitStats",
        .cases = runner::join({
            runner::defined({
                {.name = "one_refused_value",
                 .input = "7\n123\n",
                 .out = prompt + refusal + prompt + report("123", 6, 6, 3)},
                {.name = "refused_value_discards_nothing",
                 .input = "7 123\n",
                 .out = prompt + refusal + prompt + report("123", 6, 6, 3),
                 .hint = "After a refused value the next number is read wherever it stands: "
                         "123 on the same line as 7 is the next entry, nothing is discarded.",
                 .hintAbout = report("123", 6, 6, 3)},
                {.name = "nine_zero_and_negative_refused_then_25",
                 .input = "9\n0\n-5\n25\n",
                 .out = prompt + refusal + prompt + refusal + prompt + refusal + prompt +
                        report("25", 7, 10, 2)},
                {.name = "ten_is_the_smallest_accepted",
                 .input = "10\n",
                 .out = prompt + report("10", 1, 0, 2),
                 .boundary = true},
                {.name = "inner_zero_digit",
                 .input = "105\n",
                 .out = prompt + report("105", 6, 0, 3)},
                {.name = "ninety_nine", .input = "99", .out = prompt + report("99", 18, 81, 2)},
                {.name = "nine_nines_largest_product",
                 .input = "999999999\n",
                 .out = prompt + report("999999999", 81, 387420489, 9)},
                {.name = "largest_integer",
                 .input = "2147483647\n",
                 .out = prompt + report("2147483647", 46, 903168, 10)},
                {.name = "smallest_integer_is_refused",
                 .input = "-2147483648\n12\n",
                 .out = prompt + refusal + prompt + report("12", 3, 2, 2)},
                {.name = "sign_and_leading_zeros",
                 .input = "-0\n+007\n+0042\n",
                 .out = prompt + refusal + prompt + refusal + prompt + report("42", 6, 8, 2)},
                {.name = "white_space_around",
                 .input = "\t \r\n  31\r\n",
                 .out = prompt + report("31", 4, 3, 2)},
                {.name = "answers_before_the_input_ends",
                 .input = "7\n123\n",
                 .out = prompt + refusal + prompt + report("123", 6, 6, 3),
                 .hint = "The program should answer as soon as each value is typed: here the input "
                         "stays open, as at a console, and nothing more comes.",
                 .hintOnWaiting = true,
                 .keepStdinOpen = true,
                 .mayWaitAfterAnswering = true},
                runner::terminalCase("7\n123\n", prompt + refusal + prompt + report("123", 6, 6, 3),
                                     prompt),
            }),
            // An entry that is not a usable integer costs one error line and the rest of its
            // input line; the dialogue then goes on with the next line.
            runner::hardening({
                {.name = "word_and_rest_of_line",
                 .input = "abc 55\n42\n",
                 .out = prompt + unusable("is not an integer (\"abc\")") + report("42", 6, 8, 2)},
                refusedThen12("trailing_letters", "12abc", "is not an integer (\"12abc\")"),
                refusedThen12("fraction", "12.5", "is not an integer (\"12.5\")"),
                refusedThen12("exponent", "1e5", "is not an integer (\"1e5\")"),
                refusedThen12("plus_and_minus", "+-5", "is not an integer (\"+-5\")"),
                refusedThen12("lone_sign", "-", "is not an integer (\"-\")"),
                refusedThen12("above_the_integer_range", "2147483648",
                              "is outside the integer range (\"2147483648\")"),
                refusedThen12("below_the_integer_range", "-2147483649 7",
                              "is outside the integer range (\"-2147483649\")"),
                {.name = "refusals_and_errors_mixed",
                 .input = "5 x\n3\ny 99\n11",
                 .out = prompt + refusal + prompt + unusable("is not an integer (\"x\")") +
                        refusal + prompt + unusable("is not an integer (\"y\")") +
                        report("11", 2, 1, 2)},
                // The quoting rule holds for the range message too.
                refusedThen12("twenty_digits_outside_the_range_are_quoted", std::string(20, '7'),
                              "is outside the integer range (\"" + std::string(20, '7') + "\")"),
                refusedThen12("twenty_one_digits_outside_the_range_are_not_quoted",
                              std::string(21, '7'), "is outside the integer range"),
            }),
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                return Case{
                    .input = token + "\n12\n",
                    .out = prompt + unusable("is not an integer" + shown) + report("12", 3, 2, 2)};
            }),
            runner::hardening({
                {.name = "empty_input", .out = prompt + ended, .status = 1},
                {.name = "only_white_space",
                 .input = " \n\t\n",
                 .out = prompt + ended,
                 .status = 1},
                {.name = "after_refused_values",
                 .input = "7\n8 9",
                 .out = prompt + refusal + prompt + refusal + prompt + refusal + prompt + ended,
                 .status = 1},
                {.name = "after_unusable_entry",
                 .input = "abc\n",
                 .out = prompt + unusable("is not an integer (\"abc\")") + ended,
                 .status = 1},
                {.name = "in_the_discarded_rest_of_a_line",
                 .input = "abc 55",
                 .out = prompt + unusable("is not an integer (\"abc\")") + ended,
                 .status = 1},
                // No further prompt after it, and the valid entry after it is not read.
                runner::outOfMemoryCase([](const std::string& token) {
                    return Case{
                        .name = "entry_beyond_memory",
                        .input = "7\n" + token + "\n12\n",
                        .out = prompt + refusal + prompt + "Error: input: not enough memory.\n",
                        .status = 1};
                }),
                runner::stdoutFullCase("7\n123\n"),
                {.name = "stdout_closed",
                 .input = "7\n123\n",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
                runner::unreadableStdinCase(prompt),
            }),
        }),
        .random = typedValues,
    };
}

}  // namespace tables
