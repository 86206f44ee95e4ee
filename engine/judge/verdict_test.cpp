// judge(): in what a run differs and where, on hand-made results; check() and fromReference().
#include "judge/verdict.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "judge/text_report.h"
#include "testing/made_results.h"

namespace {

using runner::Case;
using runner::Entry;
using runner::exited;
using runner::Result;

// Passing means matching the case, not succeeding: status 1 and text on stderr are fine here
// because the case expects both. judge() returns before it builds a hint when nothing differs, so
// the hint stays empty.
TEST(Judge, AMatchingRunPassesWithoutAHint) {
    const Case c{.out = "a\n", .status = 1, .err = "e\n"};
    const runner::Verdict v = runner::judge(c, exited("a\n", 1, "e\n"));
    EXPECT_TRUE(v.passed);
    EXPECT_TRUE(v.differences.empty());
    EXPECT_EQ(v.hint, "");
}

TEST(Judge, NamesEveryDifferenceInOrderAndWhereStdoutFirstDiffers) {
    // The run differs from this case in every part at once. a.txt is the same on both sides, so it
    // must not turn up among the differences, while b.txt holds z instead of y.
    const Case c{
        .out = "one\ntwo\n",
        .status = 0,
        .after = std::vector<Entry>{runner::file("a.txt", "x"), runner::file("b.txt", "y")}};
    const runner::Verdict v =
        runner::judge(c, exited("one\ntwice\n", 1, "oops\n",
                                {runner::file("a.txt", "x"), runner::file("b.txt", "z")}));
    EXPECT_FALSE(v.passed);
    using Of = runner::Difference::Of;
    // The order is part of the contract: judge() looks only at the front entry to decide whether
    // stdout differs, so a stdout difference listed later would leave firstDifference unset.
    EXPECT_EQ(v.differences, (std::vector<runner::Difference>{{.of = Of::standardOutput},
                                                              {.of = Of::ending},
                                                              {.of = Of::standardError},
                                                              {.of = Of::file, .file = "b.txt"}}));
    std::vector<std::string> names;
    for (const runner::Difference& d : v.differences) names.push_back(d.name());
    EXPECT_EQ(names, (std::vector<std::string>{"stdout", "exit status", "stderr", "file b.txt"}));
    EXPECT_EQ(v.firstDifference.offset, 6u);
    EXPECT_EQ(v.firstDifference.line, 2u);
    EXPECT_EQ(v.firstDifference.column, 3u);
}

// Where a non-finite number's spelling is free, a "NaN" for a "nan" is no difference: the
// first one is where the texts differ in something else, in the verdict, the hint and the
// report alike.
TEST(Judge, AFreeSpellingOfANonFiniteNumberIsNoDifference) {
    const Case c{.out = "nan\n1\n", .status = 0, .anyNonFiniteSpelling = true};
    const Result r = exited("NaN\n2\n", 0);
    const runner::Verdict v = runner::judge(c, r);
    EXPECT_FALSE(v.passed);
    EXPECT_EQ(v.firstDifference.line, 2u);
    EXPECT_EQ(v.firstDifference.column, 1u);
    EXPECT_EQ(v.hint.find("line 1"), std::string::npos) << v.hint;
    EXPECT_EQ(runner::whereItDiffers(c, r, v), "stdout, line 2, column 1");
    const std::string report = runner::describeFailure(c, r, v);
    EXPECT_NE(report.find("first difference: line 2, column 1"), std::string::npos) << report;
}

TEST(Judge, ARunThatDidNotEndByItselfNeverPasses) {
    // An empty case expects no output and status 0, which this result fulfils, so each flag set
    // below is the only thing that can make the run fail.
    Result r = exited("", 0);
    r.timedOut = true;
    EXPECT_EQ(runner::judge({}, r).differences,
              std::vector<runner::Difference>{{.of = runner::Difference::Of::ending}});
    // Each cause is cleared before the next is set; otherwise a later check could pass on account
    // of an earlier flag.
    r.timedOut = false;
    r.signal = SIGKILL;
    EXPECT_FALSE(runner::judge({}, r).passed);
    r.signal = 0;
    r.outputLimitHit = true;
    EXPECT_FALSE(runner::judge({}, r).passed);
}

// A row's own hint stands where its difference is the one that happened, and follows the hint
// named from the difference otherwise.
struct OwnHintRow {
    const char* name;
    Result actual;
    std::string hint;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OwnHintRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const OwnHintRow& row, std::ostream* os) { *os << row.name; }

// Works on its own copy and returns it, so a row can set fields in a single expression. The
// parameter is a plain function pointer, so only lambdas without captures fit.
Result with(Result r, void (*change)(Result&)) {
    change(r);
    return r;
}

class OwnHint : public testing::TestWithParam<OwnHintRow> {};
TEST_P(OwnHint, StandsOnlyWhereItsDifferenceHappened) {
    // The piece "Count: 2" covers offsets 7 to 14 of the expected output. The rows differ at
    // offset 14 (its last byte), 7 (its first), 6 (just before) and 15 (just after). The crash row
    // stops at offset 9, inside the piece, but there the crash is named first and the row's own
    // hint only follows.
    const Case c{.out = "Sum: 5\nCount: 2\n",
                 .hint = "Count only the values above 4.",
                 .hintAbout = "Count: 2"};
    EXPECT_EQ(runner::judge(c, GetParam().actual).hint, GetParam().hint);
}
// GoogleTest takes only letters, digits and underscores in these names, and they must be unique,
// so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Judge, OwnHint,
    testing::Values(
        OwnHintRow{"inside_its_piece", exited("Sum: 5\nCount: 3\n"),
                   "Count only the values above 4."},
        OwnHintRow{"at_the_start_of_its_piece", exited("Sum: 5\ncount: 2\n"),
                   "Count only the values above 4."},
        OwnHintRow{"before_its_piece", exited("Sum: 5 \nCount: 2\n"),
                   "There is an extra blank before the end of line 1 (shown as \\s).\n"
                   "This case is about: Count only the values above 4."},
        OwnHintRow{"after_its_piece", exited("Sum: 5\nCount: 2"),
                   "The line feed (\\n) at the very end is missing.\n"
                   "This case is about: Count only the values above 4."},
        OwnHintRow{"a_crash_inside_its_piece",
                   with(exited("Sum: 5\nCo", -1), [](Result& r) { r.signal = SIGSEGV; }),
                   "The program crashed (killed by signal 11 (Segmentation fault)). Look for an "
                   "index past the end of an array, a text longer than its buffer, or a pointer "
                   "that points nowhere.\nThis case is about: Count only the values above 4."}),
    [](const testing::TestParamInfo<OwnHintRow>& row) { return std::string(row.param.name); });

TEST(Judge, AnOwnHintOnWaitingStandsForARunThatDidNotEndByItself) {
    const Case c{.out = "x\n", .hint = "Answer at once.", .hintOnWaiting = true};
    // Stdout is empty and so differs from "x\n" too, but the hint on waiting still stands alone,
    // both for a timeout and for a run found waiting for input.
    EXPECT_EQ(runner::judge(c, with(exited("", -1), [](Result& r) { r.timedOut = true; })).hint,
              "Answer at once.");
    EXPECT_EQ(
        runner::judge(c, with(exited("", -1), [](Result& r) { r.waitingForInput = true; })).hint,
        "Answer at once.");
    // This run ended by itself, so the hint drawn from the difference leads and the row's own is
    // appended.
    EXPECT_EQ(runner::judge(c, exited("y\n")).hint,
              "The text differs from line 1, column 1 on.\nThis case is about: Answer at once.");
}

// The terminal row's own hint is about a prompt that is not on the screen when the program
// waits; a program whose prompt showed and that waited all the same (reading to the end of its
// input, which a terminal never gives) is told what it waits for instead.
TEST(Judge, TheTerminalRowsHintHoldsOnlyWhereThePromptDidNotShow) {
    const Case c = runner::terminalCase("6 5\n", "Number: 11\n", "Number: ");
    // The two runs below differ only in what reached stdout before the wait, so the prompt alone
    // decides which hint is given.
    const auto waited = [](const std::string& out) {
        return with(exited(out, -1), [](Result& r) { r.waitingForInput = true; });
    };
    EXPECT_EQ(runner::judge(c, waited("")).hint, c.hint);
    const std::string shown = runner::judge(c, waited("Number: ")).hint;
    EXPECT_FALSE(shown.starts_with("The prompt should be on the screen")) << shown;
    EXPECT_NE(shown.find("still reading"), std::string::npos) << shown;
}

TEST(Judge, TheMistakesAreTheNamesOfTheRulesTheHintNames) {
    // An after list that is given but empty expects no file to be left, so debug.log counts
    // although it has no content.
    const Case c{.out = "Sum: 5\n", .status = 1, .after = std::vector<Entry>{}};
    const runner::Verdict v =
        runner::judge(c, exited("sum: 5 \n", 0, "", {runner::file("debug.log", "")}));
    // Mistakes are not one per difference: stdout is a single difference but yields two of them,
    // the case of the s and the blank before the line feed.
    EXPECT_EQ(v.mistakes,
              (std::vector<std::string>{"upper and lower case", "extra blank at a line end",
                                        "exit status: 0 instead of an error", "file left behind"}));
    EXPECT_TRUE(runner::judge(c, exited("Sum: 5\n", 1)).mistakes.empty());
}

TEST(Check, RunsTheCommandWithTheRowsOwnSetUp) {
    Result r;
    // The shell's printf adds no line feed, so the output is one byte short of the expected "a\n".
    // check() hands over the result only after judging it.
    const runner::Verdict v = runner::check({"/bin/sh", "-c", "printf a"}, {.out = "a\n"}, {}, &r);
    EXPECT_EQ(r.out, "a");
    EXPECT_EQ(v.hint, "The line feed (\\n) at the very end is missing.");

    // With stdin kept open cat never sees the end of its input and runs until the timeout, so a
    // short limit keeps the test quick. It prints nothing, which leaves the ending as the only
    // difference.
    runner::Options quick;
    quick.timeout = std::chrono::milliseconds(300);
    const runner::Verdict waits = runner::check({"/bin/cat"}, {.keepStdinOpen = true}, quick);
    EXPECT_EQ(waits.differences,
              std::vector<runner::Difference>{{.of = runner::Difference::Of::ending}});
    EXPECT_NE(waits.hint.find("did not finish in time"), std::string::npos) << waits.hint;
}

TEST(FromReference, ExpectsWhatTheReferenceDid) {
    const runner::Input input{.stdinBytes = "6 5\n", .files = {runner::file("in.txt", "x")}};
    // The files of a result are those present after the run, so the untouched in.txt is listed
    // beside the new o.txt. fromReference() takes this whole list as the expectation.
    const Result reference =
        exited("out", 1, "err", {runner::file("in.txt", "x"), runner::file("o.txt", "y")});
    const Case c = runner::fromReference("random_1", input, reference);
    EXPECT_EQ(c.name, "random_1");
    EXPECT_EQ(c.kind, runner::Kind::random);
    EXPECT_EQ(c.input, "6 5\n");
    EXPECT_EQ(c.files, input.files);
    // The reference must pass its own case, even with status 1 and text on stderr, since those
    // become expectations too.
    EXPECT_TRUE(runner::judge(c, reference).passed);
    // Only o.txt is missing here, which shows that a file the reference wrote is required of the
    // candidate.
    EXPECT_FALSE(runner::judge(c, exited("out", 1, "err", {runner::file("in.txt", "x")})).passed);
}

}  // namespace
