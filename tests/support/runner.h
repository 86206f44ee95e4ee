// Black-box program runner shared by every program's tests.
//
// run() starts a built program in a fresh temporary directory that holds the given fixture
// files, writes the stdin bytes and closes stdin, collects stdout and stderr completely and
// reports how the program ended and which files it left behind. Stdin, stdout and stderr are
// served in one poll loop, so a program that prints a lot before it reads, or stops reading
// early, neither deadlocks nor kills the test with SIGPIPE. A program that runs past the
// timeout is killed and reported as timed out.
//
// The rest of this header builds on run(): a table-driven case and its comparison, the
// "stdout is /dev/full" check, and a seeded random-input property check.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One entry of the program's working directory, before or after a run.
struct Entry {
    enum class Kind { file, directory, symlink };
    std::string name;
    Kind kind = Kind::file;
    std::string content;  // the bytes of a file, or the target of a symbolic link

    bool operator==(const Entry&) const = default;
};

Entry file(std::string name, std::string content);
Entry directory(std::string name);
Entry symlink(std::string name, std::string target);
void PrintTo(const Entry& entry, std::ostream* os);

struct Options {
    std::chrono::milliseconds timeout{10'000};
    bool stdoutToDevFull = false;     // stdout is /dev/full instead of a pipe
    // stdin stays open after the input, as a terminal or a waiting writer leaves it: a program
    // that reads past what it needs waits until the timeout.
    bool keepStdinOpen = false;
    std::size_t addressSpaceLimit = 0;  // RLIMIT_AS for the program in bytes; 0 for none
};

struct Result {
    std::string out;
    std::string err;
    int status = -1;        // exit status, when the program exited
    int signal = 0;         // the signal that ended it, or 0
    bool timedOut = false;  // killed after Options::timeout
    // The program's peak resident memory. Linux starts the count of a forked child at the
    // resident size of the test process when it forks, so a test that checks a ceiling keeps
    // large inputs out of its own memory (a file written beforehand, linked in as a fixture).
    long maxRssKiB = 0;
    std::vector<Entry> files;  // the working directory afterwards, sorted by name

    // "exit status 1", "killed by signal 11", "timed out": for failure messages.
    std::string ending() const;
};

// Exit status with which a sanitizer report ends the program; never one of the suite's own.
inline constexpr int sanitizerStatus = 86;

Result run(const std::string& program, std::string_view input,
           const std::vector<Entry>& fixtures = {}, const Options& options = {});

// True in the sanitizer build, where the programs' memory use and address space say nothing
// about the programs themselves.
bool sanitized();

// Shows bytes readably in a failure message: printable ASCII as is, the rest escaped.
std::string escaped(std::string_view bytes);

// One row of a program's table of cases.
struct Case {
    std::string name = "";  // the test's name: letters, digits and underscores
    std::string input = "";  // the bytes written to stdin
    std::string out = "";    // the whole expected stdout
    int status = 0;     // the expected exit status
    std::vector<Entry> files = {};  // the working directory before the run
    // The whole working directory expected afterwards, for a program that writes files.
    std::optional<std::vector<Entry>> after = std::nullopt;
    std::string err = "";  // the whole expected stderr
};

void PrintTo(const Case& c, std::ostream* os);

// Name generator for INSTANTIATE_TEST_SUITE_P: the case's own name.
std::string caseName(const testing::TestParamInfo<Case>& info);

// Runs the case and compares stdout, stderr, the exit status and, where the case gives it,
// the directory left behind.
void expectCase(const std::string& program, const Case& c, const Options& options = {});

// The text this platform's printf gives for value with the given number of decimals ("%.*f"),
// for expectations whose digits or not-a-number text are the platform's to choose.
std::string printed(double value, int decimals);

// Compares long texts, naming the first byte that differs rather than printing them whole.
void expectSameBytes(const std::string& actual, const std::string& expected,
                     std::string_view what = "stdout");

// An input body for a program that reads stdin in blocks of blockSize bytes, laid out after a
// header of headerSize bytes: for every b from 0 to the length of longToken(b), one block
// boundary falls b bytes into longToken(b) (0: just before it; its length: just after it), and
// one more boundary falls inside a run of white space, with which the body ends. The numbered
// short fillers fill the gaps. Tokens are separated by a blank or a line end, in turn.
struct BlockLayout {
    std::string body;
    std::vector<std::string> tokens;  // in input order
    void add(const std::string& token);
};
BlockLayout straddlingLayout(std::size_t headerSize, std::size_t blockSize,
                             const std::function<std::string(std::size_t)>& longToken,
                             const std::function<std::string(std::size_t)>& filler);

// Runs the program with stdout on /dev/full: a program that cannot write its output must say
// so in exactly one line on stderr and end with status 1.
void expectStdoutFullFails(const std::string& program, std::string_view input,
                           const std::vector<Entry>& fixtures = {});

// Seeded random inputs made from the seeds: byte flips, truncation, inserted extreme numbers,
// long tokens, NUL bytes and junk. Each run must end within the timeout, not by a signal and
// without a sanitizer report, with one of the allowed statuses; a run ending with status 1
// must end its stdout with an "Error: " message (after a prompt, where there is one).
// The environment variable RANDOM_INPUT_SEED, when set, replaces the seed. The input goes to stdin, or into the file
// named by inputFile when that is not empty. A failure names the seed and the input.
struct PropertyCheck {
    std::vector<std::string> seeds;
    std::vector<int> allowedStatuses = {0, 1};
    std::string inputFile = "";       // the mutated bytes go into this file instead of stdin
    std::string stdinForFile = "";    // stdin when the input goes into a file
    int runs = 100;
    std::uint64_t seed = 20261221;
};
void expectSurvivesRandomInput(const std::string& program, const PropertyCheck& check);

}  // namespace runner
