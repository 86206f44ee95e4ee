// What longitudeDms prints for the longitudes it splits into degrees, minutes and seconds, for
// those outside 0 to 180 that it refuses, and for input that is not a longitude.
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table longitudeDms();

namespace {

using runner::Case;

const std::string prompt = "Enter longitude in decimal degrees[0 to 180]:";
const std::string invalid = prompt + "Error : Invalid input.";

std::string result(const std::string& dms) {
    return prompt + "The longitude In degress, minutes, and seconds is ; " + dms;
}

// The hint for a longitude whose minutes value falls just short of a whole number.
const std::string cutNotRounded =
    "The minutes value (longitude - degrees) * 60 is kept in a double and cut to whole minutes, "
    "never rounded; the seconds are then (minutes value - minutes) * 60, and nothing carries "
    "from the seconds into the minutes.";

// Whole degrees, a point and `decimals` digits: "33.30".
std::string withDecimals(runner::Draw& draw, long long degrees) {
    const std::size_t decimals = draw.count(1, 8);
    return std::to_string(degrees) + "." + draw.word(decimals, decimals, "0123456789");
}

// A longitude as a user types it: whole degrees, degrees with decimals, one of the edges, or
// a value outside 0 to 180, which is refused. Only plain decimals, signs and exponents: never
// an infinity, a not-a-number or a hexadecimal form, and nothing beyond the range of a double.
std::string typedLongitude(runner::Draw& draw) {
    switch (draw.count(0, 3)) {
    case 0: return std::to_string(draw.integer(0, 180));
    case 1: return withDecimals(draw, draw.integer(0, 179));
    case 2:
        return draw.pick({"0", "180", "180.0", "0.0", "33.3", "90.1", "0.7", "0.01", "10.5",
                          "179.999999", "1.5e1", "+10.5", ".5", "-0", "1.8e2"});
    default:
        if (draw.oneIn(2)) return "-" + withDecimals(draw, draw.integer(0, 360));
        return draw.pick({"180.000001", "180.5", "181", "200", "1e3", "-1e-3"});
    }
}

// A longitude with the white space a user may type around it, and now and then a word after
// it, which is not read.
runner::Input typedLine(runner::Draw& draw) {
    std::string input = draw.pick({"", " ", "\n", "\t ", "\r\n"});
    input += typedLongitude(draw);
    input += draw.pick({"\n", "", " \n", "\r\n", " 12\n"});
    return {.stdinBytes = input, .files = {}};
}

Case notANumber(std::string name, std::string input, const std::string& shown = "") {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompt + "Error: input: the longitude is not a number" + shown + ".\n",
            .status = 1};
}

}  // namespace

runner::Table longitudeDms() {
    const std::string ended = prompt + "Error: input: the input ended before the longitude.\n";
    return {
        .program = "longitudeDms",
        .cases = runner::join({
            runner::defined({
                {.name = "zero", .input = "0\n", .out = result("0,0,0.000000"), .boundary = true},
                {.name = "one_hundred_eighty",
                 .input = "180\n",
                 .out = result("180,0,0.000000"),
                 .boundary = true},
                {.name = "half_degree", .input = "10.5\n", .out = result("10,30,0.000000")},
                {.name = "hundredth_of_a_degree",
                 .input = "0.01\n",
                 .out = result("0,0,36.000000")},
                {.name = "minutes_value_rounds_to_whole",
                 .input = "0.7\n",
                 .out = result("0,42,0.000000")},
                {.name = "minutes_value_just_short_of_whole",
                 .input = "33.3\n",
                 .out = result("33,17,60.000000"),
                 .hint = cutNotRounded,
                 .hintAbout = "17,60.000000"},
                {.name = "minutes_value_just_short_of_whole_again",
                 .input = "90.1\n",
                 .out = result("90,5,60.000000"),
                 .hint = cutNotRounded,
                 .hintAbout = "5,60.000000"},
                // Seven digits are too few here: seconds in a float print 40.799999.
                {.name = "seconds_held_as_doubles",
                 .input = "45.678\n",
                 .out = result("45,40,40.800000")},
                // 1/10240 of a degree is 0.3515625 seconds exactly, halfway between two sixth
                // decimals: printf rounds such a tie to the even digit.
                {.name = "seconds_halfway_between_two_decimals",
                 .input = "0.00009765625\n",
                 .out = result("0,0,0.351562")},
                {.name = "largest_below_one_hundred_eighty",
                 .input = "179.99999999999997\n",
                 .out = result("179,59,60.000000")},
                // -0 is not below 0; the computation keeps its sign in the seconds.
                {.name = "negative_zero_is_kept", .input = "-0\n", .out = result("0,0,-0.000000")},
                {.name = "sign_and_exponent",
                 .input = "\n\t+0.3e1 x\n",
                 .out = result("3,0,0.000000")},
                {.name = "negative", .input = "-0.5\n", .out = invalid},
                {.name = "above_range", .input = "200\n", .out = invalid},
                {.name = "just_above_range", .input = "180.00000000000003\n", .out = invalid},
                {.name = "answers_before_the_input_ends",
                 .input = "33.3\n",
                 .out = result("33,17,60.000000"),
                 .hint = "The program should answer as soon as the longitude is typed: here the "
                         "input stays open, as at a console, and nothing more comes.",
                 .hintOnWaiting = true,
                 .keepStdinOpen = true,
                 .mayWaitAfterAnswering = true},
                runner::terminalCase("33.3\n", result("33,17,60.000000"), prompt),
            }),
            // This suite's own choices: hexadecimal, infinite, not-a-number and out-of-range
            // reals, and input that is not a number.
            runner::hardening({
                {.name = "hexadecimal_and_sign",
                 .input = "\n\t+0x1.8p1 x\n",
                 .out = result("3,0,0.000000")},
                {.name = "infinite", .input = "inf\n", .out = invalid},
                {.name = "minus_infinite", .input = "-INFINITY\n", .out = invalid},
                // Below the smallest subnormal, and beyond the largest double: the zero and the
                // infinity that strtod gives.
                {.name = "too_small_becomes_zero",
                 .input = "1e-400\n",
                 .out = result("0,0,0.000000")},
                {.name = "out_of_range_becomes_infinite", .input = "1e400\n", .out = invalid},
                // A not-a-number passes both comparisons, but cannot be cut to whole degrees.
                {.name = "not_a_number", .input = "nan\n", .out = invalid},
                {.name = "negative_not_a_number", .input = "-NaN\n", .out = invalid},
                {.name = "empty_input", .out = ended, .status = 1},
                {.name = "only_white_space", .input = "\n \n", .out = ended, .status = 1},
                notANumber("word", "east\n", " (\"east\")"),
                notANumber("decimal_comma", "33,3\n", " (\"33,3\")"),
            }),
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                return notANumber("", token + "\n", shown);
            }),
            runner::hardening({
                runner::outOfMemoryCase([](const std::string& token) {
                    return Case{.name = "longitude_beyond_memory",
                                .input = token + "\n",
                                .out = prompt + "Error: input: not enough memory.\n",
                                .status = 1};
                }),
                runner::stdoutFullCase("33.3\n"),
                {.name = "stdout_closed",
                 .input = "33.3\n",
                 .status = 1,
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
                runner::unreadableStdinCase(prompt),
            }),
        }),
        .random = typedLine,
    };
}

}  // namespace tables
