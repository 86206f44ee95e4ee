// digitStats: every row of its table (digitStats_cases.cpp), then random bytes.
#include <cerrno>
#include <string>

#include "table_test.h"

namespace tables {
runner::Table digitStats();
}

namespace {

const std::string program = PROGRAM_PATH;

RUNNER_TABLE_TESTS(program, tables::digitStats);

// On a stdout that takes no write at all, the run fails whichever write failed. After one of
// these numbers of refusals, the output fills stdio's buffer in the middle of the last line
// printed: that write fails and the rest of the line goes with it, so the final flush has
// nothing to write and succeeds. Only the stream's error flag tells then, and no errno is left
// to name: the message says EIO.
TEST(Output, AFailedWriteFailsTheRunThoughTheFinalFlushSucceeds) {
    const std::string named = runner::systemError("output", "write", EPERM) + "\n";
    const std::string flagOnly = runner::systemError("output", "write", EIO) + "\n";
    int flaggedOnly = 0;
    std::string input = "123";
    for (int refusals = 0; refusals <= 100; ++refusals, input.insert(0, "x\n")) {
        SCOPED_TRACE(std::to_string(refusals) + " refusals");
        const runner::Result r = runner::run(program, input, {}, {.stdoutSealed = true});
        EXPECT_EQ(r.ending(), "exit status 1");
        EXPECT_TRUE(r.err == named || r.err == flagOnly) << r.err;
        if (r.err == flagOnly) ++flaggedOnly;
    }
    EXPECT_GT(flaggedOnly, 0) << "no number of refusals left the final flush nothing to write";
}

TEST(RandomInput, NeverCrashes) {
    runner::expectSurvivesRandomInput(program, {.seeds = {"7\n123\n", "9 0 -5 25\n", "2147483647\n",
                                                          "abc 5\n12abc\n105\n", "-1\n+99"}});
}

}  // namespace
