// judge(): in what a run differs and where, on hand-made results; check() and fromReference().
#include "verdict.h"

#include <gtest/gtest.h>

#include <signal.h>

#include "made_results.h"

namespace {

using runner::Case;
using runner::Entry;
using runner::exited;
using runner::Result;

TEST(Judge, AMatchingRunPassesWithoutAHint) {
    // The expected status is 1 and stderr is not empty, so a pass means the run equals the case,
    // not that the program succeeded.
    const Case c{.out = "a\n", .status = 1, .err = "e\n"};
    const runner::Verdict v = runner::judge(c, exited("a\n", 1, "e\n"));
    EXPECT_TRUE(v.passed);
    EXPECT_TRUE(v.differences.empty());
    EXPECT_EQ(v.hint, "");
}

TEST(Judge, NamesEveryDifferenceInOrderAndWhereStdoutFirstDiffers) {
    // The row sets no err, yet "oops\n" on stderr still counts as a difference. Of the two files
    // only b.txt differs in content, so a.txt must stay out of the list.
    const Case c{
        .out = "one\ntwo\n",
        .status = 0,
        .after = std::vector<Entry>{runner::file("a.txt", "x"), runner::file("b.txt", "y")}};
    const runner::Verdict v =
        runner::judge(c, exited("one\ntwice\n", 1, "oops\n",
                                {runner::file("a.txt", "x"), runner::file("b.txt", "z")}));
    EXPECT_FALSE(v.passed);
    using Of = runner::Difference::Of;
    EXPECT_EQ(v.differences, (std::vector<runner::Difference>{{.of = Of::standardOutput},
                                                              {.of = Of::ending},
                                                              {.of = Of::standardError},
                                                              {.of = Of::file, .file = "b.txt"}}));
    std::vector<std::string> names;
    for (const runner::Difference& d : v.differences) names.push_back(d.name());
    EXPECT_EQ(names, (std::vector<std::string>{"stdout", "exit status", "stderr", "file b.txt"}));
    // "one\n" fills offsets 0 to 3 and "tw" is common to both at 4 and 5, so 'o' against 'i' is
    // offset 6: third byte of the second line.
    EXPECT_EQ(v.firstDifference.offset, 6u);
    EXPECT_EQ(v.firstDifference.line, 2u);
    EXPECT_EQ(v.firstDifference.column, 3u);
}

TEST(Judge, ARunThatDidNotEndByItselfNeverPasses) {
    // Output and status match a default Case, so the flag set next is the sole cause of failure.
    Result r = exited("", 0);
    r.timedOut = true;
    EXPECT_EQ(runner::judge({}, r).differences,
              std::vector<runner::Difference>{{.of = runner::Difference::Of::ending}});
    // Each cause is cleared before the next is set, so each must fail the run by itself.
    r.timedOut = false;
    r.signal = SIGKILL;
    EXPECT_FALSE(runner::judge({}, r).passed);
    r.signal = 0;
    r.outputLimitHit = true;
    EXPECT_FALSE(runner::judge({}, r).passed);
}

TEST(Judge, TheRowsOwnHintReplacesTheGenericOne) {
    const Case c{.out = "x\n", .hint = "Print x."};
    // Comparing the whole string also shows that nothing generic is added to the row's hint.
    EXPECT_EQ(runner::judge(c, exited("y\n")).hint, "Print x.");
}

TEST(Check, RunsTheCommandWithTheRowsOwnSetUp) {
    Result r;
    const runner::Verdict v = runner::check({"/bin/sh", "-c", "printf a"}, {.out = "a\n"}, {}, &r);
    EXPECT_EQ(r.out, "a");
    EXPECT_EQ(v.hint, "The line feed (\\n) at the very end is missing.");

    runner::Options quick;
    quick.timeout = std::chrono::milliseconds(300);
    // cat reads until end of input, which never comes while stdin stays open, so the timeout has
    // to end it. It prints nothing, which leaves the ending as the one difference.
    const runner::Verdict waits = runner::check({"/bin/cat"}, {.keepStdinOpen = true}, quick);
    EXPECT_EQ(waits.differences,
              std::vector<runner::Difference>{{.of = runner::Difference::Of::ending}});
    EXPECT_NE(waits.hint.find("did not finish in time"), std::string::npos) << waits.hint;
}

TEST(FromReference, ExpectsWhatTheReferenceDid) {
    const runner::Input input{.stdinBytes = "6 5\n", .files = {runner::file("in.txt", "x")}};
    const Result reference =
        exited("out", 1, "err", {runner::file("in.txt", "x"), runner::file("o.txt", "y")});
    const Case c = runner::fromReference("random_1", input, reference);
    EXPECT_EQ(c.name, "random_1");
    EXPECT_EQ(c.kind, runner::Kind::random);
    EXPECT_EQ(c.input, "6 5\n");
    EXPECT_EQ(c.files, input.files);
    EXPECT_TRUE(runner::judge(c, reference).passed);
    // Output, status and stderr still match; just o.txt is gone, so a file the reference created
    // is expected too.
    EXPECT_FALSE(runner::judge(c, exited("out", 1, "err", {runner::file("in.txt", "x")})).passed);
}

}  // namespace
