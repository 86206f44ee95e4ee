// The tables' format: kinds, a row's set-up and the rows that several tables share.
#include "judge/cases.h"
#include "run/runner.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Kinds, GroupsAreMarkedAndJoinedInOrder) {
    const auto rows =
        runner::join({runner::defined({{.name = "a", .kind = runner::Kind::hardening}}),
                      runner::hardening({{.name = "b"}, {.name = "c"}})});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "a");
    EXPECT_EQ(rows[0].kind, runner::Kind::defined);
    EXPECT_EQ(rows[2].name, "c");
    EXPECT_EQ(rows[2].kind, runner::Kind::hardening);
}

// Rows run through optionsFor(): a shell tells by its exit status which part of the row's
// set-up did not reach it (3 to 6), and ends with 0 once all did. The caller's timeout is kept
// (it is not one the rows set) and never reached.
runner::Result runRow(const runner::Case& c, const runner::Options& base, const char* script) {
    return runner::run({"/bin/sh", "-c", script}, c.input, c.files, runner::optionsFor(c, base));
}

TEST(OptionsFor, AppliesTheRowsSetUpAndKeepsTheRest) {
    runner::Options base;
    base.timeout = std::chrono::seconds(60);
    base.addressSpaceLimit = std::size_t{48} << 20;

    // A directory on stdin, /dev/full on stdout and the row's own address space.
    const runner::Result first = runRow({.stdinKind = runner::Stdin::directory,
                                         .stdoutKind = runner::Stdout::devFull,
                                         .addressSpaceLimit = std::size_t{64} << 20},
                                        base,
                                        "[ -d /dev/stdin ] || exit 3\n"
                                        "printf x 2>/dev/null && exit 4\n"
                                        "[ \"$(ulimit -v)\" = 65536 ] || exit 5\n"
                                        "exit 0\n");
    EXPECT_EQ(first.ending(), "exit status 0") << first.err;

    // stdin kept open after its input (a read past it waits, where the end of the input would
    // end it at once), no stdout at all, and the caller's address space.
    const runner::Result second = runRow(
        {.input = "6 5\n", .keepStdinOpen = true, .stdoutKind = runner::Stdout::closed}, base,
        "{ printf x; } 2>/dev/null && exit 4\n"
        "[ \"$(ulimit -v)\" = 49152 ] || exit 5\n"
        "read -r line && [ \"$line\" = \"6 5\" ] || exit 3\n"
        "bash -c 'read -r -t 0.2 more; [ $? -gt 128 ]' || exit 6\n"
        "exit 0\n");
    EXPECT_EQ(second.ending(), "exit status 0") << second.err;

    // A file on stdin, a sealed stdout and files held to 5120 bytes (ulimit -f counts blocks of
    // 512 bytes), past which a write fails without a signal.
    const runner::Result third = runRow({.input = "6 5\n",
                                         .stdinKind = runner::Stdin::file,
                                         .stdoutSealed = true,
                                         .fileSizeLimit = 5120},
                                        base,
                                        "[ -f /dev/stdin ] || exit 3\n"
                                        "{ printf x; } 2>/dev/null && exit 4\n"
                                        "[ \"$(ulimit -f)\" = 10 ] || exit 5\n"
                                        "head -c 6000 /dev/zero 2>/dev/null >f && exit 6\n"
                                        "exit 0\n");
    EXPECT_EQ(third.ending(), "exit status 0") << third.err;

    // A terminal, typed to once the prompt is out (bash's `read -t 0` tells whether input is
    // waiting before that, once the runner has read the program's stderr: a write of more than
    // a pipe holds ends only then, and what the runner would type at once comes before).
    const runner::Result fourth = runRow(
        {.input = "6 5\n", .stdinKind = runner::Stdin::terminal, .typeAfter = "Number: "}, base,
        "[ -t 0 ] && [ -t 1 ] || exit 3\n"
        "head -c 100000 /dev/zero >&2; bash -c 'read -t 0' && exit 4\n"
        "printf 'Number: '\n"
        "read -r line && [ \"$line\" = \"6 5\" ] || exit 5\n"
        "exit 0\n");
    EXPECT_EQ(fourth.ending(), "exit status 0") << fourth.err;

    // A socket reset after its input.
    const runner::Result fifth =
        runRow({.input = "6 5\n", .stdinKind = runner::Stdin::resetSocket}, base,
               "cat >/dev/null 2>&1 && exit 3\n"
               "exit 0\n");
    EXPECT_EQ(fifth.ending(), "exit status 0") << fifth.err;
}

TEST(SharedRows, QuotingRowsQuoteOnlyShortPrintableTokens) {
    std::vector<std::pair<std::string, std::string>> seen;
    const auto rows = runner::quotingRows([&](const std::string& token, const std::string& shown) {
        seen.emplace_back(token, shown);
        return runner::Case{.input = token,
                            .out = "Error: input: the value is not a number" + shown + ".\n",
                            .status = 1};
    });
    ASSERT_EQ(rows.size(), seen.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [token, shown] = seen[i];
        EXPECT_EQ(rows[i].kind, runner::Kind::hardening) << rows[i].name;
        EXPECT_EQ(rows[i].input, token) << rows[i].name;
        const bool printable =
            std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7f; });
        EXPECT_EQ(!shown.empty(), printable && token.size() <= 20) << rows[i].name;
        if (!shown.empty()) {
            EXPECT_EQ(shown, " (\"" + token + "\")");
        }
    }
    EXPECT_EQ(rows[0].name, "twenty_bytes_are_quoted");
    EXPECT_EQ(seen[0].first.size(), 20u);
    EXPECT_EQ(rows[1].name, "twenty_one_bytes_are_not_quoted");
    EXPECT_EQ(seen[1].first.size(), 21u);
    auto tokenOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == name) return seen[i].first;
        }
        return std::string();
    };
    EXPECT_NE(tokenOf("control_byte_is_not_echoed").find('\x1b'), std::string::npos);
    EXPECT_NE(tokenOf("delete_byte_is_not_echoed").find('\x7f'), std::string::npos);
    EXPECT_NE(tokenOf("nul_byte_is_part_of_the_token").find('\0'), std::string::npos);
    EXPECT_NE(tokenOf("exclamation_mark_is_quoted").find('!'), std::string::npos);
    EXPECT_NE(tokenOf("tilde_is_quoted").find('~'), std::string::npos);
    EXPECT_GT(tokenOf("long_token_is_not_quoted").size(), 1000u);
}

// The table holds the row without its 24 MiB; whole() makes them for the run.
TEST(SharedRows, TheOutOfMemoryRowIsMadeWholeOnlyToRun) {
    const runner::Case held = runner::outOfMemoryCase([](const std::string& token) {
        return runner::Case{
            .input = token + " 5\n", .out = "Error: input: not enough memory.\n", .status = 1};
    });
    EXPECT_EQ(held.name, "value_beyond_memory");
    EXPECT_EQ(held.kind, runner::Kind::hardening);
    EXPECT_EQ(held.addressSpaceLimit, 16u << 20);
    EXPECT_EQ(held.input, " 5\n");

    const runner::Case run = runner::whole(held);
    EXPECT_EQ(run.name, "value_beyond_memory");
    EXPECT_EQ(run.input.size(), (24u << 20) + 3);
    EXPECT_EQ(run.input.find_first_not_of('7'), 24u << 20);
    EXPECT_EQ(run.input.substr(24u << 20), " 5\n");
    EXPECT_EQ(run.out, "Error: input: not enough memory.\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.addressSpaceLimit, 16u << 20);
    EXPECT_EQ(run.kind, runner::Kind::hardening);

    const runner::Case named = runner::whole(runner::outOfMemoryCase(
        [](const std::string& token) { return runner::Case{.name = "word", .input = token}; },
        'a'));
    EXPECT_EQ(named.name, "word");
    EXPECT_EQ(named.input, std::string(24u << 20, 'a'));

    // Any other row runs as it stands.
    EXPECT_EQ(runner::whole({.name = "plain", .input = "6 5\n"}).input, "6 5\n");
}

TEST(SharedRows, FailureRowsTakeThePlatformsWords) {
    const runner::Case full = runner::stdoutFullCase("6 5\n");
    EXPECT_EQ(full.stdoutKind, runner::Stdout::devFull);
    EXPECT_EQ(full.input, "6 5\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "Error: output: cannot write (No space left on device).\n");

    const runner::Case unreadable = runner::unreadableStdinCase("Number: ");
    EXPECT_EQ(unreadable.stdinKind, runner::Stdin::directory);
    EXPECT_EQ(unreadable.out, "Number: Error: input: cannot read (Is a directory).\n");
    EXPECT_EQ(unreadable.status, 1);

    EXPECT_EQ(runner::systemError("scores.txt", "open", ENOENT),
              "Error: scores.txt: cannot open (No such file or directory).");
    EXPECT_EQ(runner::printed(2.0 / 3.0, 6), "0.666667");
    EXPECT_EQ(runner::printed(-0.0, 1), "-0.0");
}

}  // namespace
