// The hint rules, each reached by a row of its own, and the order in which they are read.
#include "judge/hints.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "judge/verdict.h"
#include "run/language.h"

#include "testing/made_results.h"

namespace {

using runner::Case;
using runner::Entry;
using runner::exited;
using runner::Result;

// Judges results made by hand against cases and compares the hint as a whole text, so a changed
// wording, language word or rule order shows up here. Tables of rows drive two parameterised
// fixtures: one takes a fault per row, grouped much as the rules are, and the other takes a
// language per row. The single tests after them cover what a row cannot show well: buffered
// output, words inside words, telling the language from a command, the order of the lines, and
// hints that keep the expected values back. The tests change no shared state, so they can run in
// any order.
Result with(Result r, void (*change)(Result&)) {
    // The result was passed by value, so the change touches this copy alone and can be wrapped
    // around exited(...) inside a row. It sets what exited's arguments in these rows do not, such
    // as timedOut or signal. The parameter is a plain function pointer, so the lambdas handed in
    // cannot capture anything.
    change(r);
    return r;
}

// One fault per row, and the whole hint that names it.
struct HintRow {
    // Becomes the last part of the test's name through the lambda at the end of each suite.
    // GoogleTest accepts letters, digits and underscores there and needs the names to be unique
    // within a suite, so a blank or a hyphen in a name stops the tests from being registered.
    std::string name;
    // Fields that a row leaves out keep their defaults: an expected exit status of 0 and nothing
    // expected on stderr. Leaving .after out is not the same as giving an empty list. The row
    // values_read_as_integers has .files but no .after, and its result lists no files, yet no line
    // about files is expected; file_left_behind gives an empty .after, and there a leftover file
    // is reported.
    Case expected;
    Result actual;
    // The complete text, with a line feed between the lines where more than one part differs. A
    // row whose run has a second fault by accident would fail on the extra line, so each row has
    // to match its case in all that it is not about.
    std::string hint;
};
// GoogleTest finds this by argument-dependent lookup, which is why it stands in the same namespace
// as HintRow. Without it, a failing row would be described by a dump of the object's bytes instead
// of its name.
void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }

// The fixture holds no state; the row comes from GetParam(). The suites below all feed this one
// fixture, so their first argument (Ending, Streams and so on) must differ from suite to suite. It
// leads the full test name, as in Ending/Hint.NamesTheMistake/timed_out, and a filter on it runs
// one group.
class Hint : public testing::TestWithParam<HintRow> {};
TEST_P(Hint, NamesTheMistake) {
    const HintRow& row = GetParam();
    // Called without a language and without showExpected, so the hints of these rows come in C's
    // words and with the expected values in them. The other languages and the hidden values have
    // tests of their own further down.
    const runner::Verdict v = runner::judge(row.expected, row.actual);
    // Every row must be a failing run, since a hint explains a difference. The check does not stop
    // the test, so the hint is still compared and printed when the verdict is wrong.
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(v.hint, row.hint);
}

const std::string twoNumbers = "Enter the product and sum of two numbers :";
// The same file name with two contents, so that rows can combine them freely as the state before
// the run (.files), the state wanted after it (.after) and the state found. With oldOutput both
// before and found, the file was not touched; with newOutput wanted and nothing found, it was
// removed.
const std::vector<Entry> oldOutput = {runner::file("output.txt", "old\n")};
const std::vector<Entry> newOutput = {runner::file("output.txt", "new\n")};

// An ending rule that holds is the whole hint: computedHint returns at once and asks no rule about
// stdout or the status. So the status of -1 in these rows, which differs from the expected 0, adds
// no line, and neither does the empty stdout of the crashed ones. The number 86 in the first text
// must agree with runner::sanitizerStatus. The crash texts carry the signal's number and system
// name, 11 and "Segmentation fault" for SIGSEGV, as Linux gives them. SIGKILL shows the crash hint
// with no advice added.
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

// In the first two rows both stdout and stderr differ, yet one line is expected: a stream rule
// that holds also explains stderr, and computedHint then skips the errors group. In the first,
// "Prompt: " on stdout and the rest on stderr together make up the expected stdout. In the last
// three stdout is right, so the errors group speaks. It can compare the texts as it would stdout:
// "ab" fills columns 1 and 2 of "abc", so the text stops at column 3, under the heading "On
// standard error".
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

// Each row has one fault of form, and with that fault evened out the two texts are equal, so no
// cause is looked for. Line feeds at the end are counted as a difference: three expected and one
// printed gives 2 missing. The advice about puts is added where the expected text ends without a
// line feed ("a" against "a\n\n"), and not where it has one already ("a\n" against "a\n\n\n"),
// though both rows count 2 extra. Lines count from 1, and a blank is written as \s so that it can
// be seen.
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

// Several rows fix the border between two causes. 28.274330 for 28.274334 is rounding; 28.260000,
// which is 3.14 * 9, is a constant cut short. 102 for 101 is just as near in proportion, but whole
// numbers get the plain "is 102 where 101 is expected", and so does 0.000000 for 0.000001. A wrong
// number of decimals is named even where the value differs too, as 2 for 1.5. Columns count from
// 1: in "Sum:  5" the colon is column 4 and the blank expected is column 5, so the extra one is at
// 6.
INSTANTIATE_TEST_SUITE_P(
    Cause, Hint,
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
                exited("a= 2\n"),
                "The number 2 at line 1 has 0 decimals where 1 is expected (\"%.1f\")."},
        HintRow{"other_decimals",
                {.out = twoNumbers + "num1= 3.000000, num2= 2.000000"},
                exited(twoNumbers + "num1= 3.00, num2= 2.00"),
                "The number 3.00 at line 1 has 2 decimals where 6 are expected (\"%.6f\")."},
        HintRow{"rounding_in_the_last_digits",
                {.out = "area= 28.274334\n"},
                exited("area= 28.274330\n"),
                "The number 28.274330 at line 1 differs from 28.274334 only in its last digits: "
                "a rounding difference. Compute in double, in the order of the formula."},
        HintRow{"a_constant_cut_short",
                {.out = "pi * r * r = 28.274334\n"},
                exited("pi * r * r = 28.260000\n"),
                "The number 28.260000 at line 1 is close to 28.274334 but not equal: is a "
                "constant given with too few digits (pi as 3.14?), or a value rounded or cut on "
                "the way?"},
        HintRow{"other_value",
                {.out = "sum= 12\n"},
                exited("sum= 13\n"),
                "The number at line 1 is 13 where 12 is expected."},
        // Whole numbers (an ID, a count) are never said to be a constant cut short or rounded.
        HintRow{"whole_numbers_are_not_rounded",
                {.out = "  ID\t    Quiz Average\n101\t\t80.0\n"},
                exited("  ID\t    Quiz Average\n102\t\t80.0\n"),
                "The number at line 2 is 102 where 101 is expected."},
        HintRow{"clamped_to_the_integer_range",
                {.out = "sum = 3000000000\n"},
                exited("sum = 2147483647\n"),
                "The number at line 1 is 2147483647 where 3000000000 is expected."},
        // A fraction cut to a whole number is not a rounding difference, however small.
        HintRow{"fraction_cut_to_zero",
                {.out = "Area = 0.000001\n"},
                exited("Area = 0.000000\n"),
                "The number at line 1 is 0.000000 where 0.000001 is expected."},
        HintRow{"negative_zero_without_its_sign",
                {.out = "num1= 0.000000, num2= -0.000000"},
                exited("num1= 0.000000, num2= 0.000000"),
                "The number 0.000000 at line 1 is a negative zero printed without its sign: print "
                "a zero that is -0.0 with its minus sign, as C's printf does."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// These rules speak when the texts still differ after the faults of form and no cause was found. A
// run whose text is a beginning of the expected one stops early; if the expected text is a
// beginning of the run's, there is more after the end; otherwise the first place that differs is
// given. Surplus text is quoted up to 40 characters: of 50 x's, 40 are shown, then three dots and
// the sentence's own full stop, hence the four dots. The exit status in the first hint comes from
// the ending passed to textHint.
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

// Stdout matches in these rows, so the status line stands alone. A status is one byte, so -1
// returned from main arrives as 255, and both directions say so: 255 expected gives the advice to
// return -1, and 255 found adds "(return -1)", which a found 3 does not get. When 1 is expected
// and 0 found, {want} in the language's own words becomes 1. When 2 is found, the numbers are
// given without advice.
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

// The hint depends on three states of a file: before the run, wanted and found. Found equal to
// before means it was never rewritten; old text ahead of the new means it was appended to; new
// text followed by the tail of the old means it was not emptied. In file_written_over the four
// bytes of "new\n" cover "a mu", which leaves "ch longer old text\n". When none of these fits, the
// contents are compared as stdout is, after "In output.txt:". A file found but not wanted is
// reported by the group for files left behind.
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

// The mistakes that beginners make most in programs like these, each named by what the output
// shows of it.
const std::string search = "Enter the grid:\nEnter the value:\n";
const std::string grid = "1 2 5\n3 4 6\n7 8 9\n5 0 0\n5\n";

// The numbers are chosen so that one mistake yields them. (90 + 85.5 + 60) / 3 is 78.5, and with
// 85 it is 78.3. 25769803752 is 6 * 2^32 - 24, so 32 bits leave -24. Nine blanks and a two-byte
// letter make 10 characters but 11 bytes, where 10 bytes are wanted. Four letters of which one
// takes two bytes count 4 or 5. A case marked .boundary gets the boundary hint when its text
// differs midway, but the ordinary "stops early" when nothing was printed.
INSTANTIATE_TEST_SUITE_P(
    Mistake, Hint,
    testing::Values(
        HintRow{"waits_for_more_input",
                {.out = "x"},
                with(exited("x", -1), [](Result& r) { r.waitingForInput = true; }),
                "The program waits for more input than this case gives: it has read all there "
                "is and is still reading. Does it read past the last value it needs (to the end "
                "of the input), or ask for one value too many?"},
        HintRow{"integer_division",
                {.out = "Average = 78.5 \n"},
                exited("Average = 78.0 \n"),
                "The number 78.0 at line 1 is 78.5 with its fraction cut off, as a division of "
                "two integers leaves it: divide as reals: make one of the two a double, as in "
                "(double) sum / count."},
        HintRow{"integer_division_printed_whole",
                {.out = "Average = -2.5\n"},
                exited("Average = -2\n"),
                "The number -2 at line 1 is -2.5 with its fraction cut off, as a division of two "
                "integers leaves it: divide as reals: make one of the two a double, as in "
                "(double) sum / count."},
        HintRow{"values_read_as_integers",
                {.out = "Average = 78.5 \n", .files = {runner::file("scores.txt", "90 85.5 60")}},
                exited("Average = 78.3 \n"),
                "The number 78.3 at line 1 is what the input's values give with their fractions "
                "cut off (78.5 with them): read each value as a double (\"%lf\"), not as an int "
                "(\"%d\")."},
        // The values are printed whole, 85.5 among them: they were read right, and the cut is
        // in the sum.
        HintRow{
            "sum_kept_as_an_integer",
            {.out = "Average = 78.5 \n90.0 85.5 60.0 \n",
             .files = {runner::file("scores.txt", "90 85.5 60")}},
            exited("Average = 78.3 \n90.0 85.5 60.0 \n"),
            "The number 78.3 at line 1 is what the input's values give when each is added "
            "with its fraction cut off (78.5 with them), though the values themselves are "
            "printed with their fractions: is the sum kept in an integer? Keep it in a double."},
        HintRow{"loop_stops_one_early",
                {.out = "Sums: 3  2  6  16  \n"},
                exited("Sums: 3  2  6  \n"),
                "The list at line 1 misses its last item, 16: does a loop stop one step early "
                "(< n - 1 where < n is meant)?"},
        HintRow{"loop_starts_one_late",
                {.out = "Sums: 3  2  6  16  \n"},
                exited("Sums: 2  6  16  \n"),
                "The list at line 1 misses its first item, 3: does a loop start at 1 where it "
                "should start at 0?"},
        HintRow{"loop_goes_one_too_far",
                {.out = "The grades are: 90.0 85.5 \n"},
                exited("The grades are: 90.0 85.5 0.0 \n"),
                "The list at line 1 has an extra item at its end, 0.0: does a loop go one step "
                "too far (<= n where < n is meant)?"},
        HintRow{"values_swapped",
                {.out = "num1= 3.000000, num2= 2.000000"},
                exited("num1= 2.000000, num2= 3.000000"),
                "The numbers at line 1 are the expected ones in another order (2.000000 where "
                "3.000000 is expected): are two values swapped, or a list printed backwards?"},
        HintRow{"searched_row_by_row",
                {.input = grid, .out = search + "The value 5 is at (row 3, column 0)"},
                exited(search + "The value 5 is at (row 0, column 2)"),
                "The position (0, 2) at line 3 is where the value first stands row by row; (3, "
                "0) is where it first stands column by column: search each column from top to "
                "bottom, the columns from left to right."},
        HintRow{"row_and_column_swapped",
                {.input = grid, .out = search + "The value 5 is at (row 3, column 0)"},
                exited(search + "The value 5 is at (row 0, column 3)"),
                "The position (0, 3) at line 3 has its row and column swapped: (3, 0) is "
                "expected."},
        HintRow{"uninitialised_sum",
                {.out = "The sum of even elements = 24"},
                exited("The sum of even elements = 1348206744"),
                "The number 1348206744 at line 1 is far from 24: is a variable used before it is "
                "given a value (a sum that does not start at 0)?"},
        HintRow{"sum_never_given_a_value",
                {.out = "Sums: 3  2  "},
                exited("Sums: NaN  NaN  "),
                "The value at line 1 is NaN where 3 is expected: is a variable used before it is "
                "given a value (a sum that does not start at 0)?"},
        HintRow{"sum_wrapped_at_32_bits",
                {.out = "Sum = 25769803752\n"},
                exited("Sum = -24\n"),
                "The number -24 at line 1 is 25769803752 wrapped around at 32 bits: compute the "
                "sum in 64 bits (long long)."},
        HintRow{"comparison_at_a_boundary",
                {.out = "Number of grades above the average = 1", .boundary = true},
                exited("Number of grades above the average = 2"),
                "This case is a boundary: a value lies exactly on a limit, and the output "
                "differs from line 1, column 38 on. Check the comparison there: < where <= is "
                "meant, or > for >=?"},
        // 10 refused on the limit: the run takes the refusal's path and ends otherwise.
        HintRow{"comparison_at_a_boundary_that_ends_otherwise",
                {.input = "10\n", .out = "Enter:The sum is 1", .boundary = true},
                exited("Enter:Error : number<10\nEnter:\nNo more input.", 1),
                "This case is a boundary: a value lies exactly on a limit, and the output "
                "differs from line 1, column 7 on. Check the comparison there: < where <= is "
                "meant, or > for >=?\n"
                "The program should end with exit status 0 (return 0 from main), not 1."},
        HintRow{"boundary_case_that_crashed_is_a_crash",
                {.out = "Number of grades above the average = 1", .boundary = true},
                exited("", 1),
                "The output stops early, at line 1, column 1: the program ended (exit status 1) "
                "before it printed the rest.\n"
                "The program should end with exit status 0 (return 0 from main), not 1."},
        HintRow{"decimal_rounded_half_up",
                {.input = "0.25\n", .out = "x= 0.2\n"},
                exited("x= 0.3\n"),
                "The number 0.3 at line 1 is 0.25 rounded half up, where 0.2 is expected: 0.25 "
                "has no exact double, and C rounds the double's own value, which lies a little "
                "above or below the half (exactly on it, to the even digit). "
                "printf(\"%.1f\") does so."},
        HintRow{"padded_on_the_wrong_side",
                {.out = "   word\n  Aardvark\t\t2\n"},
                exited("   word\nAardvark  \t\t2\n"),
                "\"Aardvark\" at line 2 is padded on the wrong side: the field of 10 aligns it "
                "the other way (\"%10s\")."},
        HintRow{"padded_by_characters",
                {.out = "        \xc3\xa0\t\t0\n"},
                exited("         \xc3\xa0\t\t0\n"),
                "\"\\xc3\\xa0\" at line 1 is padded to 10 characters where 10 bytes are "
                "expected: it holds letters of more than one byte (UTF-8), and the field counts "
                "bytes (strlen counts bytes)."},
        HintRow{"wrong_field_width",
                {.out = "  Aardvark\t\t2\n"},
                exited("    Aardvark\t\t2\n"),
                "\"Aardvark\" at line 1 fills a field of 12 where the field is 10 wide "
                "(\"%10s\")."},
        HintRow{"characters_counted",
                {.input = "caf\xc3\xa9\n", .out = "Length: 5\n"},
                exited("Length: 4\n"),
                "The number 4 at line 1 counts characters where 5 counts bytes: the text holds "
                "letters of more than one byte (UTF-8), and each byte counts (strlen counts "
                "bytes)."},
        HintRow{"carriage_return_kept",
                {.input = "a b\r\n", .out = "a\nb\n"},
                exited("a\nb\r\n"),
                "The input's lines end with \\r\\n, and a \\r was kept as part of a value or a "
                "word: treat \\r as white space, as \"%d\" and \"%s\" skip it."},
        HintRow{"carriage_return_refused",
                {.input = "1\r\n2\r\n", .out = "Sum = 3\n", .status = 0},
                exited("Error: input: element 1 is not an integer.\n", 1),
                "The input's lines end with \\r\\n here, and the program refused a value with "
                "the \\r in it: treat \\r as white space, as \"%d\" and \"%s\" skip it.\n"
                "The program should end with exit status 0 (return 0 from main), not 1."},
        HintRow{"output_file_opened_after_the_test",
                {.out = "Error.",
                 .status = 255,
                 .files = oldOutput,
                 .after = std::vector<Entry>{runner::file("output.txt", "")}},
                exited("Error.", 255, "", oldOutput),
                "output.txt should be opened for writing, and so created or emptied, even in "
                "this case: the program stopped before it opened it. Do the steps in the order "
                "the description gives."}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

// The words that name a way to print or to end, in the candidate's language.
struct SpokenRow {
    runner::Language language;
    // The part of the hint that depends on the language: the end of the line about the line feed,
    // then the whole line about the status. The start, which is the same for all of them, is in
    // the test.
    std::string hint;
};
// This suite gives no name generator, so GoogleTest numbers its tests 0, 1, 2 and so on in the
// order of the rows. The printed enum value is what ties a failing number to its language.
void PrintTo(const SpokenRow& row, std::ostream* os) { *os << static_cast<int>(row.language); }

class Spoken : public testing::TestWithParam<SpokenRow> {};
TEST_P(Spoken, TheHintNamesTheLanguagesOwnWays) {
    // Two small faults in one run bring in two of the language's words: an extra line feed where
    // the expected text ends without one uses lineFeedAdded, and a status of 0 where 1 is expected
    // uses exitWant.
    const Case c{.out = "x", .status = 1};
    // exitWant holds a word of its own, so this also checks that worded() works through a
    // language's text in turn. For Python, {exitWant} becomes "call sys.exit({want})." and then
    // "call sys.exit(1).".
    EXPECT_EQ(runner::judge(c, exited("x\n"), GetParam().language).hint,
              "There is an extra line feed (\\n) at the end: the expected text ends without one. " +
                  GetParam().hint);
}
// The rows for unknown and cpp expect the same text, because neither has a row in the table of
// languages and both fall back to C's words. The other six have their own. A language added to
// that table needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Hint, Spoken,
    testing::Values(
        SpokenRow{runner::Language::unknown,
                  "(puts adds a line feed; printf adds only what you write.)\nThe exit status "
                  "should be 1, not 0: here main must return 1 (or call exit(1))."},
        SpokenRow{runner::Language::cpp,
                  "(puts adds a line feed; printf adds only what you write.)\nThe exit status "
                  "should be 1, not 0: here main must return 1 (or call exit(1))."},
        SpokenRow{runner::Language::python,
                  "(print adds a line feed; print(..., end=\"\") adds only what you write.)\nThe "
                  "exit status should be 1, not 0: here call sys.exit(1)."},
        SpokenRow{runner::Language::java,
                  "(System.out.println adds a line feed; System.out.print and printf add only "
                  "what you write.)\nThe exit status should be 1, not 0: here call "
                  "System.exit(1)."},
        SpokenRow{runner::Language::javascript,
                  "(console.log adds a line feed; process.stdout.write adds only what you "
                  "write.)\nThe exit status should be 1, not 0: here set process.exitCode = 1."},
        SpokenRow{runner::Language::rust,
                  "(println! adds a line feed; print! adds only what you write.)\nThe exit status "
                  "should be 1, not 0: here call std::process::exit(1)."},
        SpokenRow{runner::Language::shell,
                  "(echo adds a line feed; printf and echo -n add only what you write.)\nThe exit "
                  "status should be 1, not 0: here end with exit 1."},
        SpokenRow{runner::Language::awk,
                  "(print adds a line feed; printf adds only what you write.)\nThe exit status "
                  "should be 1, not 0: here end with exit 1."}));

// Output that stops early where the program ended normally: in a language whose usual writers
// buffer, the hint names the buffer too; C's exit flushes stdout, so its hint does not.
TEST(Language, OutputThatStopsEarlyNamesTheWriterThatWasNotFlushed) {
    const Case c{.out = "Area: 3\nErorr: Invalid "};
    // Left without its full stop on purpose: the word {unflushed} is put in just before it. Where
    // that word is empty the stop follows at once, and otherwise the advice about the buffer comes
    // in between, starting with its own comma.
    const std::string stops =
        "The output stops early, at line 2, column 1: the program ended (exit status 0) before "
        "it printed the rest";
    // C's entry for unflushed exists but is empty, which is what lets this hint be made: a word
    // with no entry at all would make worded() throw.
    EXPECT_EQ(runner::judge(c, exited("Area: 3\n"), runner::Language::c).hint, stops + ".");
    EXPECT_EQ(runner::judge(c, exited("Area: 3\n"), runner::Language::java).hint,
              stops +
                  ", or printed it into a PrintWriter or BufferedWriter that was never flushed: "
                  "flush() or close() it before the program ends.");
    // The advice differs from Java's because the cause does: here it is process.exit() that can
    // cut the output off, so the hint proposes setting process.exitCode rather than flushing a
    // writer.
    EXPECT_EQ(runner::judge(c, exited("Area: 3\n"), runner::Language::javascript).hint,
              stops +
                  ", or wrote it with process.stdout.write just before process.exit(), which can "
                  "end the program before the text is out: set process.exitCode and return "
                  "instead.");
}

// Words with words of their own: a field's width, braces written as in Rust. And a value one
// unit off is rounded half up only where the half is in the input.
TEST(Language, WordsHoldTheValuesFound) {
    // Two blanks and the eight letters of Aardvark make a field of 10, aligned right. The run
    // below puts the same two blanks after the word, so the width is right and the side is wrong.
    const Case c{.out = "  Aardvark\t\t2\n"};
    // Rust's padLeft has doubled braces around {width}. worded() turns each doubled brace into one
    // and fills the width between them, so {{:>{width}}} comes out as {:>10}. If the doubling were
    // lost in the table, the text after the brace would be taken for a word's name and the hint
    // would throw.
    EXPECT_EQ(runner::judge(c, exited("Aardvark  \t\t2\n"), runner::Language::rust).hint,
              "\"Aardvark\" at line 1 is padded on the wrong side: the field of 10 aligns it the "
              "other way (format!'s {:>10} or {:<10}, counted in bytes).");
    // The counterpart of decimal_rounded_half_up in the Mistake suite. There the input holds 0.25,
    // which lies halfway between 0.2 and 0.3. From 0.24 no way of rounding to one decimal gives
    // 0.3, so half up is not blamed and the general rounding hint is expected for the same two
    // outputs.
    EXPECT_EQ(runner::judge({.input = "0.24\n", .out = "x= 0.2\n"}, exited("x= 0.3\n")).hint,
              "The number 0.3 at line 1 differs from 0.2 only in its last digits: a rounding "
              "difference. Compute in double, in the order of the formula.");
}

TEST(Language, IsToldByTheInterpreterOrTheExtension) {
    using runner::Language;
    // The program's name decides first, without its folder or version: /usr/bin/python3.11 is
    // Python though its script has no extension. env is looked through, along with its option -S
    // and a setting such as LC_ALL=C, to the program it starts. Without a known interpreter the
    // extension of the file run decides, so ./t.mjs is JavaScript and ./app.jar is Java. An
    // extension that is not known, a bare program name, env alone and an empty command all give
    // unknown, which the hints then word as C.
    const std::vector<std::pair<std::vector<std::string>, Language>> commands = {
        {{"python3", "a.py"}, Language::python},
        {{"/usr/bin/python3.11", "twoNumbers"}, Language::python},
        {{"/usr/bin/node", "t.js"}, Language::javascript},
        {{"env", "python3", "t"}, Language::python},
        {{"/usr/bin/env", "-S", "LC_ALL=C", "node", "t"}, Language::javascript},
        {{"java", "-cp", ".", "TwoNumbers"}, Language::java},
        {{"sh", "twoNumbers.sh", "fault"}, Language::shell},
        {{"bash", "x"}, Language::shell},
        {{"awk", "-f", "x.awk"}, Language::awk},
        {{"./twoNumbers.py"}, Language::python},
        {{"./t.mjs"}, Language::javascript},
        {{"/tmp/t.bash"}, Language::shell},
        {{"./prog.awk"}, Language::awk},
        {{"./app.jar"}, Language::java},
        {{"TwoNumbers.class"}, Language::java},
        {{"./run.rb"}, Language::unknown},
        {{"./twoNumbers"}, Language::unknown},
        {{"env"}, Language::unknown},
        {{}, Language::unknown},
    };
    for (const auto& [command, language] : commands) {
        // The last word of the command is printed to tell which entry failed. The test for an
        // empty command is needed because the table contains one, and back() on an empty vector is
        // undefined. A failure does not end the loop, so all entries are checked in one run.
        EXPECT_EQ(runner::languageOf(command), language) << (command.empty() ? "" : command.back());
    }
}

// An ending that explains the rest stands alone, though stdout and the status differ too.
TEST(HintOrder, AnEndingThatExplainsTheRestIsTheOnlyHint) {
    // Stdout is empty where "x" is expected, and the status is -1 where 1 is. Judged by themselves
    // these would give a line each, but they follow from the run having been stopped, and
    // computedHint returns the ending's hint before it looks at them.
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
    // Built so that each part has one fault when set against the result below: no final line feed
    // on stdout, status 0 for 1, text on stderr, output.txt absent and debug.log present. Giving
    // .after is what makes the files count.
    const Case c{.out = "Error.\n",
                 .status = 1,
                 .after = std::vector<Entry>{runner::file("output.txt", "x\n")}};
    // The order of the lines is the order in which computedHint appends them, joined by single
    // line feeds. "oops\n" has nothing to do with the missing line feed, so no stream rule claims
    // it and stderr keeps its own line. Were a stream rule to hold, it would replace both the
    // first line and the third.
    EXPECT_EQ(runner::judge(c, exited("Error.", 0, "oops\n", {runner::file("debug.log", "")})).hint,
              "The line feed (\\n) at the very end is missing.\n"
              "The exit status should be 1, not 0: here main must return 1 (or call exit(1)).\n"
              "The program printed to standard error, where nothing is expected here.\n"
              "The program did not create output.txt.\n"
              "The program left debug.log behind, which is not expected.");
}

// The cause of the difference comes first, then each fault of form in the order of the rules;
// where no cause is found, where the texts part is the whole hint for the text.
TEST(HintOrder, TheCauseLeadsTheFaultsOfForm) {
    // Each form rule works on texts already evened by the ones before it: the carriage returns go
    // first, then the extra line feed at the end, then the blanks before the line ends. What is
    // left differs in 1.50 against 1.5, so a cause is looked for, and textHint puts it in front of
    // the three lines already collected. Faults that occur on both lines are reported once, at the
    // first.
    EXPECT_EQ(runner::judge({.out = "a= 1.5\nb= 2.5\n"}, exited("a= 1.50 \r\nb= 2.50 \r\n\n")).hint,
              "The number 1.50 at line 1 has 2 decimals where 1 is expected (\"%.1f\").\n"
              "Your lines end with \\r\\n (a carriage return, then a line feed); here each line "
              "ends with \\n alone.\n"
              "There is an extra line feed (\\n) at the end.\n"
              "There is an extra blank before the end of line 1 (shown as \\s).");
    // The run also has an extra blank and an extra line feed, and both are found. But Even and Odd
    // still differ once these are evened out and no cause fits, so textHint returns the place
    // alone and drops the lines it had collected.
    EXPECT_EQ(runner::judge({.out = "Even: 6\n"}, exited("Odd: 6 \n\n")).hint,
              "The text differs from line 1, column 1 on.");
}

// Of the causes, the first rule that holds names the difference: 2.0001 has other decimals and
// differs by rounding too, and the decimals are named.
TEST(HintOrder, TheFirstCauseThatHoldsNamesTheDifference) {
    // firstHint stops at the first rule of the group that holds, so moving the rule for decimals
    // below the one for rounding in the list would change this hint and fail the test.
    EXPECT_EQ(runner::judge({.out = "x= 2.000\n"}, exited("x= 2.0001\n")).hint,
              "The number 2.0001 at line 1 has 4 decimals where 3 are expected (\"%.3f\").");
    // Three decimals on both sides take the rule for decimals out of play. The values are one unit
    // apart in the last place, and that is named as rounding.
    EXPECT_EQ(runner::judge({.out = "x= 2.000\n"}, exited("x= 2.001\n")).hint,
              "The number 2.001 at line 1 differs from 2.000 only in its last digits: a "
              "rounding difference. Compute in double, in the order of the formula.");
}

// A learner who may see only the kind of mistake (--reveal kind) is told no expected value.
TEST(HintWithoutExpected, NamesNoExpectedValue) {
    const runner::Case c{.name = "fractional_grade", .out = "Average = 78.5 \n"};
    const runner::Result r = exited("Average = 78.0 \n");
    const std::string shown = runner::judge(c, r, runner::Language::python).hint;
    // Checked first with the values shown, so that the comparison below means something: it proves
    // that this case's hint does contain the expected 78.5 when nothing holds it back.
    EXPECT_NE(shown.find("78.5"), std::string::npos) << shown;
    const std::string hidden = runner::judge(c, r, runner::Language::python, false).hint;
    // worded() puts "the expected value" where 78.5 would stand. The 78.0 stays, since it is the
    // learner's own output and gives nothing away. The advice on division comes from Python's
    // words and is the same with or without the values.
    EXPECT_EQ(hidden,
              "The number 78.0 at line 1 is the expected value with its fraction cut off, as a "
              "division of two integers leaves it: divide with /, not //, and do not cut the "
              "result with int().");
    const runner::Case count{.out = "count = 12\n"};
    EXPECT_EQ(runner::judge(count, exited("count = 13\n"), runner::Language::c, false).hint,
              "The number at line 1 is 13 where another value is expected.");
}

}  // namespace
