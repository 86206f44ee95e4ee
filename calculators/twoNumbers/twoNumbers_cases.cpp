// What twoNumbers prints for each kind of product and sum, and for input it cannot use.
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "judge/cases.h"

namespace tables {

// Builds the table that pins down what twoNumbers prints: fixed rows giving an input, the expected
// output and, for refusals, exit status 1, plus a generator of random inputs. The small helpers
// assemble the expected text, so rows state only the two numbers or the error message. Inputs give
// the product first and the sum second, the order in which the program reads them. The generator
// works backwards from chosen roots or draws two unrelated reals; it returns only the bytes to
// type, with no expected output.
runner::Table twoNumbers();

namespace {

using runner::Case;

// Must match the program's own prompt byte for byte, the space before the colon included. No line
// end follows it, so the answer or the error message continues on the same line.
constexpr char prompt[] = "Enter the product and sum of two numbers :";

// Takes the numbers as text, not as doubles, so that a row can ask for "-0.000000" or for a
// not-a-number in the platform's spelling. No line end is added, because the program prints none
// after its answer.
std::string result(const std::string& num1, const std::string& num2) {
    // The parentheses make a std::string first; prompt + "num1= " would try to add two character
    // arrays, which does not compile.
    return prompt + ("num1= " + num1 + ", num2= " + num2);
}

// Results that are not a number or infinite, computed at run time as the program computes
// them and printed in this platform's words.
std::string printed(double value) { return runner::printed(value, 6); }
// -16 is the discriminant of the row "5 2": 2 * 2 - 4 * 5. The volatile keeps the compiler from
// working out the root in advance, where the sign of the not-a-number, and so its printed form,
// could differ from that of a run.
std::string rootOfNegative() {
    volatile double negative = -16.0;
    return printed(std::sqrt(negative));
}
// The smaller root when the sum is infinite: the discriminant and its root are infinite too, so
// num2 is infinity minus infinity, a not-a-number, while num1 stays infinite.
std::string infinityMinusInfinity() {
    volatile double infinity = std::numeric_limits<double>::infinity();
    return printed(infinity - infinity);
}

// A refusal after the prompt.
Case refused(std::string name, std::string input, const std::string& message) {
    // The program writes its input errors to standard output, so the message belongs in .out, with
    // the line end added here.
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompt + message + "\n",
            .status = 1};
}

// units / 10^decimals written out as a learner types it: (-5, 2) is "-0.05".
std::string decimal(long long units, std::size_t decimals) {
    // The sign is taken off first, so that the padding and the placing of the point deal with
    // digits only.
    std::string digits = std::to_string(units < 0 ? -units : units);
    // Pads to at least one digit more than decimals, so that a digit is left before the point: for
    // (-5, 2), "5" becomes "005", then "0" and "05". Without it the unsigned subtraction below
    // would wrap around for short numbers.
    if (digits.size() <= decimals) digits = std::string(decimals + 1 - digits.size(), '0') + digits;
    std::string text = units < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
    return text;
}

// A real in a form that "%lf" reads the same way everywhere: mostly a plain decimal,
// sometimes with a sign or an exponent, a negative zero, or a power of ten near the limits.
std::string real(runner::Draw& d) {
    const long long units = d.integer(-100000, 100000);
    const std::size_t decimals = d.count(0, 3);
    const std::string plain = decimal(units, decimals);
    if (!d.oneIn(3)) return plain;
    switch (d.count(0, 3)) {
    // A negative plain already starts with its own sign, and "+-5" would not be a number.
    case 0: return units >= 0 ? "+" + plain : plain;
    // For units -5 and decimals 2 this gives "-5e-2", which is -0.05 like plain.
    case 1: return std::to_string(units) + "e-" + std::to_string(decimals);  // the same value
    // Drops units and keeps only the number of decimals: 2 gives "-0.00".
    case 2: return decimals == 0 ? "-0" : "-0." + std::string(decimals, '0');
    // The value itself fits a double, but as a sum its square may not: 9e300 squared overflows to
    // infinity, and with a finite product the program then prints an infinity of each sign.
    default: return std::to_string(d.integer(1, 9)) + "e" + std::to_string(d.integer(-300, 300));
    }
}

// A product and a sum: those of two roots (exact, with one decimal at most; equal roots and
// zero among them), or any two reals; with the white space a user may type around them.
runner::Input randomInput(runner::Draw& d) {
    std::string product;
    std::string sum;
    if (!d.oneIn(3)) {
        // The roots are a and b divided by 10^decimals, so the product needs twice as many
        // decimals as the sum. With a = 15, b = -4 and one decimal, the roots 1.5 and -0.4 give
        // the product "-0.60" and the sum "1.1". In exact arithmetic the discriminant is the
        // square of the roots' difference, so it is not negative.
        const long long a = d.oneIn(8) ? 0 : d.integer(-1000, 1000);
        const long long b = d.oneIn(4) ? a : d.oneIn(8) ? 0 : d.integer(-1000, 1000);
        const std::size_t decimals = d.count(0, 1);
        product = decimal(a * b, 2 * decimals);
        sum = decimal(a + b, decimals);
    } else {
        // Nothing ties these two together, so the discriminant may be negative and both results
        // not a number.
        product = real(d);
        sum = real(d);
    }
    std::string input = d.oneIn(8) ? d.pick({" ", "\n", "\t"}) : "";
    // Each separator holds at least one white-space character; an empty one would merge both
    // numbers into a single token.
    input += product + d.pick({" ", "\n", "  ", "\t", "\n\n  ", " \r\n"}) + sum;
    // The leading space keeps this extra number from lengthening the sum.
    if (d.oneIn(8)) input += " " + real(d);  // not read
    input += d.pick({"\n", "", " \n", "\r\n"});
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

// Expected values follow from d = sum * sum - 4 * product. For "2 3.5", d is 12.25 - 8 = 4.25 with
// root 2.061553, giving 2.780776 and 0.719224. For "0 -0", d is 0: -0 + 0 is 0 but -0 - 0 is -0,
// so only the second number keeps the sign.
runner::Table twoNumbers() {
    // Serves the row with the sum 1e200, whose square overflows: adding and subtracting the
    // infinite root gives infinity and minus infinity.
    const double infinity = std::numeric_limits<double>::infinity();
    return {
        .program = "twoNumbers",
        .cases = runner::join({
            // The dialogue, for every kind of product and sum that "%lf %lf" reads.
            runner::defined({
                {.name = "product_typed_first",
                 .input = "6 5\n",
                 .out = result("3.000000", "2.000000")},
                {.name = "same_values_other_order",
                 .input = "5 6\n",
                 .out = result("5.000000", "1.000000")},
                {.name = "zero_discriminant",
                 .input = "4 4\n",
                 .out = result("2.000000", "2.000000")},
                {.name = "negative_product",
                 .input = "-6 1\n",
                 .out = result("3.000000", "-2.000000")},
                {.name = "zero_product", .input = "0 7\n", .out = result("7.000000", "0.000000")},
                {.name = "all_zero", .input = "0 0\n", .out = result("0.000000", "0.000000")},
                {.name = "irrational_roots",
                 .input = "2 3.5\n",
                 .out = result("2.780776", "0.719224")},
                {.name = "negative_zero_is_kept",
                 .input = "0 -0\n",
                 .out = result("0.000000", "-0.000000")},
                {.name = "values_on_two_lines",
                 .input = "6\n\n  5",
                 .out = result("3.000000", "2.000000")},
                {.name = "sign_and_exponent",
                 .input = "+6 0.5e1\n",
                 .out = result("3.000000", "2.000000")},
                {.name = "what_follows_is_not_read",
                 .input = "6 5 abc\n",
                 .out = result("3.000000", "2.000000")},
                {.name = "negative_discriminant",
                 .input = "5 2\n",
                 .out = result(rootOfNegative(), rootOfNegative()),
                 .anyNonFiniteSpelling = true,
                 .hint = "Here d is negative, so both results are not a number: print them as your "
                         "language prints a not-a-number (C's printf \"%.6f\" here: \"" +
                         rootOfNegative() + "\"; nan and NaN pass too).",
                 .hintAbout = rootOfNegative()},
                {.name = "square_of_the_sum_overflows",
                 .input = "0 1e200\n",
                 .out = result(printed(infinity), printed(-infinity)),
                 .anyNonFiniteSpelling = true},
                {.name = "answers_before_the_input_ends",
                 .input = "6 5\n",
                 .out = result("3.000000", "2.000000"),
                 .hint =
                     "The program should answer as soon as both numbers are typed: here the input "
                     "stays open, as at a console, and nothing more comes.",
                 .hintOnWaiting = true,
                 .keepStdinOpen = true,
                 .mayWaitAfterAnswering = true},
                runner::terminalCase("6 5\n", result("3.000000", "2.000000"), prompt),
                {.name = "tiny_product_and_no_line_end",
                 .input = "1e-310 5",
                 .out = result("5.000000", "0.000000"),
                 .hint = "1e-310 is a number like any other, though too small for a normal double "
                         "(strtod reports a range error for it), and the input may end right after "
                         "the sum.",
                 .hintAbout = "num1= 5.000000, num2= 0.000000"},
            }),
            // This suite's own choices: hexadecimal and out-of-range reals, input that is not
            // two numbers, output that cannot be written.
            runner::hardening({
                {.name = "sign_exponent_and_hexadecimal",
                 .input = "+6e0 0x1.4p2",
                 .out = result("3.000000", "2.000000")},
                {.name = "infinite_sum",
                 .input = "0 1e400\n",
                 .out = result("inf", infinityMinusInfinity())},
                refused("empty_input", "", "Error: input: the input ended before the product."),
                refused("only_white_space", " \n\t ",
                        "Error: input: the input ended before the product."),
                refused("ends_after_the_product", "6\n",
                        "Error: input: the input ended before the sum."),
                refused("product_is_a_word", "abc 5\n",
                        "Error: input: the product is not a number (\"abc\")."),
                refused("sum_with_a_decimal_comma", "6 5,5\n",
                        "Error: input: the sum is not a number (\"5,5\")."),
                refused("two_points", "1.5.2 5\n",
                        "Error: input: the product is not a number (\"1.5.2\")."),
                refused("dangling_exponent", "6 9e\n",
                        "Error: input: the sum is not a number (\"9e\")."),
                {.name = "stdout_closed",
                 .input = "6 5\n",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
            }),
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                // A valid product comes first, so the token under test is read as the sum and the
                // message names the sum.
                return refused("", "6 " + token + "\n",
                               "Error: input: the sum is not a number" + shown + ".");
            }),
            {runner::outOfMemoryCase([](const std::string& token) {
                 // The long token comes first, so memory runs out while the product is read; the
                 // message names neither number, and the 5 is not reached.
                 return refused("product_beyond_memory", token + " 5\n",
                                "Error: input: not enough memory.");
             }),
             runner::stdoutFullCase("6 5\n"), runner::stdoutSealedCase("6 5\n"),
             runner::unreadableStdinCase(prompt)},
        }),
        .random = randomInput,
    };
}

}  // namespace tables
