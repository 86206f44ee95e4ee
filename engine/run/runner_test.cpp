// Checks of the runner itself, against ordinary system programs and runner_probe.
#include "run/runner.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "judge/escape.h"
#include "run/child.h"

namespace runner {
void PrintTo(const Entry& entry, std::ostream* os) {
    static constexpr const char* kinds[] = {"file", "directory", "symlink", "other"};
    *os << kinds[static_cast<int>(entry.kind)] << ' ' << entry.name << " \""
        << escaped(entry.content) << '"' << (entry.cut ? " (cut)" : "");
}
}  // namespace runner

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using runner::Options;
using runner::Result;
using runner::run;

// An executable file outside any working directory, removed again with this object.
struct ScopedScript {
    fs::path path;
    ScopedScript(const fs::path& where, const std::string& text) : path(where) {
        std::ofstream(path) << text;
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    ~ScopedScript() { fs::remove(path); }
};

std::string ownPid() { return std::to_string(getpid()); }

Options withTimeout(std::chrono::milliseconds timeout) {
    Options options;
    options.timeout = timeout;
    return options;
}

TEST(Runner, PassesMoreThanAPipeHoldsBothWays) {
    const std::string input(1 << 20, 'x');
    const Result r = run("/bin/cat", input);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.out, input);
}

TEST(Runner, KillsAProgramThatRunsPastTheTimeout) {
    const Result r = run("/usr/bin/yes", "", {}, withTimeout(200ms));
    EXPECT_EQ(r.ending(), "timed out");
    EXPECT_TRUE(r.out.starts_with("y\ny\n"));
}

TEST(Runner, KillsAProgramThatRunsOnAfterClosingItsOutput) {
    const ScopedScript quiet(fs::temp_directory_path() / ("runner-quiet-" + ownPid()),
                             "#!/bin/sh\nexec <&- >&- 2>&-\nexec sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    const Result r = run(quiet.path.string(), "", {}, withTimeout(200ms));
    EXPECT_EQ(r.ending(), "timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Each row's program holds a fifo open in what it starts in the background; once no process
// of the run is left, no writer holds the fifo open: a hang-up.
TEST(Runner, ProgramAndWhatItStartedEndWithTheRun) {
    // In a folder of its own, which the sandbox is allowed to show, open to every user.
    const fs::path folder = fs::temp_directory_path() / ("runner-fifo-" + ownPid());
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
    const fs::path fifo = folder / "fifo";
    struct Row {
        const char* what;
        std::string script;
        bool keepStdinOpen;
        const char* ending;
    };
    const std::string holdFifo = "exec 3>" + fifo.string() + "; ";
    const Row rows[] = {
        {"timed out", holdFifo + "sleep 30 & sleep 30", false, "timed out"},
        {"timed out with stdin held open", holdFifo + "sleep 30 & exec cat", true, "timed out"},
        {"exited", holdFifo + "sleep 30 >/dev/null 2>&1 &", false, "exit status 0"},
    };
    // A short timeout where the program hangs; the usual one where it ends by itself, however
    // busy the machine.
    const auto timeoutOf = [](const Row& row) {
        return std::string(row.ending) == "timed out" ? 300ms : Options{}.timeout;
    };
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) +
                         (sandbox ? " in the sandbox" : " without a sandbox"));
            ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
            ASSERT_EQ(chmod(fifo.c_str(), 0666), 0);
            const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            Options options = withTimeout(timeoutOf(row));
            options.sandbox = sandbox;
            options.allow = {folder.string()};
            options.keepStdinOpen = row.keepStdinOpen;
            const Result r = run({"/bin/sh", "-c", row.script}, "", {}, options);
            EXPECT_EQ(r.ending(), row.ending);
            pollfd hangUp{reader, POLLIN, 0};
            poll(&hangUp, 1, 5000);
            EXPECT_TRUE((hangUp.revents & POLLHUP) != 0) << "a process of the run outlived it";
            close(reader);
            fs::remove(fifo);
        }
    }
    fs::remove_all(folder);
}

TEST(Runner, ListsTheDirectoryWithoutFollowingLinks) {
    const std::vector<runner::Entry> fixtures = {runner::file("b.txt", "bytes\n"),
                                                 runner::directory("a"),
                                                 runner::symlink("c", "/dev/full")};
    const Result r = run("/bin/true", "", fixtures);
    EXPECT_EQ(r.ending(), "exit status 0");
    EXPECT_EQ(r.files,
              (std::vector<runner::Entry>{runner::directory("a"), runner::file("b.txt", "bytes\n"),
                                          runner::symlink("c", "/dev/full")}));
}

// Opening the fifo for reading would wait for a writer forever.
TEST(Runner, ListsWhatIsNeitherFileNorDirectoryWithoutOpeningIt) {
    const Result r = run(
        {"/bin/sh", "-c", std::string("mkfifo fifo && exec ") + PROBE_PATH + " socket socket"}, "");
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    using Kind = runner::Entry::Kind;
    EXPECT_EQ(r.files, (std::vector<runner::Entry>{{"fifo", Kind::other, "fifo"},
                                                   {"socket", Kind::other, "socket"}}));
}

// The listing reads the fixture's 30 bytes and 10 more; the file written past the limit holds
// the limit's 10 bytes, but is read last.
TEST(Runner, OutputLimitHoldsForTheFilesTheProgramWritesAndTheirListing) {
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        SCOPED_TRACE(sandbox ? "in the sandbox" : "without a sandbox");
        Options options;
        options.outputLimit = 10;
        options.sandbox = sandbox;
        const std::string script = "head -c 10 /dev/zero > a; exec head -c 50 /dev/zero > c";
        const Result r =
            run({"/bin/sh", "-c", script}, "", {runner::file("b", std::string(30, 'x'))}, options);
        EXPECT_EQ(r.ending(), "killed by signal 25 (File size limit exceeded)");
        const runner::Entry cut{"c", runner::Entry::Kind::file, "", true};
        EXPECT_EQ(r.files,
                  (std::vector<runner::Entry>{runner::file("a", std::string(10, '\0')),
                                              runner::file("b", std::string(30, 'x')), cut}));
    }
}

TEST(Runner, StdoutOnDevFullFailsToWrite) {
    Options options;
    options.stdoutKind = runner::Stdout::devFull;
    const Result r = run("/bin/cat", "some bytes", {}, options);
    EXPECT_EQ(r.ending(), "exit status 1");
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

TEST(Runner, ProgramThatStopsReadingEarlyIsNoFailure) {
    const Result r = run("/bin/true", std::string(1 << 20, 'x'));
    EXPECT_EQ(r.ending(), "exit status 0");
}

// ls lists its own descriptor of /proc/self/fd as 3.
TEST(Runner, ProgramGetsOnlyTheThreeStandardDescriptors) {
    const int open = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC
    ASSERT_GE(open, 0);
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        SCOPED_TRACE(sandbox ? "in the sandbox" : "without a sandbox");
        Options options;
        options.sandbox = sandbox;
        EXPECT_EQ(run({"/bin/ls", "/proc/self/fd"}, "", {}, options).out, "0\n1\n2\n3\n");
    }
    close(open);
}

// Where stdin stays open, a run whose program waits for more input ends as soon as that is
// seen, well before its timeout; one that may go on by itself runs until its time is up.
TEST(Runner, ProgramWaitingForMoreInputEndsItsRunEarly) {
    EXPECT_EQ(run("/bin/cat", "x").ending(), "exit status 0");
    struct Row {
        const char* what;
        std::vector<std::string> command;
        runner::Stdin stdinKind;
        // The output after which the program may wait, and is given the end of its input.
        std::optional<std::string> endInputAfter;
        const char* ending;
        const char* out;
    };
    using runner::Stdin;
    const std::vector<std::string> cat = {"/bin/cat"},
                                   catThenEcho = {"/bin/sh", "-c", "/bin/cat; echo after"};
    const Row rows[] = {
        {"reads to the end", cat, Stdin::pipe, {}, "waited for more input", "x"},
        {"its child reads to the end", catThenEcho, Stdin::pipe, {}, "waited for more input", "x"},
        {"on a terminal", cat, Stdin::terminal, {}, "waited for more input", "x"},
        {"given the end after its answer", catThenEcho, Stdin::pipe, "x", "exit status 0",
         "xafter\n"},
        {"waits before all its answer", catThenEcho, Stdin::pipe, "xafter\n",
         "waited for more input", "x"},
        {"sleeps without reading", {"/bin/sleep", "30"}, Stdin::pipe, {}, "timed out", ""},
        {"reads while another of its processes sleeps",
         {"/bin/sh", "-c", "/bin/sleep 30 & exec /bin/cat"},
         Stdin::pipe,
         {},
         "timed out",
         "x"},
        {"computes after reading",
         {"/bin/sh", "-c", "/bin/cat; while :; do :; done"},
         Stdin::pipe,
         "x",
         "timed out",
         "x"},
    };
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (sandbox ? " in the sandbox" : ""));
            // Long beside the quiet a waiting program is given, where it must end early; a few
            // looks at it where it must run out.
            const bool ends = std::string(row.ending) != "timed out";
            Options options = withTimeout(ends ? 20s : 1500ms);
            options.waitingQuiet = 200ms;
            options.sandbox = sandbox;
            options.stdinKind = row.stdinKind;
            options.keepStdinOpen = row.stdinKind == Stdin::pipe;
            options.endInputWhenWaitingAfter = row.endInputAfter;
            const Result r = run(row.command, "x", {}, options);
            EXPECT_EQ(r.ending(), row.ending);
            EXPECT_EQ(r.out, row.out);
        }
    }
}

TEST(Runner, AddressSpaceLimitFailsAProgramThatNeedsMore) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds reserve a huge address space";
    Options options;
    options.addressSpaceLimit = std::size_t{64} << 20;
    const Result limited = run({PROBE_PATH, "alloc", "128"}, "", {}, options);
    EXPECT_EQ(limited.ending(), "exit status 1");
    EXPECT_EQ(limited.err, "out of memory\n");
    const Result unlimited = run({PROBE_PATH, "alloc", "128"}, "");
    EXPECT_EQ(unlimited.ending(), "exit status 0");
    EXPECT_EQ(unlimited.out, "allocated\n");
}

// Without a control group (no sandbox), the memory limit counts what each process writes, not
// the address space it reserves: a JVM or V8 reserves gigabytes that it never touches.
TEST(Runner, MemoryLimitWithoutAGroupCountsWrittenMemoryNotReservedAddressSpace) {
    if (runner::sanitized()) GTEST_SKIP() << "sanitizer builds count their shadow memory";
    struct Row {
        std::vector<std::string> command;
        std::string out, err;
    };
    const std::vector<Row> rows = {
        {{PROBE_PATH, "reserve", "8192"}, "allocated\n", ""},
        {{PROBE_PATH, "alloc", "128"}, "", "out of memory\n"},
        {{"/bin/sh", "-c", "ulimit -d; ulimit -v"}, "65536\nunlimited\n", ""},
    };
    Options options;
    options.memoryLimit = std::size_t{64} << 20;
    for (const Row& row : rows) {
        const Result r = run(row.command, "", {}, options);
        EXPECT_EQ(r.out, row.out) << row.command[1];
        EXPECT_EQ(r.err, row.err) << row.command[1];
    }
}

// Each table row is a command whose failure shows what it was given as stdin or stdout.
TEST(Runner, StandardStreamsCanBeClosedOrADirectory) {
    struct Row {
        const char* what;
        std::vector<std::string> command;
        runner::Stdin stdinKind;
        runner::Stdout stdoutKind;
        const char* err;
    };
    const Row rows[] = {
        {"stdin closed",
         {"/bin/cat"},
         runner::Stdin::closed,
         runner::Stdout::pipe,
         "-: Bad file descriptor\n"},
        {"stdin a directory",
         {"/bin/cat"},
         runner::Stdin::directory,
         runner::Stdout::pipe,
         "-: Is a directory\n"},
        {"stdout closed",
         {"/bin/echo", "hi"},
         runner::Stdin::pipe,
         runner::Stdout::closed,
         "write error: Bad file descriptor\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(run(row.command, "").ending(), "exit status 0");
        Options options;
        options.stdinKind = row.stdinKind;
        options.stdoutKind = row.stdoutKind;
        const Result r = run(row.command, "", {}, options);
        EXPECT_EQ(r.ending(), "exit status 1");
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
}

// Each row's command passes with the usual pipes; with the row's set-up, its failure shows what
// it was given: a stdin reset after its input, a stdout that takes no write, a file that may
// grow only to 10 bytes (without the SIGXFSZ that would kill the program).
TEST(Runner, StdinResetStdoutSealedAndFileSizeLimitReachTheProgram) {
    struct Row {
        const char* what;
        std::vector<std::string> command;
        void (*setUp)(Options&);
        const char* out;
        const char* err;
        std::vector<runner::Entry> files;
    };
    const Row rows[] = {
        {"stdin reset",
         {"/bin/cat"},
         [](Options& o) { o.stdinKind = runner::Stdin::resetSocket; },
         "input",
         "-: Connection reset by peer\n",
         {}},
        {"stdout sealed",
         {"/bin/echo", "input"},
         [](Options& o) { o.stdoutSealed = true; },
         "",
         "write error: Operation not permitted\n",
         {}},
        {"file size limited",
         {"/bin/sh", "-c", "exec head -c 13 /dev/zero > f"},
         [](Options& o) { o.fileSizeLimit = 10; },
         "",
         "write error: File too large\n",
         {runner::file("f", std::string(10, '\0'))}},
    };
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (sandbox ? " in the sandbox" : ""));
            Options options;
            options.sandbox = sandbox;
            EXPECT_EQ(run(row.command, "input", {}, options).ending(), "exit status 0");
            row.setUp(options);
            const Result r = run(row.command, "input", {}, options);
            EXPECT_EQ(r.ending(), "exit status 1");
            EXPECT_EQ(r.out, row.out);
            EXPECT_TRUE(r.err.ends_with(row.err)) << r.err;
            EXPECT_EQ(r.files, row.files);
        }
    }
}

// What each process of a run is held to: the smaller of the file-size and the output limit,
// with SIGXFSZ ignored only for a file-size limit; the memory limit as RLIMIT_DATA (not in the
// sanitizer build) and the process limit only where no control group holds them, the latter
// only for a user of the run's own.
TEST(Runner, LimitsOfARunFollowItsOptions) {
    struct Row {
        const char* what;
        std::size_t outputLimit, fileSizeLimit;
        bool groupHolds, ownUser;
        runner::detail::Limits limits;
    };
    const std::uint64_t data = runner::sanitized() ? 0 : 100;
    const Row rows[] = {
        {"none", 0, 0, false, false, {.addressSpace = 7, .data = data}},
        {"output only", 50, 0, false, true, {7, data, 50, 5, false}},
        {"file size below output", 50, 10, false, true, {7, data, 10, 5, true}},
        {"output below file size", 10, 50, false, false, {7, data, 10, 0, true}},
        {"file size only, in a group", 0, 10, true, true, {7, 0, 10, 0, true}},
    };
    for (const Row& row : rows) {
        Options options;
        options.addressSpaceLimit = 7;
        options.memoryLimit = 100;
        options.processLimit = 5;
        options.outputLimit = row.outputLimit;
        options.fileSizeLimit = row.fileSizeLimit;
        EXPECT_TRUE(runner::detail::limitsFor(options, row.groupHolds, row.ownUser) == row.limits)
            << row.what;
    }
}

// One read of 200,000 bytes: from a file it gets them all, from a pipe at most what the pipe
// holds.
TEST(Runner, StdinFileGivesEachReadAllItAsksFor) {
    const std::string input(200'000, 'x');
    const std::vector<std::string> oneRead = {"dd", "bs=200000", "count=1", "status=none"};
    EXPECT_LT(run(oneRead, input).out.size(), input.size());
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        Options options;
        options.sandbox = sandbox;
        options.stdinKind = runner::Stdin::file;
        const Result r = run(oneRead, input, {}, options);
        EXPECT_EQ(r.ending(), "exit status 0") << r.err;
        EXPECT_TRUE(r.out == input)
            << r.out.size() << " bytes" << (sandbox ? " in the sandbox" : "");
    }
}

// bash's `read -t 0` tells whether input is waiting before the prompt is out. It asks once
// the runner has read from the program: a write to stderr of more than a pipe holds ends only
// then, and the runner types what it types at once before it reads.
TEST(Runner, TerminalIsStdinAndStdoutAndTheInputIsTypedAfterThePrompt) {
    const std::string filler(100'000, '\0');
    const std::string script =
        "[ -t 0 ] && [ -t 1 ] || exit 3\n"
        "head -c 100000 /dev/zero >&2; read -t 0 && exit 4\n"
        "printf 'Name? '; read -r name; printf 'Hello, %s\\n' \"$name\"\n";
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        SCOPED_TRACE(sandbox ? "in the sandbox" : "without it");
        Options options;
        options.sandbox = sandbox;
        options.stdinKind = runner::Stdin::terminal;
        options.typeAfter = "Name? ";
        const Result r = run({"bash", "-c", script}, "Ann\n", {}, options);
        EXPECT_EQ(r.ending(), "exit status 0") << r.err;
        // In raw mode: the input is not echoed, and a line feed stays one byte.
        EXPECT_EQ(r.out, "Name? Hello, Ann\n");
        EXPECT_TRUE(r.err == filler) << r.err.size() << " bytes on stderr";

        // Typed at once, the input waits before the prompt is out.
        options.typeAfter = "";
        EXPECT_EQ(run({"bash", "-c", script}, "Ann\n", {}, options).ending(), "exit status 4");

        // A program that reads before it prompts is never typed to, and the input never ends.
        options.typeAfter = "Name? ";
        options.timeout = 300ms;
        const Result silent =
            run({"/bin/sh", "-c", "read -r name; printf 'Name? '"}, "Ann\n", {}, options);
        EXPECT_EQ(silent.ending(), "timed out");
        EXPECT_EQ(silent.out, "");

        // A program that ends before its prompt ends the run with its own ending, not at the
        // timeout, which is long enough for that to show.
        options.timeout = 60s;
        for (const auto& [code, ending] :
             {std::pair<std::string, std::string>{"exit 3", "exit status 3"},
              {"kill -SEGV $$", "killed by signal 11 (Segmentation fault)"}}) {
            const Result early = run({"/bin/sh", "-c", code}, "Ann\n", {}, options);
            EXPECT_EQ(early.ending(), ending) << code;
            EXPECT_EQ(early.out, "") << code;
        }
    }
}

// Each line is typed once the program waits for it, never ahead (`read -t 0` would see it),
// and typedAt holds the size of stdout at that moment.
TEST(Runner, TerminalInputIsTypedALineAtATimeWhereTheProgramWaits) {
    const std::string asks =
        "printf 'Name? '; read -r name; sleep 0.1; read -t 0 && exit 4\n"
        "printf 'Age? '; read -r age; printf 'Hello, %s (%s)' \"$name\" \"$age\"\n";
    struct Row {
        std::string script;
        std::string input;
        std::string out;
        std::vector<std::size_t> typedAt;
        std::string ending;
    };
    const Row rows[] = {
        {asks, "Ann\n30\n", "Name? Age? Hello, Ann (30)", {6, 11}, "exit status 0"},
        // A last line without a line end is typed as it is, and the program waits on.
        {asks, "Ann\n30", "Name? Age? ", {6, 11}, "waited for more input"},
        // Both lines read before anything is printed.
        {"read -r a; read -r b; printf '%s+%s' \"$a\" \"$b\"",
         "1\n2\n",
         "1+2",
         {0, 0},
         "exit status 0"},
        // A program that ends early is not typed to again.
        {"printf 'Name? '; read -r name; printf bye",
         "Ann\n30\n",
         "Name? bye",
         {6},
         "exit status 0"},
        // One whose waiting cannot be told (a process of its session sleeps for a time) is
        // typed to once its screen has been still for a while after its prompt.
        {"(while :; do sleep 0.05; done) & printf 'N? '; read -r a; printf 'M? '; read -r b; "
         "kill $!; printf '%s%s' \"$a\" \"$b\"",
         "1\n2\n",
         "N? M? 12",
         {3, 6},
         "exit status 0"},
        // One that waits for more than it is given ends waiting, all its lines typed.
        {"read -r a; printf '%s?' \"$a\"; read -r b", "1\n", "1?", {0}, "waited for more input"},
    };
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        SCOPED_TRACE(sandbox ? "in the sandbox" : "without it");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.script);
            Options options;
            options.sandbox = sandbox;
            options.stdinKind = runner::Stdin::terminal;
            options.typeEachLine = true;
            const Result r = run({"bash", "-c", row.script}, row.input, {}, options);
            EXPECT_EQ(r.ending(), row.ending) << r.err;
            EXPECT_EQ(r.out, row.out);
            EXPECT_EQ(r.typedAt, row.typedAt);
        }
    }
}

TEST(Runner, RefusesSetUpsThatContradictEachOther) {
    auto refused = [](void (*setUp)(Options&)) {
        Options options;
        setUp(options);
        EXPECT_THROW(run("/bin/true", "", {}, options), std::invalid_argument);
    };
    refused([](Options& o) { o.typeAfter = "Name? "; });
    refused([](Options& o) { o.typeEachLine = true; });
    refused([](Options& o) {
        o.stdinKind = runner::Stdin::terminal;
        o.stdoutSealed = true;
    });
    refused([](Options& o) {
        o.stdoutSealed = true;
        o.stdoutKind = runner::Stdout::closed;
    });
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(Runner, OutputLimitStopsAProgramThatPrintsWithoutEnd) {
    const long before = peakRssKiB();
    Options options = withTimeout(3s);
    options.outputLimit = 1 << 20;
    for (const bool toStderr : {false, true}) {
        SCOPED_TRACE(toStderr ? "on stderr" : "on stdout");
        const Result r =
            run({"/bin/sh", "-c", toStderr ? "exec yes >&2" : "exec yes"}, "", {}, options);
        EXPECT_EQ(r.ending(), "printed more than 1048576 bytes");
        EXPECT_TRUE(r.outputLimitHit);
        const std::string& printed = toStderr ? r.err : r.out;
        EXPECT_EQ(printed.size(), std::size_t{1} << 20);
        EXPECT_TRUE(printed.starts_with("y\ny\n"));
    }
    EXPECT_LT(peakRssKiB() - before, 64 * 1024) << "the caller kept what the program printed";
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        found.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

// The tree is deeper than the caller may open files, and links lead out of it.
TEST(Runner, CleanupRemovesTheWholeTreeAndNothingOutsideIt) {
    const fs::path outside = fs::temp_directory_path() / ("runner-outside-" + ownPid());
    fs::create_directories(outside);
    std::ofstream(outside / "kept") << "kept";
    const std::string o = outside.string();
    const std::string script = "ln -s " + o + " link && mkdir sub && ln -s " + o +
                               " sub/link && ln -s " + o + "/kept sub/kept && pwd && exec " +
                               PROBE_PATH + " nest 200";
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    const rlimit few{64, descriptors.rlim_max};
    setrlimit(RLIMIT_NOFILE, &few);
    const Result r = run({"/bin/sh", "-c", script}, "");
    setrlimit(RLIMIT_NOFILE, &descriptors);
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    EXPECT_EQ(r.files,
              (std::vector<runner::Entry>{runner::directory("d"), runner::symlink("link", o),
                                          runner::directory("sub")}));
    ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
    EXPECT_FALSE(fs::exists(lines(r.out)[0])) << "left behind";
    EXPECT_TRUE(fs::exists(outside / "kept"));
    fs::remove_all(outside);
}

TEST(Runner, ProgramThatRemovesItsWorkingDirectoryLeavesAnEmptyListing) {
    const Result r = run({"/bin/sh", "-c", "rmdir \"$PWD\""}, "");
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    EXPECT_EQ(r.files, std::vector<runner::Entry>{});
}

// Whatever the caller allows: a crash leaves no core file among the program's files.
TEST(Runner, ProgramMayNotDumpCore) {
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    if (core.rlim_max == 0) GTEST_SKIP() << "no core files here at all";
    const rlimit allowed{core.rlim_max, core.rlim_max};
    setrlimit(RLIMIT_CORE, &allowed);
    const Result r = run({"/bin/sh", "-c", "ulimit -c"}, "");
    setrlimit(RLIMIT_CORE, &core);
    EXPECT_EQ(r.out, "0\n");
}

TEST(Runner, MinimalEnvironmentHoldsOnlyPathAndTheCLocale) {
    Options options;
    options.minimalEnvironment = true;
    const Result r = run("env", "", {}, options);
    EXPECT_EQ(r.ending(), "exit status 0");
    const char* path = std::getenv("PATH");
    EXPECT_EQ(r.out, "PATH=" + std::string(path != nullptr ? path : "") + "\nLC_ALL=C\n");
}

TEST(Runner, DefaultEnvironmentPinsTheLocaleAndGivesSanitizerReportsTheirStatus) {
    setenv("RUNNER_TEST_KEPT", "kept", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    const Result r = run("/usr/bin/env", "");
    unsetenv("RUNNER_TEST_KEPT");
    unsetenv("LANG");
    unsetenv("LC_NUMERIC");
    EXPECT_EQ(r.ending(), "exit status 0");
    int sanitizerLines = 0;
    for (const std::string& line : lines(r.out)) {
        EXPECT_FALSE(line.starts_with("LANG=") || line.starts_with("LC_NUMERIC=")) << line;
        if (line.starts_with("ASAN_OPTIONS=exitcode=86:") ||
            line.starts_with("UBSAN_OPTIONS=exitcode=86:")) {
            ++sanitizerLines;
        }
    }
    EXPECT_EQ(sanitizerLines, 2) << r.out;
    EXPECT_NE(r.out.find("\nLC_ALL=C\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("RUNNER_TEST_KEPT=kept\n"), std::string::npos) << r.out;
}

TEST(Runner, RunsAScriptWithItsInterpreterByPathOrByName) {
    const std::vector<runner::Entry> fixtures = {runner::file("script.sh", "echo \"$0 $1\"\n")};
    for (const std::string shell : {"/bin/sh", "sh"}) {
        SCOPED_TRACE(shell);
        const Result r = run({shell, "script.sh", "argument"}, "", fixtures);
        EXPECT_EQ(r.ending(), "exit status 0");
        EXPECT_EQ(r.out, "script.sh argument\n");
    }
}

TEST(Runner, RelativeProgramPathIsTakenFromTheCallersDirectory) {
    const std::string relative = "./" + fs::relative(PROBE_PATH).string();
    const Result r = run(relative, "");
    EXPECT_EQ(r.ending(), "exit status 2") << relative;
    EXPECT_TRUE(r.err.starts_with("usage: runner_probe")) << r.err;
}

TEST(Runner, ProgramThatCannotBeStartedEndsWithStatus127) {
    for (const bool sandbox : {false, true}) {
        if (sandbox && !runner::sandboxAvailable()) continue;
        SCOPED_TRACE(sandbox ? "in the sandbox" : "without a sandbox");
        Options options;
        options.sandbox = sandbox;
        const Result r = run("no-such-program-anywhere", "", {}, options);
        EXPECT_EQ(r.ending(), "exit status 127");
        EXPECT_EQ(r.err, "runner: cannot execute no-such-program-anywhere\n");
    }
}

TEST(Runner, LargeFileReachesTheProgramThroughItsLink) {
    const runner::LargeFile big("abc", 100'000);
    const Result r = run({"/bin/cat", "big"}, "", {big.link("big")});
    EXPECT_EQ(r.ending(), "exit status 0");
    std::string expected;
    while (expected.size() < 100'000) expected += "abc";
    expected.resize(100'000);
    EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes";
    EXPECT_EQ(r.files, std::vector<runner::Entry>{runner::symlink("big", big.path())});
}

TEST(Runner, LargeFileIsRemovedWhenARunThrows) {
    std::string path;
    try {
        const runner::LargeFile big("x", 10);
        path = big.path();
        ASSERT_TRUE(fs::exists(path));
        run("/bin/true", "", {big.link("big"), runner::file("no-such-directory/file", "")});
        FAIL() << "a fixture in a missing directory was written";
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(path)) << path;
}

class Sandbox : public testing::Test {
protected:
    void SetUp() override {
        if (std::string why; !runner::sandboxAvailable(&why)) GTEST_SKIP() << "no sandbox: " << why;
        sandboxed.sandbox = true;
    }
    Options sandboxed;
};

// Above the working directory nothing is the program's; /tmp is a private one, gone with the
// run.
TEST_F(Sandbox, ProgramWritesOnlyInItsWorkingDirectory) {
    const fs::path tmp = fs::path("/tmp") / ("runner-escape-tmp-" + ownPid());
    const std::string script = "echo in > inside\necho out > ../above\necho out > " + tmp.string() +
                               " && cat " + tmp.string() + "\n";
    const Result r = run({"/bin/sh", "-c", script}, "", {}, sandboxed);
    EXPECT_FALSE(fs::exists(tmp));
    fs::remove(tmp);
    EXPECT_EQ(r.files, std::vector<runner::Entry>{runner::file("inside", "in\n")});
    EXPECT_EQ(r.out, "out\n");
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    // The folder above is the jail's own, read-only to every run.
    EXPECT_TRUE(lines(r.err)[0].ends_with("Read-only file system")) << r.err;
}

TEST_F(Sandbox, ProgramCannotReachTheNetwork) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    const Result outside = run({PROBE_PATH, "connect", port}, "");
    EXPECT_EQ(outside.out, "connected\n") << outside.err;
    const Result inside = run({PROBE_PATH, "connect", port}, "", {}, sandboxed);
    close(listener);
    EXPECT_EQ(inside.ending(), "exit status 1");
    EXPECT_TRUE(inside.err.starts_with("cannot connect")) << inside.err;
}

TEST_F(Sandbox, ProgramSeesOnlyItsOwnProcesses) {
    const std::string script =
        "echo $$; if [ -e /proc/" + ownPid() + " ]; then echo sees the caller; fi";
    EXPECT_EQ(lines(run({"/bin/sh", "-c", script}, "").out).at(1), "sees the caller");
    const Result r = run({"/bin/sh", "-c", script}, "", {}, sandboxed);
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
    EXPECT_LT(std::stoi(r.out), 10) << "its process number";
}

// The candidate's folder is in sight where the rules for a script's folder allow it, and a
// scratch folder or a folder that holds the caller never is.
TEST_F(Sandbox, CandidatesFolderIsShownUnderTheRulesOfAScriptsFolder) {
    const fs::path folder = fs::path("/var/tmp") / ("runner-learner-" + ownPid());
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(folder / "notes") << "the learner's own\n";
    fs::permissions(folder / "notes", fs::perms::owner_all | fs::perms::others_read);
    const auto shown = [&](const std::string& dir) {
        Options options = sandboxed;
        options.folder = dir;
        // Named in a script, not as an argument, which would be in sight as a script is.
        return run({"/bin/sh", "-c", "cat " + (folder / "notes").string()}, "", {}, options);
    };
    EXPECT_EQ(shown(folder.string()).out, "the learner's own\n");
    EXPECT_EQ(shown("").out, "");
    EXPECT_EQ(shown("/var/tmp").out, "");
    EXPECT_EQ(shown("/").out, "");
    fs::remove_all(folder);
}

// Also in the runs after the first, whose scratch /tmp is emptied around it: a script, whose
// folder /tmp is not in sight, and a compiled program deep under /tmp, in sight alone.
TEST_F(Sandbox, ProgramUnderTmpIsReachable) {
    const ScopedScript script(fs::path("/tmp") / ("runner-candidate-" + ownPid()),
                              "#!/bin/sh\necho reachable \"$1\"\n");
    const fs::path top = fs::path("/tmp") / ("runner-candidates-" + ownPid());
    const fs::path deep = top / "a" / "b" / "c" / "echo";
    fs::create_directories(deep.parent_path());
    for (fs::path dir = deep.parent_path(); dir != top.parent_path(); dir = dir.parent_path())
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::copy_file("/bin/echo", deep);
    const std::vector<std::vector<std::string>> commands = {
        {script.path.string(), "argument"}, {deep.string(), "reachable", "argument"}};
    for (int round = 0; round < 3; ++round) {
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0] + ", run " + std::to_string(round + 1));
            const Result r = run(command, "", {}, sandboxed);
            EXPECT_EQ(r.ending(), "exit status 0") << r.err;
            EXPECT_EQ(r.out, "reachable argument\n");
        }
    }
    fs::remove_all(top);
}

TEST_F(Sandbox, ProgramEndsAsWithoutIt) {
    struct Row {
        std::vector<std::string> command;
        std::string ending;
    };
    const Row rows[] = {
        {{"/bin/sh", "-c", "exit 3"}, "exit status 3"},
        {{"/bin/sh", "-c", "kill -SEGV $$"}, "killed by signal 11 (Segmentation fault)"},
        {{"/bin/sleep", "30"}, "timed out"},
        {{"/usr/bin/env"}, "exit status 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command.back());
        // A short timeout for the program that hangs; the usual one for those that end by
        // themselves, however busy the machine.
        Options plain = withTimeout(row.ending == "timed out" ? 300ms : Options{}.timeout);
        plain.minimalEnvironment = true;
        Options boxed = plain;
        boxed.sandbox = true;
        const Result without = run(row.command, "", {}, plain);
        const Result with = run(row.command, "", {}, boxed);
        EXPECT_EQ(without.ending(), row.ending);
        EXPECT_EQ(with.ending(), row.ending);
        EXPECT_EQ(with.out, without.out);
    }
    // The whole environment too, where PWD names each run's own working directory.
    auto environment = [](const Result& r) {
        const std::string workDir = "PWD=" + (fs::temp_directory_path() / "program-test-").string();
        std::vector<std::string> vars = lines(r.out);
        for (std::string& var : vars) {
            if (var.starts_with(workDir) || var == "PWD=/case") var = "PWD=(the working directory)";
        }
        return vars;
    };
    EXPECT_EQ(environment(run("/usr/bin/env", "", {}, sandboxed)),
              environment(run("/usr/bin/env", "")));
}

// Field 6 of /proc/self/stat is the session: a session of its own cuts the program off from
// the caller's terminal.
TEST(Runner, ProgramLeadsASessionOfItsOwn) {
    const Result r = run({"/bin/sh", "-c", "echo $$; exec cut -d' ' -f6 /proc/self/stat"}, "");
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    const std::vector<std::string> found = lines(r.out);
    ASSERT_EQ(found.size(), 2u) << r.out;
    EXPECT_EQ(found[1], found[0]);
}

// In the sandbox, the session is 0 when its leader is outside the process namespace: the
// caller's session, and with it the caller's terminal.
TEST_F(Sandbox, ProgramIsCutOffFromTheCallersTerminal) {
    const Result r = run({"/bin/sh", "-c", "cut -d' ' -f6 /proc/self/stat"}, "", {}, sandboxed);
    EXPECT_EQ(r.ending(), "exit status 0") << r.err;
    EXPECT_NE(r.out, "0\n");
    EXPECT_NE(r.out, "");
}

}  // namespace

namespace {

// Run as a user of its own (as root, without the sandbox), a program's files are listed as it
// left them, though its working directory, in the machine's /tmp, is that user's too and what
// the user leaves there is removed after the run.
TEST(Runner, AnUnprivilegedRunsFilesAreListedBeforeItsLeftoversGo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    runner::Options options;
    options.unprivileged = true;
    const runner::Result r = runner::run({"/bin/sh", "-c", "echo x > out.txt"}, "", {}, options);
    ASSERT_EQ(r.ending(), "exit status 0") << r.err;
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0].name, "out.txt");
    EXPECT_EQ(r.files[0].content, "x\n");
}

}  // namespace
