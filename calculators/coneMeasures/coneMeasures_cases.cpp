// What coneMeasures prints for the cones it measures, for the pairs that form no cone and that
// it refuses, and for input that is not two lengths.
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table coneMeasures();

namespace {

using runner::Case;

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

Case notANumber(std::string name, std::string input, const std::string& what,
                const std::string& shown = "") {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompt + "Error: input: " + what + " is not a number" + shown + ".\n",
            .status = 1};
}

// A length as a user types it: whole, with decimals, or with a sign or an exponent; negative
// now and then. Never an infinity, a not-a-number or a hexadecimal form.
std::string typedLength(runner::Draw& draw) {
    const bool negative = draw.oneIn(6);
    std::string text;
    switch (draw.count(0, 3)) {
    case 0: text = std::to_string(draw.integer(0, 30)); break;
    case 1: {
        text = std::to_string(draw.integer(0, 1000));
        text += "." + draw.word(1, 4, "0123456789");
        break;
    }
    case 2: text = std::to_string(draw.integer(0, 1'000'000)); break;
    default: text = draw.pick({"0", "0.5", "2.5e1", ".25", "1e2", "3.", "+3"}); break;
    }
    if (!negative || text.starts_with('+')) return text;
    return "-" + text;
}

// The value of a typed length, for putting two of them in order.
double valueOf(const std::string& length) { return std::strtod(length.c_str(), nullptr); }

// A radius and a slant length: mostly a cone (the shorter length is the radius), or a pair at
// one of the edges: the two equal, the radius 0, or the two as drawn, which is refused when
// the radius is the longer one or either is negative.
runner::Input typedPair(runner::Draw& draw) {
    std::string radius = typedLength(draw);
    std::string slant = typedLength(draw);
    switch (draw.count(0, 3)) {
    case 0:
        if (valueOf(radius) > valueOf(slant)) std::swap(radius, slant);
        break;
    case 1: slant = radius; break;
    case 2: radius = "0"; break;
    default: break;
    }
    std::string input = radius;
    input += draw.pick({" ", "\n", "  ", "\t", "\n\n", "\r\n"});
    input += slant;
    input += draw.pick({"\n", "", " \n", " cm\n"});
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table coneMeasures() {
    const double notANumberValue = std::numeric_limits<double>::quiet_NaN();
    return {
        .program = "coneMeasures",
        .cases = runner::join({
            runner::defined({
                {.name = "radius_3_slant_5", .input = "3 5\n", .out = results("75.40", "37.70")},
                // 6283.18 comes from pi taken as 3.141592; a more precise pi gives 6283.19.
                {.name = "radius_20_slant_25",
                 .input = "20 25\n",
                 .out = results("2827.43", "6283.18"),
                 .hint = "Pi is the constant 3.141592, exactly; a more precise value of pi makes "
                         "this volume end in 19 instead of 18.",
                 .hintAbout = "6283.18"},
                // Seven digits are too few here: a float prints 94247.77 and 1813799.00.
                {.name = "radius_100_slant_200",
                 .input = "100 200\n",
                 .out = results("94247.76", "1813798.99")},
                {.name = "radius_equal_to_slant",
                 .input = "2 2\n",
                 .out = results("25.13", "0.00")},
                {.name = "radius_zero", .input = "0 7\n", .out = results("0.00", "0.00")},
                {.name = "both_zero", .input = "0 0\n", .out = results("0.00", "0.00")},
                {.name = "negative_zeros_pass",
                 .input = "-0 -0\n",
                 .out = results("-0.00", "0.00")},
                {.name = "values_on_two_lines",
                 .input = "3\n\n5",
                 .out = results("75.40", "37.70")},
                {.name = "sign_and_exponent",
                 .input = "+3 0.5e1",
                 .out = results("75.40", "37.70")},
                {.name = "what_follows_is_not_read",
                 .input = "3 5 abc\n",
                 .out = results("75.40", "37.70")},
                {.name = "radius_above_slant", .input = "5 3\n", .out = invalid},
                {.name = "radius_negative", .input = "-1 5\n", .out = invalid},
                {.name = "both_negative", .input = "-1 -2\n", .out = invalid},
                {.name = "slant_negative", .input = "0 -1\n", .out = invalid},
                {.name = "radius_just_above_slant",
                 .input = "2.0000000000000004 2\n",
                 .out = invalid},
                {.name = "answers_before_the_input_ends",
                 .input = "3 5\n",
                 .out = results("75.40", "37.70"),
                 .hint = "The program should answer as soon as both lengths are typed: here the "
                         "input stays open, as at a console, and nothing more comes.",
                 .hintOnWaiting = true,
                 .keepStdinOpen = true,
                 .mayWaitAfterAnswering = true},
                runner::terminalCase("3 5\n", results("75.40", "37.70"), prompt),
            }),
            // This suite's own choices: hexadecimal, infinite, not-a-number and out-of-range
            // reals, and input that is not two numbers.
            runner::hardening({
                {.name = "sign_exponent_and_hexadecimal",
                 .input = "+0x1.8p1 0.5e1",
                 .out = results("75.40", "37.70")},
                {.name = "radius_not_a_number",
                 .input = "nan 5\n",
                 .out = results(printed(notANumberValue), printed(notANumberValue))},
                {.name = "infinite_slant", .input = "1 inf\n", .out = results("inf", "inf")},
                {.name = "infinite_radius", .input = "inf 5\n", .out = invalid},
                // 1e400 is beyond the largest double: the infinity that strtod gives.
                {.name = "both_infinite",
                 .input = "inf 1e400\n",
                 .out = results(infinityMinusInfinity(), infinityMinusInfinity())},
                {.name = "empty_input",
                 .out = prompt + "Error: input: the input ended before the radius.\n",
                 .status = 1},
                {.name = "ends_after_the_radius",
                 .input = "3\n",
                 .out = prompt + "Error: input: the input ended before the slant length.\n",
                 .status = 1},
                notANumber("radius_is_a_word", "r 5\n", "the radius", " (\"r\")"),
                notANumber("slant_with_a_unit", "3 5cm\n", "the slant length", " (\"5cm\")"),
                notANumber("refusable_radius_then_a_word", "-1 x\n", "the slant length",
                           " (\"x\")"),
            }),
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                return notANumber("", "3 " + token + "\n", "the slant length", shown);
            }),
            runner::hardening({
                runner::outOfMemoryCase([](const std::string& token) {
                    return Case{.name = "radius_beyond_memory",
                                .input = token + " 5\n",
                                .out = prompt + "Error: input: not enough memory.\n",
                                .status = 1};
                }),
                runner::stdoutFullCase("3 5\n"),
                {.name = "stdout_closed",
                 .input = "3 5\n",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
                runner::unreadableStdinCase(prompt),
            }),
        }),
        .random = typedPair,
    };
}

}  // namespace tables
