// The hint rules, each reached by a row of its own, and the order in which they are read.
#include "hints.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "verdict.h"

#include "made_results.h"

namespace {

using runner::Case;
using runner::Entry;
using runner::exited;
using runner::Result;

// Takes the result by value, so the change is made to a copy, which is handed back. The parameter
// is a plain function pointer: the lambdas below convert to it because they capture nothing. It
// sets the fields for which the rows give exited() no argument: timedOut, outputLimitHit and
// signal.
Result with(Result r, void (*change)(Result&)) {
    change(r);
    return r;
}

// One fault per row, and the whole hint that names it.
struct HintRow {
    // Becomes the last part of the test's name through the lambda that closes each suite below, so
    // it holds only letters, digits and underscores and is unique within its suite, as GoogleTest
    // requires.
    std::string name;
    // Fields that a row leaves out keep Case's defaults: {.out = "x"} also expects exit status 0,
    // an empty stderr and, with after unset, no particular directory.
    Case expected;
    Result actual;
    // Compared as a whole: a second line in the hint, or a missing one, fails the row.
    std::string hint;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HintRow. Without it a parameter would be printed as raw bytes.
void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }

// Has no state of its own: the suites below all feed the one TEST_P, and their prefixes tell them
// apart, as in Ending/Hint.NamesTheKindOfMistake/timed_out.
class Hint : public testing::TestWithParam<HintRow> {};
TEST_P(Hint, NamesTheKindOfMistake) {
    const HintRow& row = GetParam();
    // Goes through judge() and not straight to hintFor(), so that a row also shows that the run is
    // failed and that the hint reaches the verdict.
    const runner::Verdict v = runner::judge(row.expected, row.actual);
    // An EXPECT and not an ASSERT, so that the hint is still compared when the run passes by
    // mistake.
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(v.hint, row.hint);
}

// A prompt without a line feed and without a blank at its end. Rows add the numbers straight after
// it, and the hint that quotes it shows no \s, unlike the one for "Enter b: ".
const std::string twoNumbers = "Enter the product and sum of two numbers :";
// Serves as the directory before the run and, in file_not_emptied, as the directory after it too.
// Its text is as long as the new one (4 bytes), so writing the new over it would leave no trace;
// file_written_over therefore brings a longer text of its own.
const std::vector<Entry> oldOutput = {runner::file("output.txt", "old\n")};
// As a row's after this is the whole directory expected, so any other file in it would be a
// difference too.
const std::vector<Entry> newOutput = {runner::file("output.txt", "new\n")};

// Runs whose ending accounts for everything else. Most of them differ in several parts, yet one
// hint is expected: crashed has an empty stdout instead of "x" and status -1 instead of 0, but
// only the signal is named. The status -1 goes with the runs that were stopped or killed. SIGKILL
// shows the bare sentence for a signal that has no advice of its own. The texts spell out status
// 86 and the platform's signal numbers and descriptions, so a change of sanitizerStatus has to be
// followed here.
INSTANTIATE_TEST_SUITE_P(
    Ending, Hint,
    testing::Values(
        HintRow{"sanitizer_report",
                {.out = "x"},
                exited("x", runner::sanitizerStatus, "==1==ERROR\n"),
                "The sanitizer found a fault in the program (exit status 86); its report is on "
                "stderr."},
        HintRow{"not_started",
                {.out = "x"},
                exited("", 127, "cannot execute\n"),
                "The program could not be started (exit status 127): stderr says why. In the "
                "checker's sandbox a program sees only the system's folders, itself and its "
                "interpreter: one installed under a home directory (pyenv's, conda's) needs "
                "--allow DIR."},
        HintRow{"timed_out",
                {.out = "x"},
                with(exited("x", -1), [](Result& r) { r.timedOut = true; }),
                "The program did not finish in time. Is it waiting for input that this case "
                "does not give, or caught in a loop?"},
        HintRow{"printed_forever",
                {.out = "x"},
                with(exited("xxxx", -1), [](Result& r) { r.outputLimitHit = true; }),
                "The program printed far more than expected and was stopped: does a loop that "
                "prints never end?"},
        HintRow{"crashed",
                {.out = "x"},
                with(exited("", -1), [](Result& r) { r.signal = SIGSEGV; }),
                "The program crashed (killed by signal 11 (Segmentation fault)). Look for an "
                "index past the end of an array, a text longer than its buffer, or a pointer "
                "that points nowhere."},
        HintRow{"divided_by_zero",
                {.out = "x"},
                with(exited("", -1), [](Result& r) { r.signal = SIGFPE; }),
                "The program crashed (killed by signal 8 (Floating point exception)). An "
                "integer division by zero?"},
        HintRow{"aborted",
                {.out = "x"},
                with(exited("", -1), [](Result& r) { r.signal = SIGABRT; }),
                "The program crashed (killed by signal 6 (Aborted)). It aborted: a failed "
                "check, or memory corrupted earlier?"},
        HintRow{"killed",
                {.out = "x"},
                with(exited("", -1), [](Result& r) { r.signal = SIGKILL; }),
                "The program crashed (killed by signal 9 (Killed))."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// Text on the wrong stream is one mistake, though it makes both streams differ. In
// stderr_instead_of_stdout the run's "Prompt: " and its stderr together make up the expected
// stdout, so neither an early stop nor an unexpected stderr is reported. The second row is the
// reverse. In message_missing_on_stderr both streams are empty, so there is nothing misplaced to
// find. The last row shows that stderr gets the hints for text as well, behind a prefix: "ab"
// agrees with "abc\n" for two bytes and stops at column 3.
INSTANTIATE_TEST_SUITE_P(
    Streams, Hint,
    testing::Values(
        HintRow{"stderr_instead_of_stdout",
                {.out = "Prompt: Error: input: x.\n", .status = 1},
                exited("Prompt: ", 1, "Error: input: x.\n"),
                "Part of the output went to standard error (stderr), not standard output: print "
                "it with printf or puts."},
        HintRow{"stdout_instead_of_stderr",
                {.status = 1, .err = "Error: output: cannot write.\n"},
                exited("Error: output: cannot write.\n", 1),
                "The message \"Error: output: cannot write.\\n\" belongs on standard error "
                "(stderr), not standard output."},
        HintRow{"unexpected_stderr",
                {.out = "x"},
                exited("x", 0, "debug\n"),
                "The program printed to standard error, where nothing is expected here."},
        HintRow{"message_missing_on_stderr",
                {.status = 1, .err = "Error: output: cannot write.\n"},
                exited("", 1),
                "The message \"Error: output: cannot write.\\n\" on standard error is missing."},
        HintRow{"stderr_stops_early",
                {.err = "abc\n"},
                exited("", 0, "ab"),
                "On standard error: The text stops early, at line 1, column 3."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// Faults in line ends and blanks, with the rest of the text equal. Line feeds at the end are
// counted as a difference: "a\n\n\n" against "a\n" gives 3 - 1 = 2 missing. The remark on puts
// appears only where the expected text ends without a line feed, as "num1= 3.0" does; hence the
// pairs of rows with and without one. A blank is placed by its line number when a line feed
// follows it, and by "the end" when the text stops there.
INSTANTIATE_TEST_SUITE_P(
    Form, Hint,
    testing::Values(
        HintRow{"carriage_returns",
                {.out = "a\nb\n"},
                exited("a\r\nb\r\n"),
                "Your lines end with \\r\\n (a carriage return, then a line feed); here each "
                "line ends with \\n alone."},
        HintRow{"final_line_feed_missing",
                {.out = "a\nb\n"},
                exited("a\nb"),
                "The line feed (\\n) at the very end is missing."},
        HintRow{"final_line_feeds_missing",
                {.out = "a\n\n\n"},
                exited("a\n"),
                "2 line feeds (\\n) are missing at the very end."},
        HintRow{"final_line_feed_extra",
                {.out = "num1= 3.0"},
                exited("num1= 3.0\n"),
                "There is an extra line feed (\\n) at the end: the expected text ends without "
                "one. (puts adds a line feed; printf adds only what you write.)"},
        HintRow{"final_line_feed_extra_after_one",
                {.out = "a\n"},
                exited("a\n\n"),
                "There is an extra line feed (\\n) at the end."},
        HintRow{"final_line_feeds_extra",
                {.out = "a"},
                exited("a\n\n"),
                "There are 2 extra line feeds (\\n) at the end: the expected text ends without "
                "one. (puts adds a line feed; printf adds only what you write.)"},
        HintRow{"final_line_feeds_extra_after_one",
                {.out = "a\n"},
                exited("a\n\n\n"),
                "There are 2 extra line feeds (\\n) at the end."},
        HintRow{"blank_extra_before_line_end",
                {.out = "a\nb\n"},
                exited("a\nb \n"),
                "There is an extra blank before the end of line 2 (shown as \\s)."},
        HintRow{"blank_extra_at_the_end",
                {.out = "a\nb"},
                exited("a\nb "),
                "There is an extra blank before the end (shown as \\s)."},
        HintRow{"blank_missing_before_line_end",
                {.out = "Name: \nx\n"},
                exited("Name:\nx\n"),
                "A blank is missing before the end of line 1 (shown as \\s)."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// The piece that is missing or doubled is called a prompt when it has no line feed ("Enter b: ")
// and a line when it ends with one ("b\n"). Columns count from 1: in "Sum:  5" the first blank is
// column 5 and the extra one column 6. The last three rows grade a wrong value by its distance:
// 28.274330 is off by 0.000004, a rounding difference; 314.000000 by 0.159265, about 0.05 percent,
// a constant cut short; 13 for 12 is about 8 percent, another value. Where two numbers are wrong,
// as in other_decimals, only the first is named.
INSTANTIATE_TEST_SUITE_P(
    Kind, Hint,
    testing::Values(
        HintRow{"letter_case",
                {.out = "x\nAverage: 5\n"},
                exited("x\naverage: 5\n"),
                "Only upper and lower case differ, first at line 2, column 1: the text must "
                "match letter for letter."},
        HintRow{"prompt_missing",
                {.out = twoNumbers + "num1= 3.000000, num2= 2.000000"},
                exited("num1= 3.000000, num2= 2.000000"),
                "The prompt \"Enter the product and sum of two numbers :\" is missing at line 1: "
                "print it before each read."},
        HintRow{"second_prompt_missing",
                {.out = "Enter a: Enter b: 7\n"},
                exited("Enter a: 7\n"),
                "The prompt \"Enter b:\\s\" is missing at line 1: print it before each read."},
        HintRow{"line_missing",
                {.out = "a\nb\nc\n"},
                exited("a\nc\n"),
                "The line \"b\\n\" is missing at line 2."},
        HintRow{"prompt_printed_twice",
                {.out = "Number: Error: input: x.\n", .status = 1},
                exited("Number: Number: Error: input: x.\n", 1),
                "The prompt \"Number:\\s\" is printed twice at line 1: print it once for each "
                "read."},
        HintRow{"line_printed_twice",
                {.out = "a\nb\nc\n"},
                exited("a\nb\nb\nc\n"),
                "The line \"b\\n\" is printed twice at line 2."},
        HintRow{"blank_extra_inside_a_line",
                {.out = "Sum: 5\n"},
                exited("Sum:  5\n"),
                "There is an extra blank at line 1, column 6."},
        HintRow{"blank_missing_inside_a_line",
                {.out = "Sum: 5\n"},
                exited("Sum:5\n"),
                "A blank is missing at line 1, column 5."},
        HintRow{"decimals_where_a_whole_number_is_expected",
                {.out = "Count: 3\n"},
                exited("Count: 3.000000\n"),
                "The number 3.000000 at line 1 has 6 decimals where a whole number (no "
                "decimals) is expected."},
        HintRow{"decimals_where_one_is_expected",
                {.out = "a= 1.5\n"},
                exited("a= 1\n"),
                "The number 1 at line 1 has 0 decimals where 1 is expected (\"%.1f\")."},
        HintRow{"other_decimals",
                {.out = twoNumbers + "num1= 3.000000, num2= 2.000000"},
                exited(twoNumbers + "num1= 3.00, num2= 2.00"),
                "The number 3.00 at line 1 has 2 decimals where 6 are expected (\"%.6f\")."},
        HintRow{"rounding_in_the_last_digits",
                {.out = "area= 28.274334\n"},
                exited("area= 28.274330\n"),
                "The number 28.274330 at line 1 differs from 28.274334 only in its last digits: "
                "a rounding difference. Compute in double, in the order of the formula, with "
                "the full value of any constant such as pi."},
        HintRow{"a_constant_cut_short",
                {.out = "pi * r * r = 314.159265\n"},
                exited("pi * r * r = 314.000000\n"),
                "The number 314.000000 at line 1 is close to 314.159265 but not equal: is a "
                "constant given with too few digits (pi as 3.14?), or a value rounded or cut on "
                "the way?"},
        HintRow{"other_value",
                {.out = "sum= 12\n"},
                exited("sum= 13\n"),
                "The number at line 1 is 13 where 12 is expected: check the computation for "
                "this input."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Place, Hint,
    testing::Values(
        HintRow{"output_stops_early",
                {.out = "Total: 5\nAverage: 2\n"},
                exited("Total: 5\n"),
                "The output stops early, at line 2, column 1: the program ended (exit status 0) "
                "before it printed the rest."},
        HintRow{"more_after_the_end",
                {.out = "Done.\n"},
                exited("Done.\nBye\n"),
                "There is more after the expected end: \"Bye\\n\"."},
        HintRow{"much_more_after_the_end",
                {.out = "Done.\n"},
                exited("Done.\n" + std::string(50, 'x')),
                "There is more after the expected end: \"" + std::string(40, 'x') + "\"...."},
        HintRow{"other_text",
                {.out = "Even sum: 6\n"},
                exited("Odd: 6\n"),
                "The text differs from line 1, column 1 on."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// The streams are as expected in these rows, so the status alone is named. The wording depends on
// both numbers: "return -1" is mentioned only where 255 is involved, since -1 kept in one byte is
// 256 - 1 = 255. An expected 1 brings the advice to return 1 only when the run gave 0; a run that
// gave 2 already returns a failure and gets the plain sentence.
INSTANTIATE_TEST_SUITE_P(
    Status, Hint,
    testing::Values(
        HintRow{"exit_status_255",
                {.out = "Error\n", .status = 255},
                exited("Error\n", 1),
                "The exit status should be 255, not 1: main returns -1 here (a status is one "
                "byte, so -1 becomes 255)."},
        HintRow{"exit_status_0_not_255",
                {.out = "x"},
                exited("x", 255),
                "The program should end with exit status 0 (return 0 from main), not 255 "
                "(return -1)."},
        HintRow{"exit_status_0_not_3",
                {.out = "x"},
                exited("x", 3),
                "The program should end with exit status 0 (return 0 from main), not 3."},
        HintRow{"exit_status_1_not_0",
                {.out = "Error\n", .status = 1},
                exited("Error\n", 0),
                "The exit status should be 1, not 0: here main must return 1 (or call "
                "exit(1))."},
        HintRow{"exit_status_1_not_2",
                {.out = "Error\n", .status = 1},
                exited("Error\n", 2),
                "The exit status should be 1, not 2."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// The fourth argument of exited() is the directory after the run. The old contents decide between
// hints: with no file left, output.txt was "removed" if files held it and "not created" if not.
// Appending gives "old\n" + "new\n". Writing over without emptying replaces the first 4 bytes, "a
// mu", by "new\n" and leaves "ch longer old text\n". Contents that fit none of these get the hints
// for text behind "In output.txt:". The last row sets after to an empty list, which expects an
// empty directory; left unset, it would expect nothing about files.
INSTANTIATE_TEST_SUITE_P(
    Files, Hint,
    testing::Values(
        HintRow{"file_removed",
                {.files = oldOutput, .after = newOutput},
                exited(""),
                "The program removed output.txt."},
        HintRow{"file_not_created",
                {.after = std::vector<Entry>{runner::file("output.txt", "Word a\n")}},
                exited(""),
                "The program did not create output.txt."},
        HintRow{"file_of_another_kind",
                {.after = newOutput},
                exited("", 0, "", {runner::directory("output.txt")}),
                "output.txt is not of the kind expected (a file, a directory or a link)."},
        HintRow{
            "file_cut",
            {.after = newOutput},
            exited("", 0, "", {Entry{.name = "output.txt", .content = "new\nnew\n", .cut = true}}),
            "output.txt grew far larger than expected, and only its beginning was read: "
            "does a loop write without end?"},
        HintRow{"file_not_emptied",
                {.files = oldOutput, .after = newOutput},
                exited("", 0, "", oldOutput),
                "output.txt still holds what it held before the run: open it with \"w\", which "
                "empties it, and write to it."},
        HintRow{"file_appended_to",
                {.files = oldOutput, .after = newOutput},
                exited("", 0, "", {runner::file("output.txt", "old\nnew\n")}),
                "output.txt still holds its old contents ahead of the new: open it with \"w\", "
                "not \"a\"."},
        HintRow{
            "file_written_over",
            {.files = {runner::file("output.txt", "a much longer old text\n")}, .after = newOutput},
            exited("", 0, "", {runner::file("output.txt", "new\nch longer old text\n")}),
            "output.txt still ends with the rest of its old contents: open it with \"w\", "
            "which empties it."},
        HintRow{"file_with_other_contents",
                {.after = std::vector<Entry>{runner::file("output.txt", "Word a\nx 1\n")}},
                exited("", 0, "", {runner::file("output.txt", "Word a\nx 1")}),
                "In output.txt: The line feed (\\n) at the very end is missing."},
        HintRow{"file_left_behind",
                {.after = std::vector<Entry>{}},
                exited("", 0, "", {runner::file("debug.log", "")}),
                "The program left debug.log behind, which is not expected."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// An ending that explains the rest stands alone, though stdout and the status differ too.
TEST(HintOrder, AnEndingThatExplainsTheRestIsTheOnlyHint) {
    // Stdout is empty where "x" is expected and the status is -1 where 1 is, so lines for both
    // would show up here if the ending did not hold them back.
    const std::string hint =
        runner::judge({.out = "x", .status = 1},
                      with(exited("", -1), [](Result& r) { r.timedOut = true; }))
            .hint;
    EXPECT_EQ(hint,
              "The program did not finish in time. Is it waiting for input that this case does "
              "not give, or caught in a loop?");
}

// One line for each part that differs: stdout, the status, stderr, then the files.
TEST(HintOrder, EachPartThatDiffersGetsALineInTurn) {
    // Expects something of all four parts: stdout, the status, an empty stderr by default, and a
    // directory with just output.txt.
    const Case c{.out = "Error.\n",
                 .status = 1,
                 .after = std::vector<Entry>{runner::file("output.txt", "x\n")}};
    // The files give two lines, the one that is absent before the one that is surplus. The lines
    // are joined by line feeds, with none after the last.
    EXPECT_EQ(runner::judge(c, exited("Error.", 0, "oops\n", {runner::file("debug.log", "")})).hint,
              "The line feed (\\n) at the very end is missing.\n"
              "The exit status should be 1, not 0: here main must return 1 (or call exit(1)).\n"
              "The program printed to standard error, where nothing is expected here.\n"
              "The program did not create output.txt.\n"
              "The program left debug.log behind, which is not expected.");
}

// The kind of difference comes first, then each fault of form in the order of the rules;
// where no kind is found, where the texts part is the whole hint for the text.
TEST(HintOrder, TheKindOfDifferenceLeadsTheFaultsOfForm) {
    EXPECT_EQ(runner::judge({.out = "a= 1.5\nb= 2.5\n"}, exited("a= 1.50 \r\nb= 2.50 \r\n\n")).hint,
              "The number 1.50 at line 1 has 2 decimals where 1 is expected (\"%.1f\").\n"
              "Your lines end with \\r\\n (a carriage return, then a line feed); here each line "
              "ends with \\n alone.\n"
              "There is an extra line feed (\\n) at the end.\n"
              "There is an extra blank before the end of line 1 (shown as \\s).");
    // The blank and the extra line feed are here as well, but the words themselves differ, so
    // naming the faults of form would distract from that.
    EXPECT_EQ(runner::judge({.out = "Even: 6\n"}, exited("Odd: 6 \n\n")).hint,
              "The text differs from line 1, column 1 on.");
}

// Of the kinds, the first rule that holds names the difference: 2.0001 has other decimals and
// differs by rounding too, and the decimals are named.
TEST(HintOrder, TheFirstKindThatHoldsNamesTheDifference) {
    // Four decimals against three, and a distance of 0.0001: both rules would hold, which is what
    // makes the order visible.
    EXPECT_EQ(runner::judge({.out = "x= 2.000\n"}, exited("x= 2.0001\n")).hint,
              "The number 2.0001 at line 1 has 4 decimals where 3 are expected (\"%.3f\").");
    // The counterpart, with three decimals on both sides: the rule on decimals does not hold, and
    // a distance of 0.001, one unit in the last digit, is left to the rule on rounding.
    EXPECT_EQ(runner::judge({.out = "x= 2.000\n"}, exited("x= 2.001\n")).hint,
              "The number 2.001 at line 1 differs from 2.000 only in its last digits: a "
              "rounding difference. Compute in double, in the order of the formula, with the "
              "full value of any constant such as pi.");
}

}  // namespace
