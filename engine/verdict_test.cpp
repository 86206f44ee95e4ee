// judge(), its hints and the failure report, on hand-made results.
#include "verdict.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using runner::Case;
using runner::Entry;
using runner::Result;

Result exited(std::string out, int status = 0, std::string err = "",
              std::vector<Entry> files = {}) {
    Result r;
    r.out = std::move(out);
    r.err = std::move(err);
    r.status = status;
    r.files = std::move(files);
    return r;
}

TEST(Judge, AMatchingRunPassesWithoutAHint) {
    const Case c{.out = "a\n", .status = 1, .err = "e\n"};
    const runner::Verdict v = runner::judge(c, exited("a\n", 1, "e\n"));
    EXPECT_TRUE(v.passed);
    EXPECT_TRUE(v.differences.empty());
    EXPECT_EQ(v.hint, "");
}

TEST(Judge, NamesEveryDifferenceInOrderAndWhereStdoutFirstDiffers) {
    const Case c{
        .out = "one\ntwo\n",
        .status = 0,
        .after = std::vector<Entry>{runner::file("a.txt", "x"), runner::file("b.txt", "y")}};
    const runner::Verdict v =
        runner::judge(c, exited("one\ntwice\n", 1, "oops\n",
                                {runner::file("a.txt", "x"), runner::file("b.txt", "z")}));
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(v.differences,
              (std::vector<std::string>{"stdout", "exit status", "stderr", "file b.txt"}));
    EXPECT_EQ(v.firstDifference.offset, 6u);
    EXPECT_EQ(v.firstDifference.line, 2u);
    EXPECT_EQ(v.firstDifference.column, 3u);
}

TEST(Judge, ARunThatDidNotEndByItselfNeverPasses) {
    Result r = exited("", 0);
    r.timedOut = true;
    EXPECT_EQ(runner::judge({}, r).differences, std::vector<std::string>{"exit status"});
    r.timedOut = false;
    r.signal = SIGKILL;
    EXPECT_FALSE(runner::judge({}, r).passed);
    r.signal = 0;
    r.outputLimitHit = true;
    EXPECT_FALSE(runner::judge({}, r).passed);
}

TEST(Judge, TheRowsOwnHintReplacesTheGenericOne) {
    const Case c{.out = "x\n", .hint = "Print x."};
    EXPECT_EQ(runner::judge(c, exited("y\n")).hint, "Print x.");
}

// One fault per row; the hint must name its kind (checked by a phrase of it).
struct HintRow {
    std::string name;
    Case expected;
    Result actual;
    std::string phrase;
};
void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }

Result with(Result r, void (*change)(Result&)) {
    change(r);
    return r;
}

class Hint : public testing::TestWithParam<HintRow> {};
TEST_P(Hint, NamesTheKindOfMistake) {
    const HintRow& row = GetParam();
    const runner::Verdict v = runner::judge(row.expected, row.actual);
    EXPECT_FALSE(v.passed);
    EXPECT_NE(v.hint.find(row.phrase), std::string::npos) << "hint: " << v.hint;
}

const std::string twoNumbers = "Enter the product and sum of two numbers :";

INSTANTIATE_TEST_SUITE_P(
    Kinds, Hint,
    testing::Values(
        HintRow{"final_line_feed_missing",
                {.out = "a\nb\n"},
                exited("a\nb"),
                "The line feed (\\n) at the very end is missing."},
        HintRow{
            "final_line_feed_extra",
            {.out = "num1= 3.0"},
            exited("num1= 3.0\n"),
            "There is an extra line feed (\\n) at the end: the expected text ends without one."},
        HintRow{
            "two_final_line_feeds_extra", {.out = "a\n"}, exited("a\n\n\n"), "2 extra line feeds"},
        HintRow{"blank_missing_before_line_end",
                {.out = "Name: \nx\n"},
                exited("Name:\nx\n"),
                "A blank is missing before the end of line 1"},
        HintRow{"blank_extra_before_line_end",
                {.out = "a\nb\n"},
                exited("a\nb \n"),
                "There is an extra blank before the end of line 2"},
        HintRow{"blank_extra_at_the_end",
                {.out = "a\nb"},
                exited("a\nb "),
                "There is an extra blank before the end (shown as \\s)"},
        HintRow{"blank_missing_inside_a_line",
                {.out = "Sum: 5\n"},
                exited("Sum:5\n"),
                "A blank is missing at line 1, column 5."},
        HintRow{"carriage_returns", {.out = "a\nb\n"}, exited("a\r\nb\r\n"), "\\r\\n"},
        HintRow{"letter_case",
                {.out = "x\nAverage: 5\n"},
                exited("x\naverage: 5\n"),
                "Only upper and lower case differ, first at line 2, column 1"},
        HintRow{"other_decimals",
                {.out = twoNumbers + "num1= 3.000000, num2= 2.000000"},
                exited(twoNumbers + "num1= 3.00, num2= 2.00"),
                "The number 3.00 at line 1 has 2 decimals where 6 are expected (\"%.6f\")."},
        HintRow{"decimals_where_a_whole_number_is_expected",
                {.out = "Count: 3\n"},
                exited("Count: 3.000000\n"),
                "where a whole number (no decimals) is expected"},
        HintRow{"rounding_in_the_last_digits",
                {.out = "area= 28.274334\n"},
                exited("area= 28.274330\n"),
                "differs from 28.274334 only in its last digits"},
        HintRow{"a_constant_cut_short",
                {.out = "pi * r * r = 314.159265\n"},
                exited("pi * r * r = 314.000000\n"),
                "is close to 314.159265 but not equal"},
        HintRow{"other_value",
                {.out = "sum= 12\n"},
                exited("sum= 13\n"),
                "The number at line 1 is 13 where 12 is expected"},
        HintRow{"prompt_missing",
                {.out = twoNumbers + "num1= 3.000000, num2= 2.000000"},
                exited("num1= 3.000000, num2= 2.000000"),
                "The prompt \"Enter the product and sum of two numbers :\" is missing at line 1"},
        HintRow{"second_prompt_missing",
                {.out = "Enter a: Enter b: 7\n"},
                exited("Enter a: 7\n"),
                "The prompt \"Enter b:\\s\" is missing at line 1"},
        HintRow{"prompt_printed_twice",
                {.out = "Number: Error: input: x.\n", .status = 1},
                exited("Number: Number: Error: input: x.\n", 1),
                "The prompt \"Number:\\s\" is printed twice"},
        HintRow{"line_missing",
                {.out = "a\nb\nc\n"},
                exited("a\nc\n"),
                "The line \"b\\n\" is missing at line 2."},
        HintRow{"output_stops_early",
                {.out = "Total: 5\nAverage: 2\n"},
                exited("Total: 5\n"),
                "The output stops early, at line 2, column 1: the program ended (exit status 0)"},
        HintRow{"more_after_the_end",
                {.out = "Done.\n"},
                exited("Done.\nBye\n"),
                "There is more after the expected end: \"Bye\\n\"."},
        HintRow{"other_text",
                {.out = "Even sum: 6\n"},
                exited("Odd: 6\n"),
                "The text differs from line 1, column 1 on."},
        HintRow{"exit_status_255",
                {.out = "Error\n", .status = 255},
                exited("Error\n", 1),
                "main returns -1"},
        HintRow{"exit_status_1_not_0",
                {.out = "Error\n", .status = 1},
                exited("Error\n", 0),
                "The exit status should be 1, not 0"},
        HintRow{"exit_status_0",
                {.out = "x"},
                exited("x", 255),
                "(return 0 from main), not 255 (return -1)."},
        HintRow{"not_started",
                {.out = "x"},
                exited("", 127, "cannot execute\n"),
                "could not be started"},
        HintRow{"timed_out",
                {.out = "x"},
                with(exited("x", -1), [](Result& r) { r.timedOut = true; }),
                "waiting for input that this case does not give"},
        HintRow{"crashed",
                {.out = "x"},
                with(exited("", -1), [](Result& r) { r.signal = SIGSEGV; }),
                "The program crashed"},
        HintRow{"printed_forever",
                {.out = "x"},
                with(exited("xxxx", -1), [](Result& r) { r.outputLimitHit = true; }),
                "printed far more than expected"},
        HintRow{"sanitizer_report",
                {.out = "x"},
                exited("x", runner::sanitizerStatus, "==1==ERROR\n"),
                "The sanitizer found a fault"},
        HintRow{"stderr_instead_of_stdout",
                {.out = "Prompt: Error: input: x.\n", .status = 1},
                exited("Prompt: ", 1, "Error: input: x.\n"),
                "went to standard error (stderr), not standard output"},
        HintRow{"stdout_instead_of_stderr",
                {.status = 1, .err = "Error: output: cannot write.\n"},
                exited("Error: output: cannot write.\n", 1),
                "belongs on standard error (stderr)"},
        HintRow{"unexpected_stderr",
                {.out = "x"},
                exited("x", 0, "debug\n"),
                "printed to standard error, where nothing is expected"},
        HintRow{"file_not_created",
                {.after = std::vector<Entry>{runner::file("output.txt", "Word a\n")}},
                exited(""),
                "The program did not create output.txt."},
        HintRow{"file_not_emptied",
                {.files = {runner::file("output.txt", "old\n")},
                 .after = std::vector<Entry>{runner::file("output.txt", "new\n")}},
                exited("", 0, "", {runner::file("output.txt", "old\n")}),
                "still holds what it held before the run"},
        HintRow{"file_appended_to",
                {.files = {runner::file("output.txt", "old\n")},
                 .after = std::vector<Entry>{runner::file("output.txt", "new\n")}},
                exited("", 0, "", {runner::file("output.txt", "old\nnew\n")}),
                "not \"a\""},
        HintRow{"file_written_over",
                {.files = {runner::file("output.txt", "a much longer old text\n")},
                 .after = std::vector<Entry>{runner::file("output.txt", "new\n")}},
                exited("", 0, "", {runner::file("output.txt", "new\nch longer old text\n")}),
                "still ends with the rest of its old contents"},
        HintRow{"file_with_other_contents",
                {.after = std::vector<Entry>{runner::file("output.txt", "Word a\nx 1\n")}},
                exited("", 0, "", {runner::file("output.txt", "Word a\nx 1")}),
                "In output.txt: The line feed (\\n) at the very end is missing."},
        HintRow{"file_left_behind",
                {.after = std::vector<Entry>{}},
                exited("", 0, "", {runner::file("debug.log", "")}),
                "left debug.log behind"}),
    [](const testing::TestParamInfo<HintRow>& row) { return row.param.name; });

TEST(Hint, AnEndingThatExplainsTheRestIsTheOnlyHint) {
    EXPECT_EQ(runner::judge({.out = "x"}, exited("", 127, "cannot execute\n")).hint,
              "The program could not be started (exit status 127): stderr says why. In the "
              "checker's sandbox a program sees only the system's folders, itself and its "
              "interpreter: one installed under a home directory (pyenv's, conda's) needs "
              "--allow DIR.");
}

TEST(Hint, AStatusFaultBesideAnOutputFaultGetsAHintOfItsOwn) {
    const runner::Verdict v = runner::judge({.out = "Error.\n", .status = 1}, exited("Error.", 0));
    EXPECT_NE(v.hint.find("The line feed (\\n) at the very end is missing."), std::string::npos)
        << v.hint;
    EXPECT_NE(v.hint.find("The exit status should be 1, not 0"), std::string::npos) << v.hint;
}

TEST(Hint, FaultsOfFormAreNamedBesideTheMainOne) {
    const runner::Verdict v =
        runner::judge({.out = "a= 1.5\nb= 2.5\n"}, exited("a= 1.50 \r\nb= 2.50 \r\n\n"));
    EXPECT_EQ(
        v.hint,
        "The number 1.50 at line 1 has 2 decimals where 1 is expected (\"%.1f\").\n"
        "Your lines end with \\r\\n (a carriage return, then a line feed); here each line ends with \\n alone.\n"
        "There is an extra line feed (\\n) at the end.\n"
        "There is an extra blank before the end of line 1 (shown as \\s).");
}

TEST(DescribeFailure, ShowsTheInputBothOutputsTheDifferenceTheEndingsAndTheHint) {
    const Case c{.name = "decimals",
                 .input = "6 5\n",
                 .out = "num1= 3.000000\n",
                 .files = {runner::file("scores.txt", "70 80\n")}};
    const Result r = exited("num1= 3.00 \n", 1, "oops\n");
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r));
    for (const std::string part :
         {"differs in: stdout, exit status, stderr", "stdin:\n    6 5\\n\n",
          "file scores.txt before the run:\n    70 80\\n\n",
          "expected stdout:\n    num1= 3.000000\\n\n", "actual stdout:\n    num1= 3.00\\s\\n\n",
          "first difference: line 1, column 11\n",
          "    expected: num1= 3.000000\\n\n"
          "    actual:   num1= 3.00\\s\\n\n"
          "                        ^\n",
          "expected ending: exit status 0\n", "actual ending:   exit status 1\n",
          "expected stderr:\n    (nothing)\n", "actual stderr:\n    oops\\n\n", "hint: "}) {
        EXPECT_NE(report.find(part), std::string::npos) << "missing: " << part << "\nin:\n"
                                                        << report;
    }
    EXPECT_EQ(report.find('\x1b'), std::string::npos);
    EXPECT_NE(runner::describeFailure(c, r, runner::judge(c, r), true).find("\x1b[31m"),
              std::string::npos);
}

// A name the program chose is shown by the one escaper, as every other byte of its making.
TEST(DescribeFailure, NamesOfTheProgramsMakingAreEscapedAsTheOutputIs) {
    const Case c{.after = std::vector<Entry>{}};
    const Result r = exited("", 0, "", {runner::symlink("log\r ", "\x1b[2J ")});
    const runner::Verdict v = runner::judge(c, r);
    const std::string report = runner::describeFailure(c, r, v);
    for (const std::string part :
         {"differs in: file log\\r\\s\n", "unexpected file log\\r\\s after the run:\n",
          "    (a symbolic link to \\x1b[2J\\s)\n",
          "hint: The program left log\\r\\s behind, which is not expected.\n"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    }
}

TEST(DescribeFailure, ShowsALongInputByItsStartAndEnd) {
    const Case c{.input = std::string(1 << 20, '7') + " 5\n", .out = "Error.\n", .status = 1};
    const Result r = exited("Error!\n", 1);
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r));
    EXPECT_LT(report.size(), 10'000u);
    EXPECT_NE(report.find("bytes left out"), std::string::npos);
    EXPECT_NE(report.find("7 5\\n"), std::string::npos);
}

TEST(DescribeFailure, ShowsTheContextOfADifferenceDeepInALongLine) {
    const std::string head(100, 'a');
    const Case c{.out = head + "XYZ" + std::string(100, 'b')};
    const Result r = exited(head + "XQZ" + std::string(100, 'b'));
    const std::string report = runner::describeFailure(c, r, runner::judge(c, r));
    EXPECT_NE(report.find("    expected: ..." + std::string(29, 'a') + "XYZ"), std::string::npos)
        << report;
    EXPECT_NE(report.find("    actual:   ..." + std::string(29, 'a') + "XQZ"), std::string::npos)
        << report;
}

TEST(Check, RunsTheCommandWithTheRowsOwnSetUp) {
    Result r;
    const runner::Verdict v = runner::check({"/bin/sh", "-c", "printf a"}, {.out = "a\n"}, {}, &r);
    EXPECT_EQ(r.out, "a");
    EXPECT_EQ(v.hint, "The line feed (\\n) at the very end is missing.");

    runner::Options quick;
    quick.timeout = std::chrono::milliseconds(300);
    const runner::Verdict waits = runner::check({"/bin/cat"}, {.keepStdinOpen = true}, quick);
    EXPECT_EQ(waits.differences, std::vector<std::string>{"exit status"});
    EXPECT_NE(waits.hint.find("did not finish in time"), std::string::npos) << waits.hint;
}

TEST(FromReference, ExpectsWhatTheReferenceDid) {
    const runner::Input input{.stdinBytes = "6 5\n", .files = {runner::file("in.txt", "x")}};
    const Result reference =
        exited("out", 1, "err", {runner::file("in.txt", "x"), runner::file("o.txt", "y")});
    const Case c = runner::fromReference("random_1", input, reference);
    EXPECT_EQ(c.name, "random_1");
    EXPECT_EQ(c.input, "6 5\n");
    EXPECT_EQ(c.files, input.files);
    EXPECT_TRUE(runner::judge(c, reference).passed);
    EXPECT_FALSE(runner::judge(c, exited("out", 1, "err", {runner::file("in.txt", "x")})).passed);
}

}  // namespace
