// The run's own types: an entry of its working directory, what its standard input and output
// are, the options of a run and what it ended with. Every part of the engine below the runner
// (the working directory, the sandbox and its protocol) and every caller builds on these.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// One entry of the program's working directory, before or after a run.
struct Entry {
    // other: a fifo, socket or device the program left, never opened; only in a listing.
    enum class Kind { file, directory, symlink, other };
    std::string name;
    Kind kind = Kind::file;
    // The bytes of a file, the target of a symbolic link, or what an other is: "fifo",
    // "socket", "character device", "block device" or "unknown".
    std::string content;
    // A file the listing did not read whole (past its bound, see Options::outputLimit, or
    // unreadable): content holds only its first bytes. Never equal to an entry made by file().
    bool cut = false;

    bool operator==(const Entry&) const = default;
};

Entry file(std::string name, std::string content);
Entry directory(std::string name);
Entry symlink(std::string name, std::string target);

// What the program's standard input is.
enum class Stdin {
    pipe,       // a pipe that carries the input bytes
    closed,     // no descriptor 0 at all
    directory,  // a directory opened for reading: every read fails (EISDIR)
    // A regular file that holds the input: each read gets all it asks for up to the end, so
    // where a read ends depends on the input's layout alone, not on how it was written.
    file,
    // A Unix stream socket whose peer writes the input and then resets the connection: the
    // read after the input fails with ECONNRESET instead of finding the end of the input.
    resetSocket,
    // A pseudo-terminal that is stdout too, in raw mode (no echo, no line editing, line ends
    // as printed), so that stdout holds the program's bytes alone. A terminal's input never
    // ends: the program must answer without waiting for more. See Options::typeAfter.
    terminal,
};

// What the program's standard output is.
enum class Stdout {
    pipe,     // a pipe whose bytes the run collects
    devFull,  // /dev/full: every write fails (ENOSPC)
    closed,   // no descriptor 1 at all, as after `program >&-`
};

// How long a program that waits for input must have printed nothing before it is called
// waiting: longer than a program takes to print its answer once its last input is read, and
// short beside the timeout. Printing is what counts: a program still computing is running,
// not blocked reading.
inline constexpr std::chrono::milliseconds defaultWaitingQuiet{1000};

struct Options {
    std::chrono::milliseconds timeout{10'000};
    // stdin stays open after the input, as a terminal or a waiting writer leaves it: a program
    // that reads past what it needs waits for more (see waitingQuiet).
    bool keepStdinOpen = false;
    Stdin stdinKind = Stdin::pipe;
    // Where stdin stays open (keepStdinOpen, Stdin::terminal): once all the input is given
    // and read, and the program has printed nothing for this long and is blocked reading
    // stdin, the run ends at once with waitingForInput instead of at the timeout. 0: never.
    std::chrono::milliseconds waitingQuiet = defaultWaitingQuiet;
    // With keepStdinOpen: a program found waiting so once its stdout holds exactly these bytes
    // (the whole answer) is given the end of its input instead (stdin is closed) and the run
    // goes on, for a program that may read on after it has answered. One found waiting before
    // that ends as above.
    std::optional<std::string> endInputWhenWaitingAfter = std::nullopt;
    Stdout stdoutKind = Stdout::pipe;
    std::size_t addressSpaceLimit = 0;  // RLIMIT_AS for the program in bytes; 0 for none
    // At most this many bytes of stdout and of stderr are kept; a program that prints more is
    // killed and reported with outputLimitHit. The files the program writes are held to the
    // same size (RLIMIT_FSIZE: a write past it fails, and the program is killed by SIGXFSZ
    // unless it ignores that), and the listing of its directory afterwards reads at most this
    // many bytes of files in all beyond what the fixture files held, in name order: a file past
    // that is listed cut. 0 for no limit on any of these.
    std::size_t outputLimit = 0;
    // With Stdin::terminal: the input is typed only once stdout shows these bytes, as a user
    // waits for the prompt; a program that waits for its input before the prompt is on the
    // screen waits until the timeout. Empty: typed at once.
    std::string typeAfter = "";
    // With Stdin::terminal, in place of typeAfter: the input is typed one line at a time, each
    // once the program waits for input with nothing new on the screen, or, for a program whose
    // waiting cannot be told, once it has shown something and its screen has been still for
    // half a second since, as a user types at a console; Result::typedAt tells where each line
    // was typed.
    bool typeEachLine = false;
    // stdout is a memory file sealed against writing: every write fails with EPERM.
    bool stdoutSealed = false;
    // RLIMIT_FSIZE for the program in bytes, with SIGXFSZ ignored: a write past it fails with
    // EFBIG, and the program goes on. 0 for none (outputLimit still holds).
    std::size_t fileSizeLimit = 0;
    // The program's environment holds only PATH and LC_ALL=C, instead of the caller's with the
    // locale pinned to C, the sanitizers' exit status set and PWD naming the working directory.
    bool minimalEnvironment = false;
    // The program runs in the sandbox (jail.h): it sees, read-only, the system's program and
    // library folders, a few files of /etc, itself, its interpreter's installation and the
    // folders in `allow`; its working directory (/case) is the one place it may write but for
    // empty private /tmp, /var/tmp, /run, /home, /root and /dev/shm; it has no network, its
    // own process and IPC namespaces, no capability, an unprivileged user, and a system-call
    // filter against making namespaces and mounting. Nothing it leaves outlives the run.
    bool sandbox = false;
    std::vector<std::string> allow = {};
    // In the sandbox: the folder the candidate was found in (a learner's folder), shown
    // read-only like a script's folder, under the same rules (never the root, a scratch
    // folder, the caller's home or above it, nor a folder holding the checker). Every program
    // of one folder then has the same view, and one sandbox per worker serves them all.
    std::string folder = "";
    // Without the sandbox, as root: the program runs as an unprivileged user of its own,
    // which cannot signal or trace the caller or another run, and whatever it leaves running
    // is killed when the run ends. (No effect when the caller is not root.)
    bool unprivileged = false;
    // Limits on the whole run, all its processes together, 0 for none. In the sandbox,
    // memoryLimit and processLimit are held by a control group where the machine lets the
    // runner make one (cgroup v2, or v1's memory and pids); otherwise, and without the sandbox,
    // memoryLimit becomes a limit on each process's private writable memory (RLIMIT_DATA,
    // which address space reserved but not writable does not count, as a JVM's or V8's; not
    // in the sanitizer build, whose shadow memory counts) and processLimit a limit on the
    // processes of the run's user (unprivileged runs and the sandbox only).
    std::size_t memoryLimit = 0;
    unsigned processLimit = 0;
    // In the sandbox: the working directory's size and number of entries, and the size of the
    // private scratch folders together.
    std::size_t diskLimit = 64 << 20;
    std::size_t entryLimit = 10'000;
    std::size_t scratchLimit = 64 << 20;
};

struct Result {
    std::string out;
    std::string err;
    int status = -1;              // exit status, when the program exited
    int signal = 0;               // the signal that ended it, or 0
    bool timedOut = false;        // killed after Options::timeout
    bool outputLimitHit = false;  // killed for printing more than Options::outputLimit
    bool memoryLimitHit = false;  // killed for using more than Options::memoryLimit
    // Ended early because it waited for input: it had read all the input given, printed
    // nothing for Options::waitingQuiet and was blocked reading stdin, which stays open.
    bool waitingForInput = false;
    // Ended because its sandbox went away (the kernel killed the jail's init, say): the run
    // says nothing of the program, and the next run has a sandbox of its own again.
    bool sandboxLost = false;
    // The program's peak resident memory. Linux starts the count of a forked child at the
    // resident size of the calling process when it forks, so a test that checks a ceiling
    // keeps large inputs out of its own memory (see LargeFile).
    long maxRssKiB = 0;
    // The working directory afterwards, sorted by name; subdirectories are listed, not entered.
    // Empty when the program removed its working directory or put something else in its place.
    std::vector<Entry> files;
    // With Options::typeEachLine: the size of stdout when each line of the input was typed, in
    // the order of the lines; a line never typed has none.
    std::vector<std::size_t> typedAt = {};

    // "exit status 1", "killed by signal 11 (Segmentation fault)", "timed out",
    // "waited for more input", "printed more than N bytes", "used more than the memory
    // limit", "the sandbox was lost": for reports.
    std::string ending() const;
};

// Exit status with which a sanitizer report ends the program; never one of the suite's own.
inline constexpr int sanitizerStatus = 86;

// True in the sanitizer build, where the programs' memory use and address space say nothing
// about the programs themselves.
inline bool sanitized() {
#ifdef RUNNER_SANITIZED
    return true;
#else
    return false;
#endif
}

}  // namespace runner
