#include "legacy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

const std::string countPrompt = "Enter number of distince corners for polygon: ";

// The count prompt and the prompts for corners 1 to corners.
std::string prompts(int corners) {
    std::string text = countPrompt;
    for (int k = 1; k <= corners; ++k) {
        text += "Enter the x and Y coordinates of corner#" + std::to_string(k) + ": ";
    }
    return text;
}

// The result line for an area, as "%f" prints it.
std::string areaLine(double area) {
    return "\nPolygon Area = " + runner::printed(area, 6) + " sqr meters";
}

// The area of the outline through the corners, summed edge by edge from corner 2 on and
// closed by the edge from the last corner back to the first.
double shoelace(const std::vector<std::pair<double, double>>& corners) {
    const std::size_t n = corners.size();
    double sum = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        const auto [x, y] = corners[i % n];
        const auto [previousX, previousY] = corners[i - 1];
        sum += (x + previousX) * (y - previousY);
    }
    return std::fabs(sum) / 2.0;
}

// The whole output of a run over these corners.
std::string dialogue(const std::vector<std::pair<double, double>>& corners) {
    return prompts(static_cast<int>(corners.size())) + areaLine(shoelace(corners));
}

// The token quoted as error messages quote it: only when short and printable.
std::string quoted(const std::string& token) {
    if (token.size() > 20) return "";
    for (const char c : token) {
        if (c < 0x21 || c > 0x7e) return "";
    }
    return " (\"" + token + "\")";
}

class Dialogue : public testing::TestWithParam<Case> {};
TEST_P(Dialogue, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Areas, Dialogue,
    testing::Values(
        Case{.name = "triangle", .input = "3\n0 0\n4 0\n0 3\n",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "moved_triangle", .input = "3\n1 1\n5 1\n1 4\n",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "rectangle", .input = "4\n2 1\n5 1\n5 3\n2 3\n",
             .out = prompts(4) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "square_anticlockwise", .input = "4\n0 0\n1 0\n1 1\n0 1\n",
             .out = prompts(4) + "\nPolygon Area = 1.000000 sqr meters"},
        Case{.name = "square_clockwise", .input = "4\n0 1\n1 1\n1 0\n0 0\n",
             .out = prompts(4) + "\nPolygon Area = 1.000000 sqr meters"},
        Case{.name = "moved_square_needs_the_closing_edge", .input = "4\n1 0\n2 0\n2 1\n1 1\n",
             .out = prompts(4) + "\nPolygon Area = 1.000000 sqr meters"},
        Case{.name = "collinear", .input = "3\n0 0\n1 1\n2 2\n",
             .out = prompts(3) + "\nPolygon Area = 0.000000 sqr meters"},
        Case{.name = "self_crossing_lobes_cancel", .input = "4\n0 0\n1 1\n1 0\n0 1\n",
             .out = prompts(4) + "\nPolygon Area = 0.000000 sqr meters"},
        Case{.name = "negative_coordinates", .input = "3\n-1 -1\n-5 -1\n-1 -4\n",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "repeated_corners", .input = "3\n2 2\n2 2\n2 2\n",
             .out = prompts(3) + "\nPolygon Area = 0.000000 sqr meters"},
        Case{.name = "fractions_and_rounding", .input = "3\n0 0\n1 0\n0 0.0000023\n",
             .out = prompts(3) + "\nPolygon Area = 0.000001 sqr meters"},
        Case{.name = "all_on_one_line_without_final_line_end", .input = "3 0 0 4 0 0 3",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "tabs_carriage_returns_and_blank_lines",
             .input = "\r\n\t3\r\n\n0\t0\r\n4 \v 0\f0\r\n3\r\n",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "signed_and_zero_padded_count", .input = "+003 0 0 4 0 0 3",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "hexadecimal_signs_and_exponents", .input = "3 -0 +0 0x1p2 0 0 3e0",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"},
        Case{.name = "infinite_coordinate", .input = "3 0 0 inf 1 0 2",
             .out = prompts(3) + "\nPolygon Area = inf sqr meters"},
        Case{.name = "out_of_range_coordinate_becomes_infinite", .input = "3 0 0 1e400 1 0 2",
             .out = prompts(3) + "\nPolygon Area = inf sqr meters"},
        Case{.name = "not_a_number_coordinate", .input = "3 0 0 nan 1 0 2",
             .out = prompts(3) + "\nPolygon Area = nan sqr meters"},
        Case{.name = "sum_overflows_to_infinity", .input = "3 0 0 1e308 1e308 -1e308 1e308",
             .out = prompts(3) + "\nPolygon Area = inf sqr meters"},
        Case{.name = "values_after_the_last_corner_are_not_read", .input = "3 0 0 4 0 0 3 junk",
             .out = prompts(3) + "\nPolygon Area = 6.000000 sqr meters"}),
    runner::caseName);

TEST(Dialogue, LargeAreaIsPrintedInFull) {
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {1e300, 0}, {0, 1e8}};
    runner::expectCase(program, {.name = "large", .input = "3 0 0 1e300 0 0 1e8",
                                 .out = dialogue(corners)});
}

class Refusal : public testing::TestWithParam<Case> {};
TEST_P(Refusal, RefusesTheCount) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    TooFewCorners, Refusal,
    testing::Values(
        Case{.name = "two", .input = "2\n0 0\n1 1\n",
             .out = countPrompt + "Error Number of corners.", .status = 255},
        Case{.name = "one", .input = "1\n", .out = countPrompt + "Error Number of corners.",
             .status = 255},
        Case{.name = "zero", .input = "0", .out = countPrompt + "Error Number of corners.",
             .status = 255},
        Case{.name = "minus_five", .input = "-5 junk",
             .out = countPrompt + "Error Number of corners.", .status = 255},
        Case{.name = "lowest_integer", .input = "-2147483648",
             .out = countPrompt + "Error Number of corners.", .status = 255}),
    runner::caseName);

class Unusable : public testing::TestWithParam<Case> {};
TEST_P(Unusable, EndsWithOneErrorLine) { runner::expectCase(program, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Input, Unusable,
    testing::Values(
        Case{.name = "empty_input",
             .out = countPrompt + "Error: input: the input ended before the count.\n",
             .status = 1},
        Case{.name = "blank_input", .input = " \n\t\n",
             .out = countPrompt + "Error: input: the input ended before the count.\n",
             .status = 1},
        Case{.name = "count_is_a_word", .input = "abc",
             .out = countPrompt + "Error: input: the count is not an integer (\"abc\").\n",
             .status = 1},
        Case{.name = "count_is_a_real", .input = "3.0 0 0 4 0 0 3",
             .out = countPrompt + "Error: input: the count is not an integer (\"3.0\").\n",
             .status = 1},
        Case{.name = "count_with_exponent", .input = "1e1",
             .out = countPrompt + "Error: input: the count is not an integer (\"1e1\").\n",
             .status = 1},
        Case{.name = "count_with_two_signs", .input = "+-3",
             .out = countPrompt + "Error: input: the count is not an integer (\"+-3\").\n",
             .status = 1},
        Case{.name = "count_with_trailing_letters", .input = "12abc",
             .out = countPrompt + "Error: input: the count is not an integer (\"12abc\").\n",
             .status = 1},
        Case{.name = "count_sign_alone", .input = "- 3",
             .out = countPrompt + "Error: input: the count is not an integer (\"-\").\n",
             .status = 1},
        Case{.name = "count_just_above_the_range", .input = "2147483648",
             .out = countPrompt +
                    "Error: input: the count is outside the integer range (\"2147483648\").\n",
             .status = 1},
        Case{.name = "count_just_below_the_range", .input = "-2147483649",
             .out = countPrompt +
                    "Error: input: the count is outside the integer range (\"-2147483649\").\n",
             .status = 1},
        Case{.name = "ended_before_the_first_corner", .input = "3\n",
             .out = prompts(1) +
                    "Error: input: the input ended before the x coordinate of corner 1.\n",
             .status = 1},
        Case{.name = "ended_before_a_y_coordinate", .input = "3\n0",
             .out = prompts(1) +
                    "Error: input: the input ended before the y coordinate of corner 1.\n",
             .status = 1},
        Case{.name = "ended_before_the_last_corner", .input = "3\n0 0\n4 0\n",
             .out = prompts(3) +
                    "Error: input: the input ended before the x coordinate of corner 3.\n",
             .status = 1},
        Case{.name = "ended_before_the_last_y_coordinate", .input = "3\n0 0\n4 0\n0 ",
             .out = prompts(3) +
                    "Error: input: the input ended before the y coordinate of corner 3.\n",
             .status = 1},
        Case{.name = "huge_count_ends_with_the_input", .input = "2000000000\n0 0\n4 0\n0 3\n",
             .out = prompts(4) +
                    "Error: input: the input ended before the x coordinate of corner 4.\n",
             .status = 1},
        Case{.name = "x_is_a_word", .input = "3\n0 0\nabc 0\n",
             .out = prompts(2) +
                    "Error: input: the x coordinate of corner 2 is not a number (\"abc\").\n",
             .status = 1},
        Case{.name = "y_has_two_points", .input = "3\n0 1.5.2\n",
             .out = prompts(1) +
                    "Error: input: the y coordinate of corner 1 is not a number (\"1.5.2\").\n",
             .status = 1},
        Case{.name = "decimal_comma", .input = "3\n0 0\n4 0\n3,5 1\n",
             .out = prompts(3) +
                    "Error: input: the x coordinate of corner 3 is not a number (\"3,5\").\n",
             .status = 1},
        Case{.name = "long_token_is_not_quoted", .input = "3\n123456789012345678901x 0\n",
             .out = prompts(1) + "Error: input: the x coordinate of corner 1 is not a number.\n",
             .status = 1},
        Case{.name = "control_byte_is_not_echoed", .input = "3\n0 0\x01\n",
             .out = prompts(1) + "Error: input: the y coordinate of corner 1 is not a number.\n",
             .status = 1},
        Case{.name = "nul_byte_is_part_of_the_token", .input = std::string("3\n0\0 0\n", 7),
             .out = prompts(1) + "Error: input: the x coordinate of corner 1 is not a number.\n",
             .status = 1},
        Case{.name = "nul_byte_in_the_count", .input = std::string("3\0 0 0 4 0 0 3", 15),
             .out = countPrompt + "Error: input: the count is not an integer.\n", .status = 1}),
    runner::caseName);

// A real is accepted exactly when strtod takes the whole token; the value is strtod's. The
// token stands as the x coordinate of the second corner of (0, 0), (t, 1), (0, 2), whose area
// is |t| as the shoelace sum computes it.
TEST(RealTokens, AreAcceptedExactlyAsStrtodAcceptsThem) {
    const std::vector<std::string> tokens = {
        "0", "-0", "+5", "5.", ".5", "-.5e-3", "+.5", "1e1", "1E+1", "1e-1", "0x1p3",
        "0X1P-2", "0x.8", "0x1.8p1", "-0x10", "1e400", "-1e400", "1e-400", "4.9e-324",
        "2.4e-324", "1.7976931348623157e308", "1.7976931348623159e308", "8.98846567431158e307",
        "inf", "-INF", "Infinity", "+infinity", "nan", "-NaN", "nan(123)", "nan()", "NAN(a_1)",
        "00000000000000000000000001.5", "1" + std::string(400, '0') + ".0",
        "0." + std::string(400, '0') + "1", "1e", "1e+", ".", "-", "+", "+-5", "--5", "0x",
        "0xg", "0x1p", "1.5.2", "3,5", "infinit", "in", "nan(", "nan(1", "nan(1)x", "e5",
        "1_000", "1f", "1d", "+.e1", "0x1.8p1x", "1e400x", "\xd9\xa1", "5\x7f"};
    for (const std::string& token : tokens) {
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        const std::string before = prompts(2);
        const std::string expected =
            end == token.c_str() + token.size()
                ? prompts(3) + areaLine(shoelace({{0, 0}, {value, 1}, {0, 2}}))
                : before + "Error: input: the x coordinate of corner 2 is not a number" +
                      quoted(token) + ".\n";
        const runner::Result r = runner::run(program, "3 0 0 " + token + " 1 0 2\n");
        EXPECT_EQ(r.out, expected) << "token \"" << runner::escaped(token) << '"';
        EXPECT_EQ(r.ending(), expected.ends_with('\n') ? "exit status 1" : "exit status 0")
            << "token \"" << runner::escaped(token) << '"';
    }
}

// The program reads standard input in blocks of this many bytes.
constexpr std::size_t blockSize = 65536;

// Long coordinates, each 20 bytes, in the decimal, hexadecimal, plus-signed and exponent
// forms (the last three are the ones strtod reads for the fast reader).
std::string longToken(std::size_t k) {
    static const std::vector<std::string> forms = {
        "-1234.56789012345678", "0x1.921fb54442d18p+1", "+987.654321098765432",
        "6.02214076000000e-03"};
    return forms[k % forms.size()];
}

// An input several blocks long in which block boundary b falls b bytes into a 20-byte
// coordinate, for every b from 0 (just before it) to 20 (just after it), plus one boundary
// inside a run of white space; short coordinates fill the gaps. The expected output is
// computed here from the same tokens.
TEST(BlockBoundaries, TokensStraddlingEveryOffsetAreReadWhole) {
    const std::size_t header = 11;  // the count, zero-padded to ten digits, and a line end
    runner::BlockLayout layout = runner::straddlingLayout(
        header, blockSize, longToken, [](std::size_t i) { return std::to_string(i % 997) + ".5"; });
    layout.add("-7.25");
    if (layout.tokens.size() % 2 != 0) layout.add("42");
    const std::vector<std::string>& tokens = layout.tokens;

    std::vector<std::pair<double, double>> corners;
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
        corners.emplace_back(std::strtod(tokens[i].c_str(), nullptr),
                             std::strtod(tokens[i + 1].c_str(), nullptr));
    }
    char count[16];
    std::snprintf(count, sizeof count, "%010zu\n", corners.size());
    const std::string input = count + layout.body;
    ASSERT_GT(input.size(), (longToken(0).size() + 2) * blockSize);

    const runner::Result r = runner::run(program, input);
    const std::string expected = dialogue(corners);
    EXPECT_EQ(r.ending(), "exit status 0");
    runner::expectSameBytes(r.out, expected);
    EXPECT_EQ(r.err, "");
}

// A program driven through a pipe that stays open answers once it has its corners.
TEST(Input, AnswersWithoutWaitingForTheEndOfInput) {
    runner::Options options;
    options.keepStdinOpen = true;
    options.timeout = std::chrono::seconds(5);
    runner::expectCase(program, {.name = "held_open", .input = "3 0 0 4 0 0 3\n",
                                 .out = dialogue({{0, 0}, {4, 0}, {0, 3}})},
                       options);
}

TEST(Memory, HugeCountUsesMemoryOnlyForTheCornersTyped) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer's memory use says nothing here";
    const runner::Result r = runner::run(program, "2000000000 0 0 4 0 0 3");
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.out, prompts(4) +
                         "Error: input: the input ended before the x coordinate of corner 4.\n");
    EXPECT_LT(r.maxRssKiB, 64 * 1024);
}

TEST(Memory, RunningOutEndsWithAnErrorLine) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    std::string input = "2000000000\n";
    for (int i = 0; i < 1'000'000; ++i) input += "1 2\n";
    runner::Options options;
    options.addressSpaceLimit = 16 << 20;
    const runner::Result r = runner::run(program, input, {}, options);
    const std::string message = "Error: input: not enough memory.\n";
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(r.out.ends_with(message))
        << runner::escaped(r.out.substr(r.out.size() > 200 ? r.out.size() - 200 : 0));
    // Whatever was prompted for before memory ran out stands in full before the message.
    const std::string before = r.out.substr(0, r.out.size() - message.size());
    const std::size_t last = before.rfind('#');
    ASSERT_NE(last, std::string::npos);
    const int corners = std::atoi(before.c_str() + last + 1);
    EXPECT_GT(corners, 1000);
    EXPECT_LT(corners, 1'000'000);
    EXPECT_TRUE(before == prompts(corners)) << "prompts up to corner " << corners;
}

TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "3 0 0 4 0 0 3"); }

TEST(Output, UnwritableStdoutFailsAfterTheRefusal) {
    runner::expectStdoutFullFails(program, "2");
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"3\n0 0\n4 0\n0 3\n", "4\n2 1\n5 1\n5 3\n2 3\n", "2\n",
                            "5 -1e3 0x1p3 inf nan 1 2 3 4 5 6 +7 -8\n"},
                  .allowedStatuses = {0, 1, 255}});
}

}  // namespace
