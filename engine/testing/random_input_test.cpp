// The tests' random checks: the mutation check, and the one seed they all draw from.
#include "testing/random_input.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The environment belongs to the whole process, so the test sets each state it needs itself and
// leaves the variable unset for the tests after it.
TEST(SeedOfRandomChecks, IsRandomInputSeedWhereItIsSetElseTheChecksOwn) {
    unsetenv("RANDOM_INPUT_SEED");
    EXPECT_EQ(runner::seedOfRandomChecks(7), 7u);
    setenv("RANDOM_INPUT_SEED", "", 1);
    EXPECT_EQ(runner::seedOfRandomChecks(7), 7u);
    setenv("RANDOM_INPUT_SEED", "12345", 1);
    EXPECT_EQ(runner::seedOfRandomChecks(7), 12345u);
    unsetenv("RANDOM_INPUT_SEED");
}

TEST(SurvivesRandomInput, NamesTheSeedAndTheRunOfAFailure) {
    struct Row {
        const char* script;
        const char* failure;  // what the check says after the seed and the run, or "" for none
    };
    // The failing scripts do not read their input, so they fail whatever it holds, already at run
    // 0. The second row passes because the message may follow a prompt; the last fails for its
    // stderr alone, though its status is 0.
    const Row rows[] = {
        {"exec cat", ""},
        {"printf 'Value: Error: input: bad.\\n'; exit 1", ""},
        {"printf 'Value: bad.\\n'; exit 1", "run 0: exit status 1\n"},
        {"exit 3", "run 0: exit status 3\n"},
        {"echo warning >&2", "run 0: exit status 0\n"},
    };
    runner::PropertyCheck check;
    check.seeds = {"3\n1 2 3\n"};
    check.runs = 5;
    check.seed = 42;
    // The pid in the name keeps test processes that run at the same time from overwriting each
    // other's script.
    const fs::path program =
        fs::temp_directory_path() / ("random-input-test-" + std::to_string(::getpid()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // The temporary stream closes the file at the end of this statement. The script is thus
        // complete, and no longer open for writing, when it is run.
        std::ofstream(program) << "#!/bin/sh\n" << row.script << "\n";
        fs::permissions(program, fs::perms::owner_all);
        const std::string failure = runner::survivesRandomInput(program.string(), check);
        if (*row.failure == '\0') {
            EXPECT_EQ(failure, "");
        } else {
            EXPECT_TRUE(failure.starts_with("seed 42 (rerun with RANDOM_INPUT_SEED=42), "))
                << failure;
            EXPECT_NE(failure.find(row.failure), std::string::npos) << failure;
        }
    }
    fs::remove(program);
}

}  // namespace
