// What scoreStats prints for the grades of scores.txt, and for the files it cannot use.
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

// Declared ahead of its definition, which lies outside the unnamed namespace and has external
// linkage: callers elsewhere link to it by this signature, so both must change together.
runner::Table scoreStats();

namespace {

using runner::Case;

// The name must be the one the program opens in its working directory. Empty content still makes a
// file, unlike missing_file below, which gives no entry.
std::vector<runner::Entry> scores(std::string content) {
    return {runner::file("scores.txt", std::move(content))};
}

// The report for a file without grades: the average is 0.0 / 0.0, printed as this platform
// prints a not-a-number computed at run time.
std::string emptyReport() {
    // The volatile read keeps the compiler from folding 0.0 / 0.0 into a constant. A folded
    // not-a-number can differ in sign from one divided at run time and print as nan instead of
    // -nan, and scoreStats divides by its zero count at run time.
    volatile double zero = 0.0;
    return "Average = " + runner::printed(zero / zero, 1) +
           " \n\nThe grades are: \n\nNumber of grades above the average = 0";
}

// The average of no grades, as this platform prints it.
std::string noGradesAverage() {
    // Divided at run time as in emptyReport, so that hintAbout quotes the average just as that
    // report spells it.
    volatile double zero = 0.0;
    return runner::printed(zero / zero, 1);
}

std::string noGrades() {
    volatile double zero = 0.0;
    return "Without grades the average is 0.0 / 0.0, not a number: print it as your language "
           "prints a not-a-number (C's printf \"%.1f\" here: \"" +
           runner::printed(zero / zero, 1) + "\"; nan and NaN pass too), and no grades.";
}

// 240 / 3 = 80.0, and 80 is not strictly above itself, so 90 alone counts. A space follows the
// average and each grade, and no line end follows the count. The string is built during static
// initialisation, so scoreStats() must not be called from another file's initialisers, which may
// run earlier.
const std::string threeGrades =
    "Average = 80.0 \n\nThe grades are: 70.0 80.0 90.0 \n\nNumber of grades above the average = 1";

// Thirty grades 1..30: average 15.5, the grades 16..30 lie above it.
std::string thirtyGrades() {
    // A line end follows 7, 14, 21 and 28, a space the other grades, 30 included. Thanks to that
    // last space an appended x is a token of its own, value 31; without it the last token would be
    // 30x, value 30.
    std::string text;
    for (int g = 1; g <= 30; ++g) text += std::to_string(g) + (g % 7 == 0 ? "\n" : " ");
    return text;
}

std::string thirtyReport() {
    // 1 + 2 + ... + 30 = 465 and 465 / 30 = 15.5, which leaves fifteen grades above.
    std::string list;
    for (int g = 1; g <= 30; ++g) list += std::to_string(g) + ".0 ";
    return "Average = 15.5 \n\nThe grades are: " + list +
           "\n\nNumber of grades above the average = 15";
}

// Builds the row for a file that opens but holds a token or a number of grades that is rejected.
// The full stop and line end are added here, so what must come without them. No part of the report
// precedes the error, since readGrades finishes before main prints.
Case refused(std::string name, std::string content, const std::string& what) {
    return {.name = std::move(name),
            .out = "Error: scores.txt: " + what + ".\n",
            .status = 1,
            .files = scores(std::move(content))};
}

// A grade of `halves` half points as a learner types it: "85", "85.5", "85.0", "855e-1",
// "85." or ".5", now and then with a plus sign. Halves add up exactly, so a grade can equal
// the average exactly.
std::string typedGrade(runner::Draw& draw, long long halves) {
    // The sign is set aside because integer division loses it for -1: -1 / 2 is 0. Worked on the
    // magnitude, -1 half becomes 0.5 and gets its minus sign at the end.
    const long long magnitude = halves < 0 ? -halves : halves;
    const std::string whole = std::to_string(magnitude / 2);
    const bool half = magnitude % 2 != 0;
    std::string text;
    // For 171 halves the forms are 85.5, 85.50, 855e-1 and 85.5 again; for 170 they are 85, 85.0,
    // 850e-1 and 85 with a bare point. Five times the halves is the grade in tenths, hence e-1.
    switch (draw.count(0, 3)) {
    case 0: text = whole + (half ? ".5" : ""); break;
    case 1: text = whole + (half ? ".50" : ".0"); break;
    case 2: text = std::to_string(magnitude * 5) + "e-1"; break;
    // The leading 0 goes only when .5 follows. Zero itself keeps its digit, since a lone point is
    // no number to strtod.
    default: text = (whole == "0" && half ? "" : whole) + (half ? ".5" : "."); break;
    }
    if (halves < 0) return "-" + text;
    return draw.oneIn(8) ? "+" + text : text;
}

// Up to the 30 grades the list holds, thirty now and then: drawn apart, all equal, or in
// pairs around a centre that is then the average (with the centre itself among them when
// their count is odd); apart by any white space.
runner::Input typedScores(runner::Draw& draw) {
    // At most 30, so no drawn file is refused for its length.
    const std::size_t count = draw.oneIn(4) ? 30 : draw.count(0, 30);
    std::vector<std::string> grades;
    switch (draw.count(0, 2)) {
    case 0:
        for (std::size_t i = 0; i < count; ++i) {
            grades.push_back(typedGrade(draw, draw.integer(-20, 220)));
        }
        break;
    case 1: {
        // One value, typed anew for each entry, so 85, 85.0 and 850e-1 may stand side by side. The
        // sum is exact, so the average equals the grade and none lies above it.
        const long long grade = draw.integer(0, 200);
        for (std::size_t i = 0; i < count; ++i) grades.push_back(typedGrade(draw, grade));
        break;
    }
    default: {
        // Each pair adds up to twice the centre. Centre 160 and offset 20 give 90.0 and 70.0
        // around 80.0, and the upper one counts; offset 0 gives two grades equal to the average,
        // and neither counts. The lower grade can be negative: 0 - 60 halves is -30.0.
        const long long centre = draw.integer(0, 200);
        if (count % 2 != 0) grades.push_back(typedGrade(draw, centre));
        for (std::size_t i = 0; i < count / 2; ++i) {
            const long long offset = draw.integer(0, 60);
            grades.push_back(typedGrade(draw, centre + offset));
            grades.push_back(typedGrade(draw, centre - offset));
        }
        break;
    }
    }
    // Without grades the file is just this text and the closing one, so it is empty or blank.
    std::string text = draw.pick({"", " ", "\n", "\t"});
    for (std::size_t i = 0; i < grades.size(); ++i) {
        // No choice is empty, because two grades with nothing between them would be read as one
        // token.
        if (i > 0) text += draw.pick({" ", "\n", "\t", "  ", "\r\n", " \n\t"});
        text += grades[i];
    }
    text += draw.pick({"\n", "", " \n", "\n\n"});
    return {.stdinBytes = "", .files = scores(text)};
}

}  // namespace

runner::Table scoreStats() {
    return {
        .program = "scoreStats",
        .cases = runner::join({
            runner::defined({
                {.name = "average_equal_to_a_grade_is_not_above",
                 .out = threeGrades,
                 .files = scores("70 80 90\n"),
                 .hint = "A grade equal to the average is not above it: count only the grades "
                         "strictly greater than the average.",
                 .hintAbout = "Number of grades above the average = 1",
                 .boundary = true},
                {.name = "fractional_grade",
                 .out = "Average = 78.5 \n\nThe grades are: 90.0 85.5 60.0 \n\n"
                        "Number of grades above the average = 2",
                 .files = scores("90 85.5 60")},
                {.name = "single_grade",
                 .out =
                     "Average = 42.0 \n\nThe grades are: 42.0 \n\nNumber of grades above the average = 0",
                 .files = scores("42\n")},
                {.name = "all_equal",
                 .out = "Average = 75.0 \n\nThe grades are: 75.0 75.0 75.0 \n\n"
                        "Number of grades above the average = 0",
                 .files = scores("75 75 75")},
                {.name = "one_per_line", .out = threeGrades, .files = scores("70\n80\n90\n")},
                {.name = "tabs_and_no_final_line_end",
                 .out = threeGrades,
                 .files = scores("70\t80\t\t90")},
                {.name = "blanks_around",
                 .out = threeGrades,
                 .files = scores("   70     80  90   \n\n")},
                {.name = "carriage_returns",
                 .out = threeGrades,
                 .files = scores("70\r\n80\r\n90\r\n")},
                {.name = "signs_and_exponents",
                 .out = "Average = 42.5 \n\nThe grades are: -10.0 85.0 85.0 10.0 \n\n"
                        "Number of grades above the average = 2",
                 .files = scores("-10 8.5e1 +85 1E1")},
                {.name = "empty_file",
                 .out = emptyReport(),
                 .files = scores(""),
                 .anyNonFiniteSpelling = true,
                 .hint = noGrades(),
                 .hintAbout = "Average = " + noGradesAverage()},
                {.name = "blank_file",
                 .out = emptyReport(),
                 .files = scores(" \n\t \n"),
                 .anyNonFiniteSpelling = true,
                 .hint = noGrades(),
                 .hintAbout = "Average = " + noGradesAverage()},
                {.name = "thirty", .out = thirtyReport(), .files = scores(thirtyGrades())},
                // A double holds 85.55 just below it, which prints 85.5; a float just above it.
                {.name = "grade_stored_as_a_double",
                 .out = "Average = 85.5 \n\nThe grades are: 85.5 \n\n"
                        "Number of grades above the average = 0",
                 .files = scores("85.55\n")},
                // The average is 80.25 exactly, halfway between 80.2 and 80.3: printf rounds such
                // a tie to the even digit, for the average and for the grade 80.25.
                {.name = "average_halfway_between_two_decimals",
                 .out = "Average = 80.2 \n\nThe grades are: 80.2 79.8 80.8 \n\n"
                        "Number of grades above the average = 1",
                 .files = scores("80.25 79.75 80.75\n")},
            }),
            // This suite's own choices: hexadecimal, infinite, not-a-number and out-of-range
            // grades, more grades than the list holds, files it cannot read or use.
            runner::hardening({
                {.name = "signs_exponents_and_hexadecimal",
                 .out = "Average = 46.8 \n\nThe grades are: -10.0 85.0 85.0 64.0 10.0 \n\n"
                        "Number of grades above the average = 3",
                 .files = scores("-10 8.5e1 +85 0x1p6 1E1")},
                {.name = "infinity_and_not_a_number_are_grades",
                 .out = "Average = nan \n\nThe grades are: nan 5.0 inf \n\n"
                        "Number of grades above the average = 0",
                 .files = scores("nan 5 INFINITY")},
                // Beyond the largest double: the infinity that strtod gives.
                {.name = "out_of_range_becomes_infinite",
                 .out =
                     "Average = inf \n\nThe grades are: inf \n\nNumber of grades above the average = 0",
                 .files = scores("1e400")},
                refused("thirty_one", thirtyGrades() + " 31\n",
                        "the file holds more than 30 grades"),
                {.name = "missing_file",
                 .out = runner::systemError("scores.txt", "open", ENOENT) + "\n",
                 .status = 1},
                {.name = "file_is_a_directory",
                 .out = runner::systemError("scores.txt", "read", EISDIR) + "\n",
                 .status = 1,
                 .files = {runner::directory("scores.txt")}},
                refused("decimal_comma", "70 80 85,5 90", "value 3 is not a number (\"85,5\")"),
                refused("word_first", "abc 70", "value 1 is not a number (\"abc\")"),
                refused("two_points", "1 1.5.2", "value 2 is not a number (\"1.5.2\")"),
                refused("bad_token_after_thirty", thirtyGrades() + "x",
                        "value 31 is not a number (\"x\")"),
            }),
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                return Case{.out = "Error: scores.txt: value 2 is not a number" + shown + ".\n",
                            .status = 1,
                            .files = scores("70 " + token + " 90\n")};
            }),
            runner::hardening({
                runner::outOfMemoryCase([](const std::string& token) {
                    return Case{.name = "grade_beyond_memory",
                                .out = "Error: scores.txt: not enough memory.\n",
                                .status = 1,
                                .files = scores(token)};
                }),
                runner::stdoutFullCase("", scores("70 80 90")),
                // Descriptor 1 closed: scores.txt is opened on it, and the report cannot be
                // written.
                {.name = "stdout_closed",
                 .status = 1,
                 .files = scores("70 80 90"),
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
            }),
        }),
        .random = typedScores,
    };
}

}  // namespace tables
