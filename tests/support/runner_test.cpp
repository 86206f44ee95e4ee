// Checks of the runner itself, against ordinary system programs.
#include "runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One MiB is far more than a pipe's usual 64 KiB, and cat writes back while its input is still
// arriving. A runner that sent all the input before reading any output would block forever, each
// side waiting for the other.
TEST(Runner, PassesMoreThanAPipeHoldsBothWays) {
    const std::string input(1 << 20, 'x');
    const runner::Result r = runner::run("/bin/cat", input);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, input);
}

// yes writes without end, so the timeout alone can stop it; the second check shows that output
// gathered before the kill is kept.
TEST(Runner, KillsAProgramThatRunsPastTheTimeout) {
    runner::Options options;
    options.timeout = std::chrono::milliseconds(200);
    const runner::Result r = runner::run("/usr/bin/yes", "", {}, options);
    EXPECT_EQ(r.ending(), "timed out");
    EXPECT_TRUE(r.out.starts_with("y\ny\n"));
}

TEST(Runner, KillsAProgramThatRunsOnAfterClosingItsOutput) {
    // A program of its own for this test: it closes every stream, then sleeps.
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("runner-quiet-" + std::to_string(getpid()));
    {
        std::ofstream out(script);
        // With its streams closed the program gives end of output at once yet lives on. The second
        // exec makes sleep replace the shell, so killing that one process leaves no child behind.
        out << "#!/bin/sh\nexec <&- >&- 2>&-\nexec sleep 30\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    runner::Options options;
    options.timeout = std::chrono::milliseconds(200);
    const auto start = std::chrono::steady_clock::now();
    const runner::Result r = runner::run(script.string(), "", {}, options);
    std::filesystem::remove(script);
    EXPECT_EQ(r.ending(), "timed out");
    // Ten seconds leaves room for a slow machine but stays well below the 30 of the sleep, so
    // waiting for the program to exit by itself fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Runner, ListsTheDirectoryWithoutFollowingLinks) {
    const std::vector<runner::Entry> fixtures = {runner::file("b.txt", "bytes\n"),
                                                 runner::directory("a"),
                                                 runner::symlink("c", "/dev/full")};
    const runner::Result r = runner::run("/bin/true", "", fixtures);
    EXPECT_EQ(r.ending(), "exit status 0");
    // Expected in name order, not in the order given above. The link comes back as its target's
    // path; reading through it would never end, since /dev/full yields zero bytes forever.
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
