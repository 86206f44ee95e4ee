// The case tables: what each program must print, byte for byte, as data. The same rows run
// against this suite's build under CTest and against anyone's build under the checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judge/draw.h"
#include "run/run_types.h"

namespace runner {

// What a row checks.
//   defined:   the program's own dialogue, texts, refusals and statuses, for input whose handling
//              the program's description lays down: every correct implementation prints these
//              bytes, a plain C one with fixed buffers and unchecked reads included.
//   hardening: this suite's own choices for input the description leaves open (the end of the
//              input, text that is not a number, values out of range, NUL bytes, words past a
//              stated buffer size, sums past 32 bits, running out of memory, output that cannot
//              be written).
//   random:    no row of a table: a random input whose expectation is what our own build did
//              on it (fromReference, verdict.h).
enum class Kind { defined, hardening, random };

// One row of a program's table of cases.
struct Case {
    std::string name = "";          // the case's name: letters, digits and underscores
    std::string input = "";         // the bytes written to stdin
    std::string out = "";           // the whole expected stdout
    int status = 0;                 // the expected exit status
    std::vector<Entry> files = {};  // the working directory before the run
    // The whole working directory expected afterwards, for a program that writes files.
    std::optional<std::vector<Entry>> after = std::nullopt;
    std::string err = "";  // the whole expected stderr
    // Set where stdout shows a not-a-number or an infinity whose text the program's description
    // leaves to the platform: a run passes that spells such a number as any language prints it
    // ("nan", "-nan", "NaN"; "inf", "Infinity"; see expectedStdout, differences.h).
    bool anyNonFiniteSpelling = false;
    Kind kind = Kind::defined;
    int points = 1;  // what the case is worth when it passes
    std::string hint =
        "";  // the row's own hint, where the one named from the difference would mislead
    // The difference that the row's own hint is about: the hint is shown only where that
    // difference happened; otherwise the hint named from the difference stands, and the row's
    // hint follows it. hintAbout is a piece of the expected stdout or of an expected file's
    // contents, inside which the first difference lies; hintOnWaiting, a run that does not end
    // by itself (out of time, or waiting for input).
    std::string hintAbout = "";
    bool hintOnWaiting = false;
    bool boundary = false;  // a value lies exactly on a limit that a comparison tests
    // How the run is set up, where the row needs more than a pipe for stdin and one for stdout.
    Stdin stdinKind = Stdin::pipe;
    bool keepStdinOpen = false;
    // With keepStdinOpen: a program that waits for more input once it has read all of it and
    // printed the whole of `out` is given the end of its input then, and judged on what it
    // prints and returns in the end: for a row about the answer coming before the input ends.
    // Otherwise a program that waits for more ends the run there ("waited for more input").
    bool mayWaitAfterAnswering = false;
    Stdout stdoutKind = Stdout::pipe;
    std::size_t addressSpaceLimit = 0;  // runs only where the build reserves no huge address space
    // With Stdin::terminal: the input is typed once stdout shows these bytes (the prompt).
    std::string typeAfter = "";
    bool stdoutSealed = false;      // every write to stdout fails (EPERM)
    std::size_t fileSizeLimit = 0;  // a write past this size of a file fails (EFBIG)
    // Set for a row too large to build with every table: the row in the table gives its name,
    // kind and set-up, and makeWhole() makes the whole row, input and expectations, when it
    // runs (see whole()).
    std::function<Case()> makeWhole = nullptr;
};

// The row to run for c: c itself, or the whole row that c.makeWhole() makes.
Case whole(Case c);

// Sets the kind of every row.
std::vector<Case> defined(std::vector<Case> rows);
std::vector<Case> hardening(std::vector<Case> rows);
// The rows of several groups, in order.
std::vector<Case> join(std::vector<std::vector<Case>> groups);

// The options for running c: base with the row's own set-up applied.
Options optionsFor(const Case& c, Options base = {});

// One input of a program: its stdin bytes and the files of its working directory.
struct Input {
    std::string stdinBytes;
    std::vector<Entry> files;
};

// One program's table.
struct Table {
    std::string program;      // its name, as the checker finds it in a directory
    std::vector<Case> cases;  // names unique within the table
    // A valid input of the kind the program's description allows, edge values included; one on
    // which a plain C program with the stated buffers agrees with this suite's build. Empty for
    // a program that reads nothing.
    std::function<Input(Draw&)> random = nullptr;
};

// ---- Rows that several tables share -------------------------------------------------------

// How a refused token appears in its message: quoted when it is at most 20 bytes of printable
// ASCII, left out otherwise, control bytes and NUL never echoed. `row(token, shown)` builds the
// case in which the program refuses `token`; `shown` is what its message quotes, ` ("token")`,
// or nothing. The rows are hardening rows, named after what they show.
std::vector<Case> quotingRows(
    const std::function<Case(const std::string& token, const std::string& shown)>& row);

// A value far beyond the memory the program may have: `row(token)` builds the case in which
// `token` (24 MiB of `digit`) stands for a value; the address space is held to 16 MiB and
// the expected output is the row's "... not enough memory." line. The 24 MiB are made only
// when the row runs: the table holds the row as `row` makes it for an empty token, with
// makeWhole set.
Case outOfMemoryCase(const std::function<Case(const std::string& token)>& row, char digit = '7');

// Standard output on /dev/full: the run must end with status 1 and the one line
// "Error: output: cannot write (<strerror(ENOSPC)>).\n" on stderr.
Case stdoutFullCase(std::string input, std::vector<Entry> files = {});

// Standard output that takes no write at all (a sealed file, EPERM): the run must end with
// status 1 and "Error: output: cannot write (<strerror(EPERM)>).\n" on stderr, the failed
// call's own errno.
Case stdoutSealedCase(std::string input, std::vector<Entry> files = {});

// Standard input that cannot be read (a directory): after `printedBefore` (the prompt, where
// there is one), the run ends with "Error: input: cannot read (<strerror(EISDIR)>).\n".
Case unreadableStdinCase(const std::string& printedBefore);

// Standard input whose read fails in the middle of a token: a socket reset by its peer right
// after `input`, which ends inside a token. After `printedBefore`, the run ends with
// "Error: input: cannot read (<strerror(ECONNRESET)>).\n" and status 1: what was read of the
// token is not taken for a value.
Case resetStdinCase(std::string input, const std::string& printedBefore);

// The dialogue on a terminal, stdin and stdout both: `input` is typed only once stdout shows
// `prompt`, as a user waits for it, and `out` is the whole output. A defined row: a program
// whose prompt does not reach the screen before it waits for its input waits until its time
// is up.
Case terminalCase(std::string input, std::string out, std::string prompt);

// The text this platform's printf gives for value with the given number of decimals ("%.*f"),
// for expectations whose digits or not-a-number text are the platform's to choose.
std::string printed(double value, int decimals);

// "Error: <where>: cannot <doing> (<strerror(error)>)." for expectations that name a system
// error, in this platform's words.
std::string systemError(const std::string& where, const std::string& doing, int error);

}  // namespace runner
