/*
 * Runs quizAverages as a separate program on one grades.txt after another and compares what it
 * prints and its exit status with values written out by hand. Most checks are rows of Case values:
 * a row carries the file to put in place and the expected result, and a one-line parameterized
 * test hands it to runner::expectCase. Readable files go through Report, unusable ones through
 * Refusal. The separate tests at the end cover what a plain row does not: a grade too large for
 * memory, a standard output that cannot be written, and random input. The rows build on one shared
 * set of five records, so a change to those records changes many expectations.
 */
#include "legacy.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using runner::Case;

const std::string program = PROGRAM_PATH;

// Builds the one-file list that a row needs. The name must stay the one the program opens,
// relative to its working directory; with another name a row would only get the missing-file
// message.
std::vector<runner::Entry> gradesFile(std::string content) {
    return {runner::file("grades.txt", std::move(content))};
}

// The IDs 101 to 105 are larger than any grade here, so searching this text for an ID finds the
// start of its record and never a grade. The rows that cut the text at "102", "103", "104" or
// "105" depend on that.
const std::string records =
    "101 80 90 70 60 100\n"
    "102 85 90 78 92 88\n"
    "103 70 75 80 85 90\n"
    "104 95 92.5 98 100 89\n"
    "105 60 65.5 72 58 70\n";

// Sums 400, 433, 400, 474.5 and 325.5, each divided by 5.
const std::string table =
    "  ID\t    Quiz Average\n"
    "101\t\t80.0\n"
    "102\t\t86.6\n"
    "103\t\t80.0\n"
    "104\t\t94.9\n"
    "105\t\t65.1\n";

// Holds the rows whose file yields five complete records. They leave the status at its default and
// expect the heading and five lines.
class Report : public testing::TestWithParam<Case> {};
TEST_P(Report, PrintsWholeOutput) { runner::expectCase(program, GetParam()); }

// The first three rows share one table because readToken treats any run of white space alike. The
// junk row passes its length, 17, since a string built from the literal alone would stop at the
// zero byte. Its bytes go unnoticed because reading stops after 5 x 6 = 30 items. The ID row shows
// values printed as numbers, not as typed: 007 gives 7, +12 gives 12 and -0 gives 0. In
// grade_forms 0x1p6 is 64 and 1e-400 becomes 0; -1e400 becomes minus infinity, because parseReal
// checks only that strtod used the whole token.
INSTANTIATE_TEST_SUITE_P(
    Records, Report,
    testing::Values(
        Case{.name = "one_record_per_line", .out = table, .files = gradesFile(records)},
        Case{.name = "all_on_one_line",
             .out = table,
             .files = gradesFile("101 80 90 70 60 100 102 85 90 78 92 88 103 70 75 80 85 90 "
                                 "104 95 92.5 98 100 89 105 60 65.5 72 58 70")},
        Case{.name = "spread_over_lines_with_tabs_and_carriage_returns",
             .out = table,
             .files = gradesFile("\n\n  101\r\n80\t90\t70\r\n60\n100 102\n85 90 78 92\n\n88\n"
                                 "103 70 75\t\t80 85 90 104\n95 92.5 98 100 89\n105\n"
                                 "60 65.5 72 58 70   \n\n")},
        Case{.name = "records_after_the_fifth_are_not_read",
             .out = table,
             .files = gradesFile(records + "106 1 2 3 4 5\n107 1 2")},
        Case{.name = "junk_after_the_fifth_record_is_not_read",
             .out = table,
             .files = gradesFile(records + std::string("x\0\x01 2147483648 8o", 17))},
        Case{.name = "id_signs_leading_zeros_and_extremes",
             .out = "  ID\t    Quiz Average\n"
                    "-2147483648\t\t1.0\n"
                    "7\t\t2.0\n"
                    "12\t\t3.0\n"
                    "0\t\t4.0\n"
                    "2147483647\t\t5.0\n",
             .files = gradesFile("-2147483648 1 1 1 1 1\n007 2 2 2 2 2\n+12 3 3 3 3 3\n"
                                 "-0 4 4 4 4 4\n2147483647 5 5 5 5 5\n")},
        // 85 + 64 + 10 - 5 + 0.5 = 154.5; infinity and not-a-number are grades like any other.
        Case{.name = "grade_forms",
             .out = "  ID\t    Quiz Average\n"
                    "1\t\t30.9\n"
                    "2\t\tinf\n"
                    "3\t\tnan\n"
                    "4\t\t10.0\n"
                    "5\t\t0.0\n",
             .files = gradesFile("1 8.5e1 0x1p6 +10 -5 .5\n2 INF 1 2 3 4\n3 1 nan 2 3 4\n"
                                 "4 1E1 10.0 10 10 10\n5 1e-400 0 -0 0 0\n")},
        Case{.name = "out_of_range_grade_becomes_infinite",
             .out = "  ID\t    Quiz Average\n"
                    "1\t\t-inf\n2\t\t2.0\n3\t\t3.0\n4\t\t4.0\n5\t\t5.0\n",
             .files = gradesFile("1 -1e400 0 0 0 0\n2 2 2 2 2 2\n3 3 3 3 3 3\n4 4 4 4 4 4\n"
                                 "5 5 5 5 5 5")}),
    runner::caseName);

// Holds the rows that end with status 1. The error is the whole expected output even when the
// fault is in record 5, because the program reads all its items before it prints the heading.
// These messages are expected on standard output, where the program prints them.
class Refusal : public testing::TestWithParam<Case> {};
TEST_P(Refusal, PrintsOnlyTheError) { runner::expectCase(program, GetParam()); }

// The first four records of `records`, then `fifth` as the last record.
std::vector<runner::Entry> withFifth(const std::string& fifth) {
    // The part kept ends with the line end of record 4, so the new text starts on a line of its
    // own. An empty text leaves exactly four records.
    return gradesFile(records.substr(0, records.find("105")) + fifth);
}

// The missing-file message has no line end and no final period, unlike the others, which come from
// fileError. A directory can be opened for reading, so its failure appears only at the first read,
// as an error number that strerror puts into words; the row spells out that wording.
INSTANTIATE_TEST_SUITE_P(
    UnusableFile, Refusal,
    testing::Values(
        Case{.name = "missing_file", .out = "Error in opening grades.txt", .status = 1},
        Case{.name = "file_is_a_directory",
             .out = "Error: grades.txt: cannot read (Is a directory).\n", .status = 1,
             .files = {runner::directory("grades.txt")}}),
    runner::caseName);

// An item that is missing altogether is reported by its place: no ID means the file ends before
// the record, no grade means the record ends before that grade. In the shifted row 29 items
// remain: 102 becomes the fifth grade of record 1, and 85, 70, 95 and 60 are taken as the next
// IDs. All of them are integers, so nothing is refused until the thirtieth item is found missing.
INSTANTIATE_TEST_SUITE_P(
    TooFewItems, Refusal,
    testing::Values(
        Case{.name = "empty_file",
             .out = "Error: grades.txt: the file ends before record 1.\n", .status = 1,
             .files = gradesFile("")},
        Case{.name = "blank_file",
             .out = "Error: grades.txt: the file ends before record 1.\n", .status = 1,
             .files = gradesFile(" \n\t\r\n")},
        Case{.name = "four_records",
             .out = "Error: grades.txt: the file ends before record 5.\n", .status = 1,
             .files = withFifth("")},
        Case{.name = "ends_after_an_id",
             .out = "Error: grades.txt: record 5 ends before its 1st grade.\n", .status = 1,
             .files = withFifth("105\n")},
        Case{.name = "ends_before_the_2nd_grade",
             .out = "Error: grades.txt: record 1 ends before its 2nd grade.\n", .status = 1,
             .files = gradesFile("101 80")},
        Case{.name = "ends_before_the_3rd_grade",
             .out = "Error: grades.txt: record 2 ends before its 3rd grade.\n", .status = 1,
             .files = gradesFile("101 80 90 70 60 100\n102 85 90\n")},
        Case{.name = "ends_before_the_4th_grade",
             .out = "Error: grades.txt: record 5 ends before its 4th grade.\n", .status = 1,
             .files = withFifth("105 60 65.5 72")},
        Case{.name = "ends_before_the_5th_grade",
             .out = "Error: grades.txt: record 5 ends before its 5th grade.\n", .status = 1,
             .files = withFifth("105 60 65.5 72 58\n")},
        // Line ends carry no meaning: a record one grade short takes the next ID as its
        // fifth grade, and the shortage shows at the end of the file.
        Case{.name = "missing_grade_shifts_the_items",
             .out = "Error: grades.txt: record 5 ends before its 5th grade.\n", .status = 1,
             .files = gradesFile("101 80 90 70 60\n" + records.substr(records.find("102")))}),
    runner::caseName);

// A refused token is quoted only when it has at most 20 characters, all of them printable ASCII.
// The long grade has 22, so it is left out, as are those with the bytes 1, 127 and 0. The literal
// with byte 1 is split in two because a hexadecimal escape would otherwise take the following 0 as
// another digit. In the last row strtod stops at the zero byte after 80, one character short of
// the token's end, so the grade is refused.
INSTANTIATE_TEST_SUITE_P(
    BadGrade, Refusal,
    testing::Values(
        Case{.name = "letter_in_a_grade",
             .out = "Error: grades.txt: record 2, grade 4 is not a number (\"8o\").\n", .status = 1,
             .files = gradesFile("101 80 90 70 60 100\n102 85 90 78 8o 88\n")},
        Case{.name = "decimal_comma",
             .out = "Error: grades.txt: record 1, grade 2 is not a number (\"90,5\").\n",
             .status = 1, .files = gradesFile("101 80 90,5 70 60 100\n")},
        Case{.name = "two_points",
             .out = "Error: grades.txt: record 3, grade 1 is not a number (\"1.5.2\").\n",
             .status = 1,
             .files = gradesFile(records.substr(0, records.find("103")) + "103 1.5.2 1 1 1 1\n")},
        Case{.name = "last_grade_of_the_fifth_record",
             .out = "Error: grades.txt: record 5, grade 5 is not a number (\"7O\").\n", .status = 1,
             .files = withFifth("105 60 65.5 72 58 7O\n")},
        Case{.name = "long_grade_is_not_quoted",
             .out = "Error: grades.txt: record 1, grade 1 is not a number.\n", .status = 1,
             .files = gradesFile("101 123456789012345678901x 1 1 1 1\n")},
        Case{.name = "control_byte_is_not_echoed",
             .out = "Error: grades.txt: record 1, grade 2 is not a number.\n", .status = 1,
             .files = gradesFile("101 80 9\x01" "0 1 1 1\n")},
        Case{.name = "delete_byte_is_not_echoed",
             .out = "Error: grades.txt: record 1, grade 3 is not a number.\n", .status = 1,
             .files = gradesFile("101 80 90 \x7f 1 1\n")},
        Case{.name = "nul_byte_is_part_of_the_grade",
             .out = "Error: grades.txt: record 1, grade 1 is not a number.\n", .status = 1,
             .files = gradesFile(std::string("101 80\0 90 1 1 1 1\n", 19))}),
    runner::caseName);

// The whole token must be an integer: 85.5, 1e5 and 12abc start with digits but leave a rest. A
// sixth grade is caught here only because of its fraction; a whole number would pass as the next
// ID. The range rows lie one beyond each end of a 32-bit int. Twenty nines are quoted and
// twenty-one are not, which fixes the limit of 20 characters. In 99999999999x the leftover letter
// is checked before the range, so the token counts as no integer.
INSTANTIATE_TEST_SUITE_P(
    BadId, Refusal,
    testing::Values(
        Case{.name = "letter_as_id",
             .out = "Error: grades.txt: the ID of record 1 is not an integer (\"x\").\n", .status = 1,
             .files = gradesFile("x 80 90 70 60 100\n")},
        // A sixth grade in record 1 stands where the ID of record 2 belongs.
        Case{.name = "grade_where_the_next_id_belongs",
             .out = "Error: grades.txt: the ID of record 2 is not an integer (\"85.5\").\n",
             .status = 1, .files = gradesFile("101 80 90 70 60 100 85.5\n102 1 1 1 1 1\n")},
        Case{.name = "id_in_exponent_form",
             .out = "Error: grades.txt: the ID of record 5 is not an integer (\"1e5\").\n",
             .status = 1, .files = withFifth("1e5 1 1 1 1 1\n")},
        Case{.name = "id_with_trailing_letters",
             .out = "Error: grades.txt: the ID of record 1 is not an integer (\"12abc\").\n",
             .status = 1, .files = gradesFile("12abc 1 1 1 1 1\n")},
        Case{.name = "id_with_two_signs",
             .out = "Error: grades.txt: the ID of record 1 is not an integer (\"+-5\").\n",
             .status = 1, .files = gradesFile("+-5 1 1 1 1 1\n")},
        Case{.name = "id_that_is_only_a_sign",
             .out = "Error: grades.txt: the ID of record 1 is not an integer (\"+\").\n",
             .status = 1, .files = gradesFile("+ 1 1 1 1 1\n")},
        Case{.name = "id_above_the_range",
             .out = "Error: grades.txt: the ID of record 1 is outside the integer range "
                    "(\"2147483648\").\n",
             .status = 1, .files = gradesFile("2147483648 1 1 1 1 1\n")},
        Case{.name = "id_below_the_range",
             .out = "Error: grades.txt: the ID of record 4 is outside the integer range "
                    "(\"-2147483649\").\n",
             .status = 1,
             .files = gradesFile(records.substr(0, records.find("104")) + "-2147483649 1 1 1 1 1\n")},
        Case{.name = "twenty_digit_id_outside_the_range_is_quoted",
             .out = "Error: grades.txt: the ID of record 1 is outside the integer range "
                    "(\"99999999999999999999\").\n",
             .status = 1, .files = gradesFile("99999999999999999999 1 1 1 1 1\n")},
        Case{.name = "long_id_outside_the_range_is_not_quoted",
             .out = "Error: grades.txt: the ID of record 1 is outside the integer range.\n",
             .status = 1, .files = gradesFile("999999999999999999999 1 1 1 1 1\n")},
        Case{.name = "large_digits_then_a_letter_are_not_an_integer",
             .out = "Error: grades.txt: the ID of record 1 is not an integer (\"99999999999x\").\n",
             .status = 1, .files = gradesFile("99999999999x 1 1 1 1 1\n")},
        Case{.name = "nul_byte_is_part_of_the_id",
             .out = "Error: grades.txt: the ID of record 1 is not an integer.\n", .status = 1,
             .files = gradesFile(std::string("101\0 1 1 1 1 1\n", 15))}),
    runner::caseName);

// A grade that does not fit in the memory the program may have ends the run with a message.
// The file is written a block at a time outside the working directory and linked in, so the
// test process never holds it.
TEST(Memory, GradeBeyondTheMemoryIsReported) {
    // Skipping comes first, before the large file is made, so nothing is left to remove.
    if (runner::sanitized()) GTEST_SKIP() << "the sanitizer reserves a huge address space";
    namespace fs = std::filesystem;
    // The process number in the name keeps test processes running at the same time from writing to
    // each other's file.
    const fs::path path =
        fs::temp_directory_path() / ("quizAverages-grades-" + std::to_string(::getpid()) + ".txt");
    {
        const std::string block(1u << 20, '7');
        std::ofstream file(path, std::ios::binary);
        file << "101 ";
        // Writes 24 blocks of 1 MiB with no white space between them, so the program sees a single
        // grade of 25165824 digits. The ID written before it is valid, which lets the run get as
        // far as that grade.
        for (int i = 0; i < 24; ++i) file.write(block.data(), static_cast<std::streamsize>(block.size()));
        file.close();
        // Checked after close, because buffered bytes may fail to reach the disk only then. FAIL
        // leaves the test at once, so the file has to be removed before it.
        if (!file) {
            fs::remove(path);
            FAIL() << "cannot write " << path;
        }
    }
    // The limit of 16 MiB is below the 24 MiB of the grade alone, so the token cannot be held
    // whole. Its growth in readToken throws bad_alloc, which main turns into the message.
    runner::expectCase(program,
                       {.name = "grade_beyond_memory",
                        .out = "Error: grades.txt: not enough memory.\n",
                        .status = 1,
                        .files = {runner::symlink("grades.txt", path.string())}},
                       {.addressSpaceLimit = 16u << 20});
    // The link in the working directory points at this file, so it can go only after the run.
    fs::remove(path);
}

// The records are good, so only the output can fail. The program ignores the results of its own
// print calls; closeStdout notices the failure and turns status 0 into 1.
TEST(Output, UnwritableStdoutFails) {
    runner::expectStdoutFullFails(program, "", gradesFile(records));
}

// The missing file's message ends the program through exit; it must not be lost silently.
TEST(Output, UnwritableStdoutFailsForTheMissingFile) { runner::expectStdoutFullFails(program, ""); }

TEST(RandomInput, NeverCrashes) {
    // Each seed as written holds five complete records, so it gets through parsing to the
    // averages. The second brings hexadecimal, infinite and not-a-number grades, the third signed
    // and extreme IDs and a sixth record cut short. The input has to go into grades.txt because
    // the program does not read standard input.
    runner::expectSurvivesRandomInput(
        program, {.seeds = {records,
                            "1 8.5e1 0x1p6 +10 -5 .5 2 inf 1 2 3 4 3 1 nan 2 3 4 4 1 1 1 1 1 "
                            "-5 1e400 0 0 0 0",
                            "007\t1\t2\t3\t4\t5\r\n-0 1 2 3 4 5\n+9 1 2 3 4 5\n"
                            "2147483647 1 2 3 4 5\n-2147483648 1 2 3 4 5\n6 1 2 3\n"},
                  .inputFile = "grades.txt"});
}

}  // namespace
