// Checks of the runner itself, against ordinary system programs.
#include "runner.h"

#include <string>

namespace {

TEST(Runner, PassesMoreThanAPipeHoldsBothWays) {
    const std::string input(1 << 20, 'x');
    const runner::Result r = runner::run("/bin/cat", input);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, input);
}

TEST(Runner, KillsAProgramThatRunsPastTheTimeout) {
    runner::Options options;
    options.timeout = std::chrono::milliseconds(200);
    const runner::Result r = runner::run("/usr/bin/yes", "", {}, options);
    EXPECT_EQ(r.ending(), "timed out");
    EXPECT_TRUE(r.out.starts_with("y\ny\n"));
}

TEST(Runner, ListsTheDirectoryWithoutFollowingLinks) {
    const std::vector<runner::Entry> fixtures = {runner::file("b.txt", "bytes\n"),
                                                 runner::directory("a"),
                                                 runner::symlink("c", "/dev/full")};
    const runner::Result r = runner::run("/bin/true", "", fixtures);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.files, (std::vector<runner::Entry>{runner::directory("a"),
                                                   runner::file("b.txt", "bytes\n"),
                                                   runner::symlink("c", "/dev/full")}));
}

TEST(Runner, StdoutOnDevFullFailsToWrite) {
    runner::Options options;
    options.stdoutToDevFull = true;
    const runner::Result r = runner::run("/bin/cat", "some bytes", {}, options);
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

}  // namespace
