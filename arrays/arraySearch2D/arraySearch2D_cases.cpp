// arraySearch2D's table: twelve elements read row by row, one value searched column by column,
// and what the program does with input it cannot use.
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "judge/cases.h"

namespace tables {

// Describes runs of the grid search program as data: each case pairs the text fed to standard
// input with the output and exit status to expect, built from the same prompt strings. The table
// joins the ordinary cases, the cases of input or streams that fail, and a set of oddly formed
// search values. A generator beside them makes random grids, which carry input only and no
// expected output. The strings here are set up when the program starts, so the table must not be
// asked for before that.
runner::Table arraySearch2D();

namespace {

using runner::Case;

// Must match the program's text letter for letter. The line end is the one puts adds.
const std::string gridPrompt = "Enter the intger element of a 4*3 int array row-wise:\n";
// No line end here: an answer starts with its own \n, while an error line follows the colon
// directly.
const std::string searchPrompt = "Enter the integer value to search for:";
// Has to stay below the two strings it joins, since strings in one file are set up from top to
// bottom.
const std::string both = gridPrompt + searchPrompt;

// Positions count from 0: in oneToTwelve the value 8 is at row 2, column 1. Unlike notFound, this
// text ends without a full stop, and neither ends with a line end.
std::string found(long long value, int row, int column) {
    return both + "\nThe value " + std::to_string(value) + " exists in the Array at (row " +
           std::to_string(row) + ", column " + std::to_string(column) + ")";
}

std::string notFound(long long value) {
    return both + "\nThe value " + std::to_string(value) + " does not exist in the Array.";
}

// The rows 1 2 3 / 4 5 6 / 7 8 9 / 10 11 12, one row per line.
const std::string oneToTwelve = "1 2 3\n4 5 6\n7 8 9\n10 11 12\n";

// The out given must be the whole output, prompts included. The status is left at its default,
// where unusable sets 1.
Case searchFor(std::string name, std::string input, std::string out) {
    return {.name = std::move(name), .input = std::move(input), .out = std::move(out)};
}

// A run that ends with an error line after what was printed before it.
Case unusable(std::string name, std::string input, const std::string& before,
              const std::string& what) {
    // The second prompt appears only after the twelfth element is accepted, so before is
    // gridPrompt for a bad element and both for a bad search value. The text in what brings its
    // own full stop.
    return {.name = std::move(name),
            .input = std::move(input),
            .out = before + "Error: input: " + what + "\n",
            .status = 1};
}

// A refused token as the search value. quotingRows' tokens are none of them integers.
Case refusedSearchValue(const std::string& token, const std::string& shown) {
    // Twelve good elements come first, so the token is read as the search value. The text in shown
    // goes right before the full stop, so it needs its own leading space, as in ' ("five")', or is
    // empty when the token is not quoted.
    return unusable("search_value", oneToTwelve + token + "\n", both,
                    "the search value is not an integer" + shown + ".");
}

// The rows of quotingRows under a prefix that says where the token stands.
std::vector<Case> prefixed(const std::string& prefix, std::vector<Case> rows) {
    // The loop needs the reference, or only copies would be renamed.
    for (Case& c : rows) c.name = prefix + c.name;
    return rows;
}

// ---- Random grids ---------------------------------------------------------------------------

// Small values, so that repeats come by themselves, and now and then an edge of the range.
long long element(runner::Draw& draw) {
    // Both edges of int fit in long long. The value -1 is also what the search stores as row and
    // column for a miss, so here it stands as ordinary data.
    if (draw.oneIn(8)) return std::stoll(draw.pick({"0", "-1", "-2147483648", "2147483647"}));
    return draw.integer(-20, 20);
}

// Twelve elements and a search value that is one of them, absent, or held by several of them.
runner::Input randomGrid(runner::Draw& draw) {
    // The grid laid flat: index i is row i / 3, column i % 3, so index 7 is row 2, column 1.
    std::array<long long, 12> values{};
    for (long long& value : values) value = element(draw);
    long long wanted = 0;
    switch (draw.integer(0, 2)) {
    case 0:  // present: the value of one element
        // Other elements may hold the same value, so the answer need not be the drawn slot: with 5
        // at indexes 2 and 9, column 0 is scanned first and gives row 3, column 0.
        wanted = values[draw.count(0, 11)];
        break;
    case 1: {  // absent: the next value up that no element holds
        // Steps up from a drawn value until it is free: with 3 and 4 held, 3 becomes 5. Going from
        // INT_MAX to INT_MIN keeps it within int, and twelve elements can block at most twelve
        // steps.
        wanted = element(draw);
        const auto held = [&values](long long v) {
            return std::find(values.begin(), values.end(), v) != values.end();
        };
        while (held(wanted)) wanted = wanted == INT_MAX ? INT_MIN : wanted + 1;
        break;
    }
    default: {  // repeated: one value copied into several elements
        wanted = values[draw.count(0, 11)];
        const std::size_t copies = draw.count(1, 4);
        // Slots may coincide or hit the original, so a single holder is possible. Only wanted is
        // written, so it cannot be lost.
        for (std::size_t i = 0; i < copies; ++i) values[draw.count(0, 11)] = wanted;
        break;
    }
    }
    std::string input;
    for (std::size_t i = 0; i < values.size(); ++i) {
        input += std::to_string(values[i]);
        // Index 11 gets a separator too, or a last element 12 and a search value 8 would read as
        // 128.
        input += i % 3 == 2 ? draw.pick({"\n", " ", "\r\n"}) : draw.pick({" ", "\t", "\n", "  "});
    }
    input += std::to_string(wanted);
    // Without the line end, the end of the input closes the last token.
    if (!draw.oneIn(5)) input += "\n";
    return {.stdinBytes = input, .files = {}};
}

}  // namespace

// The first case tells the scan order apart: 5 stands at row 0, column 2 and at row 3, column 0,
// and going column by column finds the latter. The cases of twenty and twenty-one sevens sit on
// both sides of the length limit for quoting a token.
runner::Table arraySearch2D() {
    return {
        .program = "arraySearch2D",
        .cases = runner::join({
            runner::defined({
                searchFor("column_zero_wins_over_an_element_typed_earlier",
                          "1 2 5\n3 4 6\n7 8 9\n5 0 0\n5\n", found(5, 3, 0)),
                searchFor("middle_element", oneToTwelve + "8\n", found(8, 2, 1)),
                searchFor("absent_value", oneToTwelve + "13\n", notFound(13)),
                searchFor("first_element_typed", oneToTwelve + "1", found(1, 0, 0)),
                searchFor("fourth_element_typed", oneToTwelve + "4", found(4, 1, 0)),
                searchFor("last_element_typed", oneToTwelve + "12", found(12, 3, 2)),
                searchFor("value_in_every_element", "7 7 7 7 7 7 7 7 7 7 7 7 7", found(7, 0, 0)),
                searchFor("twice_in_one_column_gives_the_lower_row",
                          "0 0 0\n0 0 9\n0 0 0\n0 0 9\n9", found(9, 1, 2)),
                searchFor("minus_one_present", "0 0 0 0 0 0 0 -1 0 0 0 0 -1", found(-1, 2, 1)),
                searchFor("minus_one_absent", oneToTwelve + "-1", notFound(-1)),
                searchFor("negatives_and_zero_compare_exactly",
                          "-3 -2 -1\n0 1 2\n-2147483648 2147483647 0\n3 4 5\n0", found(0, 1, 0)),
                searchFor("lowest_integer",
                          "-3 -2 -1\n0 1 2\n-2147483648 2147483647 0\n3 4 5\n-2147483648",
                          found(INT_MIN, 2, 0)),
                searchFor("one_number_per_line_signs_and_zeros",
                          "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n+012\n\n+12\n", found(12, 3, 2)),
                searchFor("tabs_and_carriage_returns",
                          "1\t2\t3\r\n4 5 6 7 8 9\r\n10 11 12\r\n6\r\n", found(6, 1, 2)),
                searchFor("values_after_the_search_value_are_not_read", oneToTwelve + "3 x",
                          found(3, 0, 2)),
                runner::terminalCase(oneToTwelve + "8\n", found(8, 2, 1), gridPrompt),
            }),
            runner::hardening({
                unusable("empty_input", "", gridPrompt, "the input ended before element 1."),
                unusable("ended_before_the_last_element", "1 2 3 4 5 6 7 8 9 10 11", gridPrompt,
                         "the input ended before element 12."),
                unusable("ended_before_the_search_value", oneToTwelve, both,
                         "the input ended before the search value."),
                unusable("element_is_a_word", "1 2 three", gridPrompt,
                         "element 3 is not an integer (\"three\")."),
                unusable("element_is_a_real", "1 2 3 4.5", gridPrompt,
                         "element 4 is not an integer (\"4.5\")."),
                unusable("element_just_above_the_range", "2147483648", gridPrompt,
                         "element 1 is outside the integer range (\"2147483648\")."),
                unusable("element_just_below_the_range", "1 -2147483649", gridPrompt,
                         "element 2 is outside the integer range (\"-2147483649\")."),
                unusable("search_value_is_a_word", oneToTwelve + "five", both,
                         "the search value is not an integer (\"five\")."),
                unusable("search_value_with_two_signs", oneToTwelve + "+-5", both,
                         "the search value is not an integer (\"+-5\")."),
                unusable("search_value_just_above_the_range", oneToTwelve + "2147483648", both,
                         "the search value is outside the integer range (\"2147483648\")."),
                unusable("search_value_just_below_the_range", oneToTwelve + "-2147483649", both,
                         "the search value is outside the integer range (\"-2147483649\")."),
                unusable("twenty_bytes_are_quoted", oneToTwelve + std::string(20, '7'), both,
                         "the search value is outside the integer range (\"" +
                             std::string(20, '7') + "\")."),
                unusable("twenty_one_bytes_are_not_quoted", oneToTwelve + std::string(21, '7'),
                         both, "the search value is outside the integer range."),
                runner::outOfMemoryCase([](const std::string& token) {
                    // The program catches the failed allocation while reading the search value, so
                    // its line follows both prompts.
                    return unusable("search_value_beyond_memory", oneToTwelve + token + "\n", both,
                                    "not enough memory.");
                }),
                runner::stdoutFullCase(oneToTwelve + "8"),
                runner::stdoutSealedCase(oneToTwelve + "8"),
                runner::unreadableStdinCase(gridPrompt),
                // The twelfth value is cut short by the failed read.
                runner::resetStdinCase("1 2 3\n4 5 6\n7 8 9\n10 11 12", gridPrompt),
            }),
            prefixed("search_value_", runner::quotingRows(refusedSearchValue)),
        }),
        .random = randomGrid,
    };
}

}  // namespace tables
