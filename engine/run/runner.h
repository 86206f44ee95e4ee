// Black-box program runner shared by every program's tests and by the checker.
//
// run() starts a program in a fresh temporary directory that holds the given fixture files,
// writes the stdin bytes and closes stdin, collects stdout and stderr completely and reports
// how the program ended and which files it left behind. Stdin, stdout and stderr are served in
// one poll loop, so a program that prints a lot before it reads, or stops reading early,
// neither deadlocks nor kills the caller with SIGPIPE. A program that runs past the timeout is
// killed and reported as timed out; where stdin stays open, one that waits for more input is
// seen to (waiting.h) and killed at once, reported as waiting for input. The program leads a
// session and process group of its own, killed when the program has ended or is killed:
// nothing it started outlives the run, unless it left the group (possible only without the
// sandbox). Nothing here depends on GoogleTest.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/run_types.h"

namespace runner {

// Thrown by run when no sandbox can be made on this machine: there is no probe before the
// first sandboxed run, whose jail is the test. why() says what failed.
class NoSandbox : public std::runtime_error {
public:
    explicit NoSandbox(const std::string& why)
        : std::runtime_error("runner: no sandbox: " + why), why_(why) {}
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

// Runs command[0] with the arguments command[1...]; command[0] is a path (a relative one from
// the caller's current directory, not the working directory), or a name looked up in PATH
// when it holds no slash. A command that cannot be started ends with exit status 127 and a
// line on stderr. Throws on a fault of the caller or of the machine (an empty command, input
// for a stdin that takes none, options that contradict each other or that the sandbox refuses,
// a fixture that cannot be written or is of kind other); throws NoSandbox where the sandbox
// asked for cannot be made.
Result run(const std::vector<std::string>& command, std::string_view input,
           const std::vector<Entry>& fixtures = {}, const Options& options = {});
Result run(const std::string& program, std::string_view input,
           const std::vector<Entry>& fixtures = {}, const Options& options = {});
// So that run({"python3", "x.py"}, ...) is not taken for the std::string overload.
Result run(std::initializer_list<std::string> command, std::string_view input,
           const std::vector<Entry>& fixtures = {}, const Options& options = {});

// Why a run shows that its program never started, or empty: nothing printed on stdout, and
// either the status of a command that could not be found or executed (127, 126: the runner's
// own "cannot execute", a shell's, a shim's), or an interpreter that says it cannot open the
// script the command names. The reason is the line of stderr that tells it.
std::string startFailure(const Result& result, const std::vector<std::string>& command);

// Kills every program running now, and what it started, removes every working directory of a
// run outside the sandbox and ends every sandbox with the runs in it; for a caller that is
// about to end on a signal.
void stopEveryRun();

// Ends the sandboxes kept for later runs that no run holds now, for a caller whose runs are
// over; a later run starts another. They end with the process otherwise.
void endIdleSandboxes();

// Files that no sandboxed run may see, whatever its view (our own build of the programs, say):
// where one lies in a folder the sandbox shows whole, that folder is shown without it. The
// checker itself and the sandbox's init are such files already.
void hideFromSandbox(const std::vector<std::string>& paths);

// Whether runs with Options::sandbox can work on this machine; when not, why says why. Asked
// before any sandboxed run has made a jail, it makes one and runs a program in it: a probe for
// tests that skip without a sandbox. The checker does not ask: its first run is the test.
bool sandboxAvailable(std::string* why = nullptr);

// A large file written once outside any working directory and removed again when this object
// goes, whatever happens in between. link() puts it into a case's directory as a symbolic
// link, so that neither the caller nor the fixture list holds its bytes.
class LargeFile {
public:
    // The file holds `size` bytes: `pattern` repeated, cut at the end.
    LargeFile(std::string_view pattern, std::size_t size);
    ~LargeFile();
    LargeFile(const LargeFile&) = delete;
    LargeFile& operator=(const LargeFile&) = delete;

    const std::string& path() const { return path_; }
    Entry link(std::string name) const { return symlink(std::move(name), path_); }

private:
    std::string path_;
};

}  // namespace runner
