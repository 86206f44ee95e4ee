/*
 * Runs the scoreStats program on prepared scores.txt files and checks what it prints and the
 * status it ends with. Most checks are Case values that pair file content with the expected output
 * and go to runner::expectCase, either as rows of the two parameterised suites, one for reports
 * and one for refusals, or singly in the capacity and memory tests. The last tests cover an output
 * that cannot be written and random variations of the input. The expected texts are exact, down to
 * the space after each grade, so a change to the program's wording must be made here too.
 */
#include "legacy.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using runner::Case;

// PROGRAM_PATH must be a macro that expands to something a std::string can be built from, the path
// of the built program.
const std::string program = PROGRAM_PATH;

std::vector<runner::Entry> scores(std::string content) {
    return {runner::file("scores.txt", std::move(content))};
}

// The report for a file without grades: the average is 0.0 / 0.0, printed as this platform
// prints a not-a-number computed at run time.
std::string emptyReport() {
    // Read through volatile so that the division happens at run time, as in the program; a
    // constant folded by the compiler may carry another sign and print differently.
    volatile double zero = 0.0;
    return "Average = " + runner::printed(zero / zero, 1) +
           " \n\nThe grades are: \n\nNumber of grades above the average = 0";
}

const std::string threeGrades =
    "Average = 80.0 \n\nThe grades are: 70.0 80.0 90.0 \n\nNumber of grades above the average = 1";

class Report : public testing::TestWithParam<Case> {};
TEST_P(Report, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

// The fractional row has 235.5 / 3 = 78.5, with 90 and 85.5 above. In the row with nan the sum
// stays a not-a-number, and since comparisons with it are false, not even inf counts as above.
// 1e400 exceeds the largest double, so strtod returns infinity, which is not greater than itself.
INSTANTIATE_TEST_SUITE_P(
    Grades, Report,
    testing::Values(
        Case{.name = "average_equal_to_a_grade_is_not_above",
             .out = threeGrades, .files = scores("70 80 90\n")},
        Case{.name = "fractional_grade",
             .out = "Average = 78.5 \n\nThe grades are: 90.0 85.5 60.0 \n\n"
                    "Number of grades above the average = 2",
             .files = scores("90 85.5 60")},
        Case{.name = "single_grade",
             .out = "Average = 42.0 \n\nThe grades are: 42.0 \n\nNumber of grades above the average = 0",
             .files = scores("42\n")},
        Case{.name = "all_equal",
             .out = "Average = 75.0 \n\nThe grades are: 75.0 75.0 75.0 \n\n"
                    "Number of grades above the average = 0",
             .files = scores("75 75 75")},
        Case{.name = "one_per_line", .out = threeGrades, .files = scores("70\n80\n90\n")},
        Case{.name = "tabs_and_no_final_line_end", .out = threeGrades, .files = scores("70\t80\t\t90")},
        Case{.name = "blanks_around", .out = threeGrades, .files = scores("   70     80  90   \n\n")},
        Case{.name = "carriage_returns", .out = threeGrades, .files = scores("70\r\n80\r\n90\r\n")},
        Case{.name = "signs_exponents_and_hexadecimal",
             .out = "Average = 46.8 \n\nThe grades are: -10.0 85.0 85.0 64.0 10.0 \n\n"
                    "Number of grades above the average = 3",
             .files = scores("-10 8.5e1 +85 0x1p6 1E1")},
        Case{.name = "infinity_and_not_a_number_are_grades",
             .out = "Average = nan \n\nThe grades are: nan 5.0 inf \n\n"
                    "Number of grades above the average = 0",
             .files = scores("nan 5 INFINITY")},
        Case{.name = "out_of_range_becomes_infinite",
             .out = "Average = inf \n\nThe grades are: inf \n\nNumber of grades above the average = 0",
             .files = scores("1e400")},
        Case{.name = "empty_file", .out = emptyReport(), .files = scores("")},
        Case{.name = "blank_file", .out = emptyReport(), .files = scores(" \n\t \n")}),
    runner::caseName);

// Thirty grades 1..30: average 15.5, the grades 16..30 lie above it.
std::string thirtyGrades() {
    // The text ends with the space after 30, so whatever a test appends starts a new token.
    std::string text;
    for (int g = 1; g <= 30; ++g) text += std::to_string(g) + (g % 7 == 0 ? "\n" : " ");
    return text;
}

TEST(Capacity, ThirtyGradesAreAllStoredPrintedAndCompared) {
    std::string list;
    for (int g = 1; g <= 30; ++g) list += std::to_string(g) + ".0 ";
    runner::expectCase(program, {.name = "thirty",
                                 .out = "Average = 15.5 \n\nThe grades are: " + list +
                                        "\n\nNumber of grades above the average = 15",
                                 .files = scores(thirtyGrades())});
}

// The thirty-first number parses well but arrives when count equals the capacity, so it is refused
// before it could be stored past the end of the array.
TEST(Capacity, ThirtyOneGradesAreRefused) {
    runner::expectCase(program, {.name = "thirty_one",
                                 .out = "Error: scores.txt: the file holds more than 30 grades.\n",
                                 .status = 1,
                                 .files = scores(thirtyGrades() + " 31\n")});
}

class Refusal : public testing::TestWithParam<Case> {};
TEST_P(Refusal, PrintsOneErrorLine) { runner::expectCase(program, GetParam()); }

// Values are numbered from 1. A token is quoted up to 20 bytes, and only if each byte is
// printable: 19 digits and an x are shown, 20 digits and an x are not. The literals after \x01 and
// \x7f are split because a hexadecimal escape would take in the following 0. The explicit length 6
// keeps the text beyond the zero byte; strtod stops at that byte, short of the token's end, so 80
// is refused. A directory can be opened for reading, but its first read fails.
INSTANTIATE_TEST_SUITE_P(
    UnusableFile, Refusal,
    testing::Values(
        Case{.name = "missing_file",
             .out = "Error: scores.txt: cannot open (No such file or directory).\n", .status = 1},
        Case{.name = "file_is_a_directory",
             .out = "Error: scores.txt: cannot read (Is a directory).\n", .status = 1,
             .files = {runner::directory("scores.txt")}},
        Case{.name = "decimal_comma",
             .out = "Error: scores.txt: value 3 is not a number (\"85,5\").\n", .status = 1,
             .files = scores("70 80 85,5 90")},
        Case{.name = "word_first",
             .out = "Error: scores.txt: value 1 is not a number (\"abc\").\n", .status = 1,
             .files = scores("abc 70")},
        Case{.name = "two_points",
             .out = "Error: scores.txt: value 2 is not a number (\"1.5.2\").\n", .status = 1,
             .files = scores("1 1.5.2")},
        Case{.name = "twenty_bytes_are_quoted",
             .out = "Error: scores.txt: value 1 is not a number (\"1234567890123456789x\").\n",
             .status = 1, .files = scores("1234567890123456789x")},
        Case{.name = "twenty_one_bytes_are_not_quoted",
             .out = "Error: scores.txt: value 1 is not a number.\n", .status = 1,
             .files = scores("12345678901234567890x")},
        Case{.name = "long_token_is_not_quoted",
             .out = "Error: scores.txt: value 1 is not a number.\n", .status = 1,
             .files = scores("123456789012345678901x")},
        Case{.name = "control_byte_is_not_echoed",
             .out = "Error: scores.txt: value 2 is not a number.\n", .status = 1,
             .files = scores("70 8\x01" "0")},
        Case{.name = "delete_byte_is_not_echoed",
             .out = "Error: scores.txt: value 2 is not a number.\n", .status = 1,
             .files = scores("70 8\x7f" "0")},
        Case{.name = "nul_byte_is_part_of_the_token",
             .out = "Error: scores.txt: value 1 is not a number.\n", .status = 1,
             .files = scores(std::string("80\0 90", 6))},
        Case{.name = "bad_token_after_thirty",
             .out = "Error: scores.txt: value 31 is not a number (\"x\").\n", .status = 1,
             .files = scores(thirtyGrades() + "x")}),
    runner::caseName);

// A grade that does not fit in the memory the program may have ends the run with a message.
// The file is written a block at a time outside the working directory and linked in, so the
// test process never holds it.
TEST(Memory, GradeBeyondTheMemoryIsReported) {
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time from sharing the file.
    const fs::path path =
        fs::temp_directory_path() / ("scoreStats-scores-" + std::to_string(::getpid()) + ".txt");
    {
        // 24 blocks of 1 MiB without white space form one token of 24 MiB, more than the 16 MiB of
        // address space allowed below. The inner scope frees the block before the program runs.
        const std::string block(1u << 20, '7');
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < 24; ++i) file.write(block.data(), static_cast<std::streamsize>(block.size()));
        file.close();
        // Checked after close, which writes out what is still buffered. FAIL returns from the
        // test, so the file is removed first.
        if (!file) {
            fs::remove(path);
            FAIL() << "cannot write " << path;
        }
    }
    runner::expectCase(program,
                       {.name = "grade_beyond_memory",
                        .out = "Error: scores.txt: not enough memory.\n",
                        .status = 1,
                        .files = {runner::symlink("scores.txt", path.string())}},
                       {.addressSpaceLimit = 16u << 20});
    // Removed only after the run, because the scores.txt of the case is a link to this path.
    fs::remove(path);
}

// The grades are valid, so the failure can come only from writing the report, which closeStdout
// turns into status 1.
TEST(Output, UnwritableStdoutFails) { runner::expectStdoutFullFails(program, "", scores("70 80 90")); }

TEST(RandomInput, NeverCrashes) {
    // The thirty grades fill the list, so one more token reaches the capacity check; the last seed
    // brings in exponents, hexadecimal, inf and nan.
    runner::expectSurvivesRandomInput(
        program, {.seeds = {"70 80 90\n", "90 85.5 60", thirtyGrades(), "-1e3 0x1p3 inf nan\n"},
                  .inputFile = "scores.txt"});
}

}  // namespace
