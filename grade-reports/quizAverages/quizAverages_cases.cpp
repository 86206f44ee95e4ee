// What quizAverages prints for the five records of grades.txt, and for the files it cannot
// use.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "judge/cases.h"

namespace tables {

runner::Table quizAverages();

namespace {

using runner::Case;

std::vector<runner::Entry> gradesFile(std::string content) {
    return {runner::file("grades.txt", std::move(content))};
}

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

// The records of `records` before the one of ID `id`.
std::string recordsBefore(const std::string& id) { return records.substr(0, records.find(id)); }

// The first four records of `records`, then `fifth` as the last record.
std::vector<runner::Entry> withFifth(const std::string& fifth) {
    return gradesFile(recordsBefore("105") + fifth);
}

Case refused(std::string name, std::vector<runner::Entry> files, const std::string& what) {
    return {.name = std::move(name),
            .out = "Error: grades.txt: " + what + ".\n",
            .status = 1,
            .files = std::move(files)};
}

// An ID as it may stand in the file: small, anywhere in the integer range, or one of the
// forms "%d" reads (a sign, leading zeros, the ends of the range).
std::string typedId(runner::Draw& draw) {
    switch (draw.count(0, 2)) {
    case 0: return std::to_string(draw.integer(0, 999));
    case 1: return std::to_string(draw.integer(INT_MIN, INT_MAX));
    default: return draw.pick({"007", "+12", "-0", "-5", "2147483647", "-2147483648", "0"});
    }
}

// A grade as a learner types it: whole, with one or two decimals, or one of the other forms
// "%lf" reads the same way everywhere (a sign, an exponent, a bare point).
std::string typedGrade(runner::Draw& draw) {
    switch (draw.count(0, 3)) {
    case 0: return std::to_string(draw.integer(0, 100));
    case 1: {
        const std::string whole = std::to_string(draw.integer(-10, 100));
        return whole + "." + draw.word(1, 2, "0123456789");
    }
    case 2: return draw.pick({"+85", "8.5e1", ".5", "100.", "-0", "1E2", "95.25"});
    default: return std::to_string(draw.integer(-100, 1000));
    }
}

// Five records, their items apart by any white space (line ends carry no meaning), and now
// and then more after the fifth, which is never read.
runner::Input typedRecords(runner::Draw& draw) {
    std::string text = draw.pick({"", "\n", " "});
    for (int record = 0; record < 5; ++record) {
        text += typedId(draw);
        for (int quiz = 0; quiz < 5; ++quiz) {
            text += draw.pick({" ", "\t", "  ", "\n"});
            text += typedGrade(draw);
        }
        if (record < 4) text += draw.pick({"\n", " ", "\r\n", "\n\n", "\t"});
    }
    text += draw.pick({"\n", "", "\r\n"});
    if (draw.oneIn(4))
        text += draw.pick({"\n106 1 2 3 4 5\n", " 107 1 2", "\nend of the list\n", " x"});
    return {.stdinBytes = "", .files = gradesFile(text)};
}

}  // namespace

runner::Table quizAverages() {
    return {
        .program = "quizAverages",
        .cases = runner::join({
            runner::defined({
                {.name = "one_record_per_line", .out = table, .files = gradesFile(records)},
                {.name = "all_on_one_line",
                 .out = table,
                 .files = gradesFile("101 80 90 70 60 100 102 85 90 78 92 88 103 70 75 80 85 90 "
                                     "104 95 92.5 98 100 89 105 60 65.5 72 58 70")},
                {.name = "spread_over_lines_with_tabs_and_carriage_returns",
                 .out = table,
                 .files = gradesFile("\n\n  101\r\n80\t90\t70\r\n60\n100 102\n85 90 78 92\n\n88\n"
                                     "103 70 75\t\t80 85 90 104\n95 92.5 98 100 89\n105\n"
                                     "60 65.5 72 58 70   \n\n")},
                {.name = "records_after_the_fifth_are_not_read",
                 .out = table,
                 .files = gradesFile(records + "106 1 2 3 4 5\n107 1 2")},
                {.name = "junk_after_the_fifth_record_is_not_read",
                 .out = table,
                 .files = gradesFile(records + std::string("x\0\x01 2147483648 8o", 17))},
                {.name = "id_signs_leading_zeros_and_extremes",
                 .out = "  ID\t    Quiz Average\n"
                        "-2147483648\t\t1.0\n"
                        "7\t\t2.0\n"
                        "12\t\t3.0\n"
                        "0\t\t4.0\n"
                        "2147483647\t\t5.0\n",
                 .files = gradesFile("-2147483648 1 1 1 1 1\n007 2 2 2 2 2\n+12 3 3 3 3 3\n"
                                     "-0 4 4 4 4 4\n2147483647 5 5 5 5 5\n")},
                // 85 + 64 + 10 - 5 + 0.5 = 154.5.
                {.name = "grade_forms_with_signs_and_exponents",
                 .out = "  ID\t    Quiz Average\n"
                        "1\t\t30.9\n"
                        "2\t\t10.0\n"
                        "3\t\t0.0\n"
                        "4\t\t3.0\n"
                        "5\t\t100.0\n",
                 .files = gradesFile("1 8.5e1 64 +10 -5 .5\n2 1E1 10.0 10 10 10\n3 -0 0 0 0 0\n"
                                     "4 +1 2. 3 4 5\n5 100 1e2 100 100 100\n")},
                // A double holds 85.55 just below it, and so the sum of five of them and its
                // fifth, which print 85.5; a float holds them just above.
                {.name = "average_of_grades_held_as_doubles",
                 .out = "  ID\t    Quiz Average\n1\t\t85.5\n2\t\t70.0\n3\t\t70.0\n4\t\t70.0\n"
                        "5\t\t70.0\n",
                 .files = gradesFile("1 85.55 85.55 85.55 85.55 85.55\n2 70 70 70 70 70\n"
                                     "3 70 70 70 70 70\n4 70 70 70 70 70\n5 70 70 70 70 70\n")},
                // 401.25 / 5 is 80.25 exactly, halfway between 80.2 and 80.3: printf rounds such
                // a tie to the even digit.
                {.name = "average_halfway_between_two_decimals",
                 .out = "  ID\t    Quiz Average\n1\t\t80.2\n2\t\t70.0\n3\t\t70.0\n4\t\t70.0\n"
                        "5\t\t70.0\n",
                 .files = gradesFile("1 80 80 80 80 81.25\n2 70 70 70 70 70\n"
                                     "3 70 70 70 70 70\n4 70 70 70 70 70\n5 70 70 70 70 70\n")},
                {.name = "missing_file", .out = "Error in opening grades.txt", .status = 1},
            }),
            // This suite's own choices: hexadecimal, infinite, not-a-number and out-of-range
            // grades, and files it cannot read or use.
            runner::hardening({
                // 85 + 64 + 10 - 5 + 0.5 = 154.5; 0x1p6 is 64; infinity and not-a-number are
                // grades like any other; 1e-400, below the smallest subnormal, is the zero that
                // strtod gives.
                {.name = "grade_forms",
                 .out = "  ID\t    Quiz Average\n"
                        "1\t\t30.9\n"
                        "2\t\tinf\n"
                        "3\t\tnan\n"
                        "4\t\t10.0\n"
                        "5\t\t0.0\n",
                 .files = gradesFile("1 8.5e1 0x1p6 +10 -5 .5\n2 INF 1 2 3 4\n3 1 nan 2 3 4\n"
                                     "4 1E1 10.0 10 10 10\n5 1e-400 0 -0 0 0\n")},
                {.name = "out_of_range_grade_becomes_infinite",
                 .out = "  ID\t    Quiz Average\n"
                        "1\t\t-inf\n2\t\t2.0\n3\t\t3.0\n4\t\t4.0\n5\t\t5.0\n",
                 .files = gradesFile("1 -1e400 0 0 0 0\n2 2 2 2 2 2\n3 3 3 3 3 3\n4 4 4 4 4 4\n"
                                     "5 5 5 5 5 5")},
                // A directory opens, but cannot be read.
                {.name = "file_is_a_directory",
                 .out = runner::systemError("grades.txt", "read", EISDIR) + "\n",
                 .status = 1,
                 .files = {runner::directory("grades.txt")}},
                refused("empty_file", gradesFile(""), "the file ends before record 1"),
                refused("blank_file", gradesFile(" \n\t\r\n"), "the file ends before record 1"),
                refused("four_records", withFifth(""), "the file ends before record 5"),
                refused("ends_after_an_id", withFifth("105\n"),
                        "record 5 ends before its 1st grade"),
                refused("ends_before_the_2nd_grade", gradesFile("101 80"),
                        "record 1 ends before its 2nd grade"),
                refused("ends_before_the_3rd_grade", gradesFile("101 80 90 70 60 100\n102 85 90\n"),
                        "record 2 ends before its 3rd grade"),
                refused("ends_before_the_4th_grade", withFifth("105 60 65.5 72"),
                        "record 5 ends before its 4th grade"),
                refused("ends_before_the_5th_grade", withFifth("105 60 65.5 72 58\n"),
                        "record 5 ends before its 5th grade"),
                // Line ends carry no meaning: a record one grade short takes the next ID as its
                // fifth grade, and the shortage shows at the end of the file.
                refused("missing_grade_shifts_the_items",
                        gradesFile("101 80 90 70 60\n" + records.substr(records.find("102"))),
                        "record 5 ends before its 5th grade"),
                refused("letter_in_a_grade",
                        gradesFile("101 80 90 70 60 100\n102 85 90 78 8o 88\n"),
                        "record 2, grade 4 is not a number (\"8o\")"),
                refused("decimal_comma", gradesFile("101 80 90,5 70 60 100\n"),
                        "record 1, grade 2 is not a number (\"90,5\")"),
                refused("two_points", gradesFile(recordsBefore("103") + "103 1.5.2 1 1 1 1\n"),
                        "record 3, grade 1 is not a number (\"1.5.2\")"),
                refused("last_grade_of_the_fifth_record", withFifth("105 60 65.5 72 58 7O\n"),
                        "record 5, grade 5 is not a number (\"7O\")"),
                refused("letter_as_id", gradesFile("x 80 90 70 60 100\n"),
                        "the ID of record 1 is not an integer (\"x\")"),
                // A sixth grade in record 1 stands where the ID of record 2 belongs.
                refused("grade_where_the_next_id_belongs",
                        gradesFile("101 80 90 70 60 100 85.5\n102 1 1 1 1 1\n"),
                        "the ID of record 2 is not an integer (\"85.5\")"),
                refused("id_in_exponent_form", withFifth("1e5 1 1 1 1 1\n"),
                        "the ID of record 5 is not an integer (\"1e5\")"),
                refused("id_with_trailing_letters", gradesFile("12abc 1 1 1 1 1\n"),
                        "the ID of record 1 is not an integer (\"12abc\")"),
                refused("id_with_two_signs", gradesFile("+-5 1 1 1 1 1\n"),
                        "the ID of record 1 is not an integer (\"+-5\")"),
                refused("id_that_is_only_a_sign", gradesFile("+ 1 1 1 1 1\n"),
                        "the ID of record 1 is not an integer (\"+\")"),
                refused("id_above_the_range", gradesFile("2147483648 1 1 1 1 1\n"),
                        "the ID of record 1 is outside the integer range (\"2147483648\")"),
                refused("id_below_the_range",
                        gradesFile(recordsBefore("104") + "-2147483649 1 1 1 1 1\n"),
                        "the ID of record 4 is outside the integer range (\"-2147483649\")"),
                refused(
                    "twenty_digit_id_outside_the_range_is_quoted",
                    gradesFile("99999999999999999999 1 1 1 1 1\n"),
                    "the ID of record 1 is outside the integer range (\"99999999999999999999\")"),
                refused("long_id_outside_the_range_is_not_quoted",
                        gradesFile("999999999999999999999 1 1 1 1 1\n"),
                        "the ID of record 1 is outside the integer range"),
                refused("large_digits_then_a_letter_are_not_an_integer",
                        gradesFile("99999999999x 1 1 1 1 1\n"),
                        "the ID of record 1 is not an integer (\"99999999999x\")"),
                refused("nul_byte_is_part_of_the_id",
                        gradesFile(std::string("101\0 1 1 1 1 1\n", 15)),
                        "the ID of record 1 is not an integer"),
            }),
            // The quoting of a grade; the ID rows above show it for an integer.
            runner::quotingRows([](const std::string& token, const std::string& shown) {
                return Case{
                    .out = "Error: grades.txt: record 1, grade 2 is not a number" + shown + ".\n",
                    .status = 1,
                    .files = gradesFile("101 80 " + token + " 1 1 1\n")};
            }),
            runner::hardening({
                runner::outOfMemoryCase([](const std::string& token) {
                    return Case{.name = "grade_beyond_memory",
                                .out = "Error: grades.txt: not enough memory.\n",
                                .status = 1,
                                .files = gradesFile("101 " + token)};
                }),
                runner::stdoutFullCase("", gradesFile(records)),
                // The missing file's message ends the program through exit; it must not be
                // lost silently.
                [] {
                    Case full = runner::stdoutFullCase("");
                    full.name += "_for_the_missing_file";
                    return full;
                }(),
                // Descriptor 1 closed: grades.txt is opened on it, and the table cannot be
                // written.
                {.name = "stdout_closed",
                 .status = 1,
                 .files = gradesFile(records),
                 .err = runner::systemError("output", "write", EBADF) + "\n",
                 .stdoutKind = runner::Stdout::closed},
            }),
        }),
        .random = typedRecords,
    };
}

}  // namespace tables
