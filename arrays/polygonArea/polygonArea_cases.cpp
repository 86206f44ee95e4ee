// polygonArea's table: the dialogue for a corner count and the corners, the refusal of a count
// below 3, and what the program does with input it cannot use.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "polygonArea_cases.h"

namespace tables {

namespace {

const std::string countPrompt = "Enter number of distince corners for polygon: ";
const std::string refusal = countPrompt + "Error Number of corners.";

// The result line for an area, as "%f" prints it.
std::string areaLine(double area) {
    return "\nPolygon Area = " + runner::printed(area, 6) + " sqr meters";
}

}  // namespace

namespace polygonAreaCases {

std::string prompts(long long corners) {
    std::string text = countPrompt;
    for (long long k = 1; k <= corners; ++k) {
        text += "Enter the x and Y coordinates of corner#" + std::to_string(k) + ": ";
    }
    return text;
}

double shoelace(const Corners& corners) {
    const std::size_t n = corners.size();
    double sum = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        const auto [x, y] = corners[i % n];
        const auto [previousX, previousY] = corners[i - 1];
        sum += (x + previousX) * (y - previousY);
    }
    return std::fabs(sum) / 2.0;
}

std::string dialogue(const Corners& corners) {
    return prompts(static_cast<long long>(corners.size())) + areaLine(shoelace(corners));
}

}  // namespace polygonAreaCases

namespace {

using namespace polygonAreaCases;
using runner::Case;

Case area(std::string name, std::string input, double value, int corners) {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompts(corners) + areaLine(value)};
}

Case refused(std::string name, std::string input) {
    return {.name = std::move(name), .input = std::move(input), .out = refusal, .status = 255};
}

// A run that ends with an error line after the prompts for `corners` corners.
Case unusable(std::string name, std::string input, long long corners, const std::string& what) {
    return {.name = std::move(name),
            .input = std::move(input),
            .out = prompts(corners) + "Error: input: " + what + "\n",
            .status = 1};
}

// The token quoted as the error messages quote it: only when short and printable.
std::string shownQuoted(const std::string& token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + token + "\")";
}

// A real is accepted exactly when strtod takes the whole token, with strtod's value. The token
// stands as the x coordinate of the second corner of (0, 0), (t, 1), (0, 2), whose area is |t|
// as the shoelace sum computes it. Decimal forms that strtod reads without a range error are
// read the same way by "%lf" everywhere; hexadecimal forms, inf and nan, values beyond the
// range of a double and refused tokens are this suite's choices.
Case realToken(const std::string& name, const std::string& token) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    const bool rangeError = errno == ERANGE;
    Case c{.name = "real_" + name, .input = "3 0 0 " + token + " 1 0 2\n"};
    if (end != token.c_str() + token.size()) {
        c.out = prompts(2) + "Error: input: the x coordinate of corner 2 is not a number" +
                shownQuoted(token) + ".\n";
        c.status = 1;
        c.kind = runner::Kind::hardening;
        if (token == "1e" || token == "1e+") {
            c.hint = "\"" + token +
                     "\" is refused: the C standard calls a dangling exponent a matching "
                     "failure, though glibc's \"%lf\" reads it as 1.";
            c.hintAbout = "Error: input:";
        }
        return c;
    }
    const double result = shoelace({{0, 0}, {value, 1}, {0, 2}});
    c.out = prompts(3) + areaLine(result);
    c.anyNonFiniteSpelling = !std::isfinite(result);
    const bool decimal = token.find_first_of("xXiInN") == std::string::npos;
    c.kind = decimal && !rangeError ? runner::Kind::defined : runner::Kind::hardening;
    return c;
}

std::vector<Case> realTokens() {
    const std::vector<std::pair<std::string, std::string>> tokens = {
        {"zero", "0"},
        {"minus_zero", "-0"},
        {"plus_sign", "+5"},
        {"trailing_point", "5."},
        {"leading_point", ".5"},
        {"negative_fraction_with_exponent", "-.5e-3"},
        {"plus_and_leading_point", "+.5"},
        {"exponent", "1e1"},
        {"capital_exponent_with_sign", "1E+1"},
        {"negative_exponent", "1e-1"},
        {"hexadecimal", "0x1p3"},
        {"capital_hexadecimal", "0X1P-2"},
        {"hexadecimal_fraction", "0x.8"},
        {"hexadecimal_with_point", "0x1.8p1"},
        {"negative_hexadecimal", "-0x10"},
        {"beyond_the_range", "1e400"},
        {"beyond_the_range_negative", "-1e400"},
        {"below_the_smallest", "1e-400"},
        {"smallest_subnormal", "4.9e-324"},
        {"rounds_to_the_smallest_subnormal", "2.4e-324"},
        {"largest", "1.7976931348623157e308"},
        {"rounds_beyond_the_largest", "1.7976931348623159e308"},
        {"half_the_largest", "8.98846567431158e307"},
        {"inf", "inf"},
        {"minus_inf_capitals", "-INF"},
        {"infinity_word", "Infinity"},
        {"plus_infinity", "+infinity"},
        {"nan", "nan"},
        {"minus_nan", "-NaN"},
        {"nan_with_digits", "nan(123)"},
        {"nan_with_empty_brackets", "nan()"},
        {"nan_with_a_word", "NAN(a_1)"},
        {"leading_zeros", "00000000000000000000000001.5"},
        {"four_hundred_digits", "1" + std::string(400, '0') + ".0"},
        {"four_hundred_decimals", "0." + std::string(400, '0') + "1"},
        {"dangling_exponent", "1e"},
        {"dangling_exponent_sign", "1e+"},
        {"point_alone", "."},
        {"minus_alone", "-"},
        {"plus_alone", "+"},
        {"two_signs", "+-5"},
        {"two_minus_signs", "--5"},
        {"hexadecimal_prefix_alone", "0x"},
        {"hexadecimal_with_a_letter", "0xg"},
        {"hexadecimal_without_exponent_digits", "0x1p"},
        {"two_points", "1.5.2"},
        {"decimal_comma", "3,5"},
        {"infinity_cut_short", "infinit"},
        {"in", "in"},
        {"nan_bracket_open", "nan("},
        {"nan_bracket_unclosed", "nan(1"},
        {"nan_with_a_letter_after", "nan(1)x"},
        {"exponent_alone", "e5"},
        {"digit_separator", "1_000"},
        {"float_suffix", "1f"},
        {"double_suffix", "1d"},
        {"point_without_digits", "+.e1"},
        {"hexadecimal_with_a_letter_after", "0x1.8p1x"},
        {"beyond_the_range_with_a_letter_after", "1e400x"},
        {"arabic_indic_digit", "\xd9\xa1"},
        {"delete_byte_after", "5\x7f"},
    };
    std::vector<Case> rows;
    for (const auto& [name, token] : tokens) rows.push_back(realToken(name, token));
    return rows;
}

// A refused token in the count, read as an integer, and in the x coordinate of corner 1, read
// as a real. quotingRows' tokens are no numbers of either kind.
Case refusedCount(const std::string& token, const std::string& shown) {
    return unusable("count", token + " 0 0 4 0 0 3", 0,
                    "the count is not an integer" + shown + ".");
}
Case refusedCoordinate(const std::string& token, const std::string& shown) {
    return unusable("x", "3\n" + token + " 0\n", 1,
                    "the x coordinate of corner 1 is not a number" + shown + ".");
}

// The rows of quotingRows under a prefix of their own.
std::vector<Case> prefixed(const std::string& prefix, std::vector<Case> rows) {
    for (Case& c : rows) c.name = prefix + c.name;
    return rows;
}

Case named(std::string name, Case c) {
    c.name = std::move(name);
    return c;
}

// ---- Random corners -------------------------------------------------------------------------

// A coordinate as a learner types it: a whole number or one with up to three decimals, now and
// then with a plus sign, without the zero before the point, or with a small exponent. Every
// form reads as the same value with "%lf" and with strtod.
std::string coordinate(runner::Draw& draw) {
    const bool negative = draw.oneIn(3);
    const long long whole = draw.integer(0, 1000);
    const std::size_t decimals = draw.count(0, 3);
    std::string text = negative ? "-" : draw.oneIn(12) ? "+" : "";
    if (whole != 0 || decimals == 0 || !draw.oneIn(4)) text += std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(draw.integer(0, 999));
        digits.insert(0, 3 - digits.size(), '0');
        text += "." + digits.substr(0, decimals);
    }
    if (draw.oneIn(12)) text += "e" + std::to_string(draw.integer(-3, 3));
    return text;
}

runner::Input randomCorners(runner::Draw& draw) {
    // Now and then a count below 3: the program's own refusal.
    if (draw.oneIn(10)) {
        const long long count = draw.oneIn(6) ? INT_MIN : draw.integer(-5, 2);
        return {.stdinBytes = std::to_string(count) + "\n", .files = {}};
    }
    const std::size_t corners = draw.count(3, 30);
    std::string input = std::to_string(corners) + draw.pick({"\n", " ", "\n\n"});
    for (std::size_t k = 0; k < corners; ++k) {
        input += coordinate(draw);
        input += draw.pick({" ", "\t", "\n", "  "});
        input += coordinate(draw);
        input += draw.pick({"\n", " ", "\r\n"});
    }
    if (draw.oneIn(5)) input.pop_back();  // no line end after the last value
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

runner::Table polygonArea() {
    const double infinity = std::numeric_limits<double>::infinity();
    return {
        .program = "polygonArea",
        .cases = runner::join({
            runner::defined({
                area("triangle", "3\n0 0\n4 0\n0 3\n", 6, 3),
                area("moved_triangle", "3\n1 1\n5 1\n1 4\n", 6, 3),
                area("rectangle", "4\n2 1\n5 1\n5 3\n2 3\n", 6, 4),
                area("square_anticlockwise", "4\n0 0\n1 0\n1 1\n0 1\n", 1, 4),
                area("square_clockwise", "4\n0 1\n1 1\n1 0\n0 0\n", 1, 4),
                area("moved_square_needs_the_closing_edge", "4\n1 0\n2 0\n2 1\n1 1\n", 1, 4),
                area("collinear", "3\n0 0\n1 1\n2 2\n", 0, 3),
                area("self_crossing_lobes_cancel", "4\n0 0\n1 1\n1 0\n0 1\n", 0, 4),
                area("negative_coordinates", "3\n-1 -1\n-5 -1\n-1 -4\n", 6, 3),
                area("repeated_corners", "3\n2 2\n2 2\n2 2\n", 0, 3),
                Case{.name = "fractions_and_rounding",
                     .input = "3\n0 0\n1 0\n0 0.0000023\n",
                     .out = prompts(3) + "\nPolygon Area = 0.000001 sqr meters"},
                // Seven digits are too few here: the sum in a float prints 126.250008.
                Case{.name = "area_summed_in_doubles",
                     .input = "4\n0 0\n12.5 0\n12.5 10.1\n0 10.1\n",
                     .out = prompts(4) + "\nPolygon Area = 126.250000 sqr meters"},
                // An area of 0.0078125 exactly, halfway between two sixth decimals: printf
                // rounds such a tie to the even digit.
                Case{.name = "area_halfway_between_two_decimals",
                     .input = "3\n0 0\n1 0\n0 0.015625\n",
                     .out = prompts(3) + "\nPolygon Area = 0.007812 sqr meters"},
                area("all_on_one_line_without_final_line_end", "3 0 0 4 0 0 3", 6, 3),
                area("tabs_carriage_returns_and_blank_lines",
                     "\r\n\t3\r\n\n0\t0\r\n4 \v 0\f0\r\n3\r\n", 6, 3),
                area("signed_and_zero_padded_count", "+003 0 0 4 0 0 3", 6, 3),
                area("values_after_the_last_corner_are_not_read", "3 0 0 4 0 0 3 junk", 6, 3),
                Case{.name = "sum_overflows_to_infinity",
                     .input = "3 0 0 1e308 1e308 -1e308 1e308",
                     .out = prompts(3) + areaLine(infinity),
                     .anyNonFiniteSpelling = true,
                     .hint =
                         "The shoelace sum overflows to infinity: print the area as your language "
                         "prints an infinity (C's printf \"%f\" here: \"" +
                         runner::printed(infinity, 6) + "\"; Infinity passes too).",
                     .hintAbout = runner::printed(infinity, 6)},
            }),
            // %f prints a huge area with all of its digits, and glibc prints them exactly; C
            // requires correct rounding only to about 17 significant digits, and other
            // languages print zeros past their shortest form or switch to an exponent.
            runner::hardening({
                Case{.name = "large_area_is_printed_in_full",
                     .input = "3 0 0 1e300 0 0 1e8",
                     .out = dialogue({{0, 0}, {1e300, 0}, {0, 1e8}})},
            }),
            runner::defined({
                Case{.name = "answers_without_waiting_for_the_end_of_input",
                     .input = "3 0 0 4 0 0 3\n",
                     .out = dialogue({{0, 0}, {4, 0}, {0, 3}}),
                     .hint = "The program should answer as soon as the last corner is typed: here "
                             "the input stays open, as at a console, and nothing more comes.",
                     .hintOnWaiting = true,
                     .keepStdinOpen = true,
                     .mayWaitAfterAnswering = true},
                runner::terminalCase("3 0 0 4 0 0 3\n", dialogue({{0, 0}, {4, 0}, {0, 3}}),
                                     countPrompt),
                refused("two", "2\n0 0\n1 1\n"),
                refused("one", "1\n"),
                refused("zero", "0"),
                refused("minus_five", "-5 junk"),
                refused("lowest_integer", "-2147483648"),
            }),
            runner::hardening({
                // Hexadecimal reals, inf, nan and values beyond the range of a double.
                area("hexadecimal_signs_and_exponents", "3 -0 +0 0x1p2 0 0 3e0", 6, 3),
                area("infinite_coordinate", "3 0 0 inf 1 0 2", infinity, 3),
                area("out_of_range_coordinate_becomes_infinite", "3 0 0 1e400 1 0 2", infinity, 3),
                area("not_a_number_coordinate", "3 0 0 nan 1 0 2",
                     std::numeric_limits<double>::quiet_NaN(), 3),
                unusable("empty_input", "", 0, "the input ended before the count."),
                unusable("blank_input", " \n\t\n", 0, "the input ended before the count."),
                unusable("count_is_a_word", "abc", 0, "the count is not an integer (\"abc\")."),
                unusable("count_is_a_real", "3.0 0 0 4 0 0 3", 0,
                         "the count is not an integer (\"3.0\")."),
                unusable("count_with_exponent", "1e1", 0, "the count is not an integer (\"1e1\")."),
                unusable("count_with_two_signs", "+-3", 0,
                         "the count is not an integer (\"+-3\")."),
                unusable("count_with_trailing_letters", "12abc", 0,
                         "the count is not an integer (\"12abc\")."),
                unusable("count_sign_alone", "- 3", 0, "the count is not an integer (\"-\")."),
                unusable("count_just_above_the_range", "2147483648", 0,
                         "the count is outside the integer range (\"2147483648\")."),
                unusable("count_just_below_the_range", "-2147483649", 0,
                         "the count is outside the integer range (\"-2147483649\")."),
                unusable("ended_before_the_first_corner", "3\n", 1,
                         "the input ended before the x coordinate of corner 1."),
                unusable("ended_before_a_y_coordinate", "3\n0", 1,
                         "the input ended before the y coordinate of corner 1."),
                unusable("ended_before_the_last_corner", "3\n0 0\n4 0\n", 3,
                         "the input ended before the x coordinate of corner 3."),
                unusable("ended_before_the_last_y_coordinate", "3\n0 0\n4 0\n0 ", 3,
                         "the input ended before the y coordinate of corner 3."),
                unusable("huge_count_ends_with_the_input", "2000000000\n0 0\n4 0\n0 3\n", 4,
                         "the input ended before the x coordinate of corner 4."),
                unusable("x_is_a_word", "3\n0 0\nabc 0\n", 2,
                         "the x coordinate of corner 2 is not a number (\"abc\")."),
                unusable("y_has_two_points", "3\n0 1.5.2\n", 1,
                         "the y coordinate of corner 1 is not a number (\"1.5.2\")."),
                unusable("decimal_comma", "3\n0 0\n4 0\n3,5 1\n", 3,
                         "the x coordinate of corner 3 is not a number (\"3,5\")."),
                // 200 KiB of zeros before the 4: more than three blocks of the program's reads.
                area("coordinate_spans_several_reads",
                     "3\n0 0\n" + std::string(200 << 10, '0') + "4 0\n0 3\n", 6, 3),
                runner::outOfMemoryCase([](const std::string& token) {
                    return unusable("coordinate_beyond_memory", "3\n" + token + " 0\n", 1,
                                    "not enough memory.");
                }),
                runner::stdoutFullCase("3 0 0 4 0 0 3"),
                named("stdout_is_full_after_the_refusal", runner::stdoutFullCase("2")),
                runner::unreadableStdinCase(countPrompt),
                // The last y coordinate is cut short by the failed read.
                runner::resetStdinCase("3\n0 0\n1 0\n0 1", prompts(3)),
            }),
            prefixed("count_", runner::quotingRows(refusedCount)),
            prefixed("x_", runner::quotingRows(refusedCoordinate)),
            realTokens(),
        }),
        .random = randomCorners,
    };
}

}  // namespace tables
