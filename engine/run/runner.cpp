#include "run/runner.h"

#include "run/child.h"
#include "run/command.h"
#include "run/executable.h"
#include "run/waiting.h"
#include "run/workdir.h"
#include "sandbox/confine.h"
#include "sandbox/jail.h"
#include "sandbox/wire.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace runner {
namespace fs = std::filesystem;
using detail::Fd;
using Clock = std::chrono::steady_clock;

std::string Result::ending() const {
    if (sandboxLost) return "the sandbox was lost";
    if (timedOut) return "timed out";
    if (waitingForInput) return "waited for more input";
    // The stream that went past the limit holds exactly the limit's number of bytes.
    if (memoryLimitHit) return "used more than the memory limit";
    if (outputLimitHit)
        return "printed more than " + std::to_string(std::max(out.size(), err.size())) + " bytes";
    if (signal != 0)
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(status);
}

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), "runner: " + what);
}

// A descriptor closed on exec and numbered 3 or above, so that putting the program's
// descriptors in place as 0, 1 and 2 never overwrites another one of them (the caller itself
// may run without a stdin or stdout).
Fd aboveStandard(Fd fd, const char* what) {
    if (!fd) fail(what);
    if (fd.get() > 2) return fd;
    const int moved = fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
    if (moved < 0) fail(what);
    return Fd(moved);
}

struct PipeEnds {
    Fd read, write;
};

PipeEnds makePipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe2");
    Fd read(fds[0]), write(fds[1]);
    return {aboveStandard(std::move(read), "pipe2"), aboveStandard(std::move(write), "pipe2")};
}

// Stdin::file: a memory file that holds the input, read from its start.
Fd inputFile(std::string_view input) {
    Fd fd = aboveStandard(Fd(memfd_create("stdin", MFD_CLOEXEC)), "memfd_create");
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(fd.get(), input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("write the input file");
        done += static_cast<std::size_t>(n);
    }
    if (lseek(fd.get(), 0, SEEK_SET) != 0) fail("lseek the input file");
    return fd;
}

// Options::stdoutSealed: a memory file that no write may change.
Fd sealedFile() {
    Fd fd =
        aboveStandard(Fd(memfd_create("stdout", MFD_CLOEXEC | MFD_ALLOW_SEALING)), "memfd_create");
    if (fcntl(fd.get(), F_ADD_SEALS, F_SEAL_WRITE) != 0) fail("seal the stdout file");
    return fd;
}

// Stdin::resetSocket: the program's end (read) and the runner's (write) of a Unix stream
// socket. A socket closed with bytes unread in it resets the connection, so the byte the
// program's end sends here, never read, turns the runner's close after the input into a reset.
PipeEnds resettingSocket() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) fail("socketpair");
    Fd runnerEnd(fds[0]), programEnd(fds[1]);
    if (::write(programEnd.get(), "x", 1) != 1) fail("write to the socket");
    return {aboveStandard(std::move(programEnd), "socketpair"),
            aboveStandard(std::move(runnerEnd), "socketpair")};
}

// Stdin::terminal: the master (write) and the slave (read) of a pseudo-terminal in raw mode.
// Opened without becoming the caller's controlling terminal; the program, in a session of its
// own, gets none either.
PipeEnds rawTerminal() {
    Fd master =
        aboveStandard(Fd(::open("/dev/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC)), "open /dev/ptmx");
    std::array<char, 64> name{};
    if (grantpt(master.get()) != 0 || unlockpt(master.get()) != 0 ||
        ptsname_r(master.get(), name.data(), name.size()) != 0) {
        fail("unlock the terminal");
    }
    Fd slave =
        aboveStandard(Fd(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC)), "open the terminal");
    termios mode{};
    if (tcgetattr(slave.get(), &mode) != 0) fail("tcgetattr");
    cfmakeraw(&mode);
    if (tcsetattr(slave.get(), TCSANOW, &mode) != 0) fail("tcsetattr");
    return {std::move(slave), std::move(master)};
}

Fd duplicate(const Fd& fd) { return aboveStandard(Fd(fcntl(fd.get(), F_DUPFD_CLOEXEC, 3)), "dup"); }

// The runs outside the sandbox going on now: their process groups, users and working
// directories, for stopEveryRun.
struct Live {
    std::mutex mutex;
    std::set<pid_t> groups;
    std::set<uid_t> users;
    std::set<std::string> dirs;
};
Live& live() {
    static Live* const runs = new Live;  // never destroyed: a signal may come at exit
    return *runs;
}

template <class T>
void note(std::set<T> Live::*list, const T& item, bool on) {
    Live& l = live();
    const std::lock_guard lock(l.mutex);
    if (on) {
        (l.*list).insert(item);
    } else {
        (l.*list).erase(item);
    }
}

// A fresh directory under the system's temporary directory, removed with all it holds.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "program-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
        path_ = pattern;
        note(&Live::dirs, path_.string(), true);
    }
    ~TempDir() {
        detail::removeTree(path_);
        note(&Live::dirs, path_.string(), false);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What the listing may read of files in all: what the fixture files held and the output limit.
std::size_t listingBudget(const std::vector<Entry>& fixtures, const Options& options) {
    if (options.outputLimit == 0) return std::numeric_limits<std::size_t>::max();
    std::size_t budget = options.outputLimit;
    for (const Entry& entry : fixtures) {
        if (entry.kind == Entry::Kind::file) budget += entry.content.size();
    }
    return budget;
}

// The program's environment: only PATH and the C locale, or ours with the locale pinned to C,
// sanitizer reports given their own exit status and PWD naming the working directory (as
// bubblewrap sets it).
std::vector<std::string> childEnvironment(bool minimal, const std::string& workDir) {
    if (minimal) return {"PATH=" + searchPath(), "LC_ALL=C"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view var(*e);
        if (var.starts_with("ASAN_OPTIONS=") || var.starts_with("UBSAN_OPTIONS=") ||
            var.starts_with("LC_") || var.starts_with("LANG=") || var.starts_with("PWD=")) {
            continue;
        }
        env.emplace_back(var);
    }
    const std::string code = std::to_string(sanitizerStatus);
    env.push_back("PWD=" + workDir);
    env.push_back("LC_ALL=C");
    env.push_back("ASAN_OPTIONS=exitcode=" + code + ":allocator_may_return_null=1");
    env.push_back("UBSAN_OPTIONS=exitcode=" + code + ":halt_on_error=1:print_stacktrace=1");
    return env;
}

// The arguments to execute: the command, its program's path resolved.
std::vector<std::string> childArguments(const std::vector<std::string>& command) {
    std::vector<std::string> args = {programPath(command[0])};
    args.insert(args.end(), command.begin() + 1, command.end());
    return args;
}

void ignoreSigpipeOnce() {
    static const bool done = [] {
        ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

// The program leads a session and so a process group of its own: killing the group kills what
// it started too, unless that left the group. The program itself is killed also when it left
// the group, or has not yet made it.
void killGroup(pid_t pid) {
    if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
}

// A started program and the caller's ends of its pipes (none where the program has no pipe).
// A program still running when this goes is killed and waited for, whatever happened.
struct Child {
    pid_t pid = -1;                     // without the sandbox
    detail::JailRun* jailed = nullptr;  // or in it
    Fd in, out, err;
    Fd heldStdin;  // stdin, written and kept open for Options::keepStdinOpen
    bool reaped = false;
    // What the program's stdin is, to tell a read of it; not known for no stdin.
    std::optional<detail::StdinIdentity> stdinIdentity;

    // Whether the program waits for input now (waiting.h).
    bool waitsForInput() {
        if (!stdinIdentity) return false;
        if (jailed != nullptr) return jailed->waitsForInput();
        const Fd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return proc &&
               detail::waitsForInput(proc.get(), pid, detail::Members::session, *stdinIdentity);
    }

    void kill() {
        if (jailed != nullptr) {
            jailed->kill();
        } else {
            killGroup(pid);
        }
    }
    ~Child() {
        if (pid > 0 && !reaped) {
            killGroup(pid);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The descriptors the program gets as 0, 1 and 2 (where it gets one), and the caller's ends.
struct Pipes {
    Fd childIn, childOut, childErr;
    Fd in, out, err;

    std::optional<detail::StdinIdentity> stdinIdentity() const {
        detail::StdinIdentity id;
        if (!childIn || !detail::identify(childIn.get(), id)) return std::nullopt;
        return id;
    }
};

// workDir is the directory a Stdin::directory opens; in the sandbox, the init opens its own.
// input is what a Stdin::file holds.
Pipes makePipes(const Options& options, const std::string& workDir, std::string_view input = {}) {
    Pipes p;
    switch (options.stdinKind) {
    case Stdin::pipe: {
        PipeEnds ends = makePipe();
        p.childIn = std::move(ends.read);
        p.in = std::move(ends.write);
        break;
    }
    case Stdin::closed: break;
    case Stdin::directory:
        if (!workDir.empty()) {
            p.childIn =
                aboveStandard(Fd(::open(workDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                              "open the working directory");
        }
        break;
    case Stdin::file: p.childIn = inputFile(input); break;
    case Stdin::resetSocket: {
        PipeEnds ends = resettingSocket();
        p.childIn = std::move(ends.read);
        p.in = std::move(ends.write);
        break;
    }
    case Stdin::terminal: {  // stdin and stdout, one terminal
        PipeEnds ends = rawTerminal();
        p.childOut = duplicate(ends.read);
        p.childIn = std::move(ends.read);
        p.in = duplicate(ends.write);
        p.out = std::move(ends.write);
        break;
    }
    }
    if (options.stdinKind == Stdin::terminal) {
        // stdout is the terminal, made above
    } else if (options.stdoutSealed) {
        p.childOut = sealedFile();
    } else {
        switch (options.stdoutKind) {
        case Stdout::pipe: {
            PipeEnds ends = makePipe();
            p.out = std::move(ends.read);
            p.childOut = std::move(ends.write);
            break;
        }
        case Stdout::devFull:
            p.childOut =
                aboveStandard(Fd(::open("/dev/full", O_WRONLY | O_CLOEXEC)), "open /dev/full");
            break;
        case Stdout::closed: break;
        }
    }
    PipeEnds e = makePipe();
    p.err = std::move(e.read);
    p.childErr = std::move(e.write);
    return p;
}

// Starts the program without the sandbox; as `user` unless that is -1.
Child spawn(const std::vector<std::string>& command, const fs::path& dir, const Options& options,
            uid_t user, std::string_view input) {
    const std::string workDir = dir.string();
    Pipes p = makePipes(options, workDir, input);

    // Everything the child needs is prepared before vfork: after it, only system calls, and
    // nothing written to memory, which the child shares with the caller until it executes.
    const std::vector<std::string> argStrings = childArguments(command);
    const std::vector<std::string> envStrings =
        childEnvironment(options.minimalEnvironment, workDir);
    const std::vector<char*> argv = detail::pointers(argStrings);
    const std::vector<char*> envp = detail::pointers(envStrings);
    const std::string cannotExecute = "runner: cannot execute " + command[0] + "\n";
    const std::array<int, 3> standard{p.childIn.get(), p.childOut.get(), p.childErr.get()};
    const bool drop = user != static_cast<uid_t>(-1);
    // An unprivileged run has a user of its own.
    const detail::Limits limits = detail::limitsFor(options, false, drop);

    const pid_t parent = getpid();
    // vfork: a copy of the caller's memory would cost in proportion to all it holds.
    const pid_t pid = vfork();
    if (pid < 0) fail("vfork");
    if (pid == 0) {
        // A session of its own, as bubblewrap's --new-session gives. Out of the caller's process
        // group, it no longer dies with it on a Ctrl-C; it dies when the caller does.
        if (!detail::startChild(standard, true)) _exit(127);
        detail::applyLimits(limits);
        if (chdir(workDir.c_str()) != 0) _exit(127);
        // An IPC namespace of its own, so that no shared memory, queue or semaphore of the run
        // outlives it. Deliberately unchecked: where the kernel does not let root make one (in a
        // container without the capability), the user of its own is the only sandbox there is.
        if (drop) (void)unshare(CLONE_NEWIPC);
        if (drop && !detail::dropPrivileges(user, user)) _exit(127);
        // After the change of user, which clears it. Deliberately unchecked: it fails only for
        // a signal that does not exist.
        (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        detail::executeOrSay(argv, envp, cannotExecute);
    }
    note(&Live::groups, pid, true);
    return Child{pid,  nullptr, std::move(p.in),  std::move(p.out), std::move(p.err),
                 Fd(), false,   p.stdinIdentity()};
}

// How often a program that may wait for input is looked at again, once it has been quiet for
// Options::waitingQuiet: reading /proc costs a few milliseconds.
constexpr std::chrono::milliseconds waitingLookEvery{250};

// Options::typeEachLine: when the next line of the input is typed.
struct LineTyping {
    static constexpr std::chrono::milliseconds look{20};
    // A program whose waiting cannot be told (a JVM's threads wait with timeouts) is typed to
    // once it has shown something and its screen has been still this long since.
    static constexpr std::chrono::milliseconds patience{500};
    bool on = false;
    std::size_t end = 0;  // the end of the line being typed
    bool printed = false;
    Clock::time_point stillSince = Clock::now();  // the last output or the last line typed
    Clock::time_point nextLook = stillSince + look;
    // When the program was last found waiting, the clock's minimum when it was not: what a
    // terminal's program prints reaches the caller a moment after the write, so a program is
    // typed to only once it has been found waiting twice, with nothing printed in between.
    Clock::time_point seenWaiting = Clock::time_point::min();

    void output(Clock::time_point now) {
        printed = true;
        stillSince = now;
    }

    // Whether the next line is typed now: the program waits for input with all it printed
    // read, or has been still for `patience` since it showed something.
    bool due(Child& child, Clock::time_point now) {
        if (now < nextLook) return false;
        nextLook = now + look;
        pollfd pending{child.out.get(), POLLIN, 0};
        if (now - stillSince < look ||
            (poll(&pending, 1, 0) > 0 && (pending.revents & POLLIN) != 0)) {
            seenWaiting = Clock::time_point::min();
            return false;
        }
        bool typeNow = printed && now - stillSince >= patience;
        if (!typeNow && child.waitsForInput()) {
            typeNow = stillSince < seenWaiting;
            seenWaiting = typeNow ? Clock::time_point::min() : now;
        } else {
            seenWaiting = Clock::time_point::min();
        }
        if (typeNow) stillSince = now;
        return typeNow;
    }
};

// One run's loop over the program's stdin, stdout and stderr: it writes the input and reads
// stdout and stderr until all three are closed, the deadline passes or an output goes past the
// limit; the last two kill the program. Where stdin stays open, a program found waiting for
// input (Child::waitsForInput) is killed too, or, with Options::endInputWhenWaitingAfter, given
// the end of its input.
class Pump {
public:
    Pump(Child& child, std::string_view input, const Options& options, Result& result)
        : child_(child),
          input_(input),
          options_(options),
          result_(result),
          watch_(options.waitingQuiet.count() > 0 &&
                 (options.keepStdinOpen || options.stdinKind == Stdin::terminal) &&
                 child.stdinIdentity.has_value()),
          mayType_(options.typeAfter.empty() && !options.typeEachLine),
          typing_{.on = options.typeEachLine},
          limit_(options.outputLimit > 0 ? options.outputLimit : std::string::npos) {
        if (child_.in) fcntl(child_.in.get(), F_SETFL, O_NONBLOCK);
        if (input_.empty()) inputWritten();
    }

    void run(Clock::time_point deadline) {
        while (child_.in || child_.out || child_.err) {
            const Clock::time_point now = Clock::now();
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            if (left.count() <= 0) {
                end(&Result::timedOut);
                return;
            }
            if (endedWaiting(now)) return;
            if (watch_ && quietSince_) {
                left =
                    std::min(left, std::chrono::ceil<std::chrono::milliseconds>(nextLook_ - now));
                left = std::max(left, std::chrono::milliseconds(1));
            }
            if (typing_.on && !mayType_ && child_.in) left = typeNextLine(now, left);
            std::array<pollfd, 3> fds{pollfd{mayType_ ? child_.in.get() : -1, POLLOUT, 0},
                                      pollfd{child_.out.get(), POLLIN, 0},
                                      pollfd{child_.err.get(), POLLIN, 0}};
            if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) {
                if (errno == EINTR) continue;
                fail("poll");
            }
            if (child_.in && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) writeInput();
            if (readOutput(child_.out, result_.out, fds[1].revents, true) ||
                readOutput(child_.err, result_.err, fds[2].revents, false))
                return;
        }
    }

private:
    // Kills the program, and says why.
    void end(bool Result::*why) {
        child_.kill();
        result_.*why = true;
    }

    // Once the input is written, stdin is closed, or with keepStdinOpen held open until the
    // program has ended: then the program never sees the end of its input.
    void inputWritten() {
        if (options_.keepStdinOpen) {
            child_.heldStdin = std::move(child_.in);
        } else {
            child_.in.reset();
        }
        quietSince_ = Clock::now();
        nextLook_ = *quietSince_ + options_.waitingQuiet;
    }

    // Once it is time to look again, whether the program waits for input: then it is killed,
    // and the run ends here (true), or it is given the end of its input.
    bool endedWaiting(Clock::time_point now) {
        if (!watch_ || !quietSince_ || now < nextLook_) return false;
        // Bytes still in the pipe are input not yet read: the program is not done.
        int unread = 0;
        const bool pipeEmpty =
            !child_.heldStdin || options_.stdinKind != Stdin::pipe ||
            (ioctl(child_.heldStdin.get(), FIONREAD, &unread) == 0 && unread == 0);
        if (pipeEmpty && child_.waitsForInput()) {
            // A terminal has no end to give: the run ends there too.
            if (options_.endInputWhenWaitingAfter != result_.out || !child_.heldStdin) {
                end(&Result::waitingForInput);
                return true;
            }
            child_.heldStdin.reset();
            watch_ = false;
        }
        nextLook_ = Clock::now() + waitingLookEvery;
        return false;
    }

    // Options::typeEachLine: once the program waits for it, the next line of the input may be
    // written, and where it starts in stdout is kept. Returns how long poll may wait.
    std::chrono::milliseconds typeNextLine(Clock::time_point now, std::chrono::milliseconds left) {
        if (typing_.due(child_, now)) {
            result_.typedAt.push_back(result_.out.size());
            typing_.end = std::min(input_.find('\n', written_), input_.size() - 1) + 1;
            mayType_ = true;
        }
        return std::clamp(std::chrono::ceil<std::chrono::milliseconds>(typing_.nextLook - now),
                          std::chrono::milliseconds(1), left);
    }

    void writeInput() {
        const std::size_t to = typing_.on ? typing_.end : input_.size();
        const ssize_t n = ::write(child_.in.get(), input_.data() + written_, to - written_);
        if (n > 0) written_ += static_cast<std::size_t>(n);
        if (typing_.on && written_ == typing_.end) mayType_ = false;
        // EPIPE: the program stopped reading, which is its right.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            child_.in.reset();
        } else if (written_ == input_.size()) {
            inputWritten();
        }
    }

    // Reads what stdout or stderr holds; true when that goes past the output limit, which ends
    // the run.
    bool readOutput(Fd& fd, std::string& text, short revents, bool isStdout) {
        if (!fd || (revents & (POLLIN | POLLERR | POLLHUP)) == 0) return false;
        const ssize_t n = ::read(fd.get(), buffer_.data(), buffer_.size());
        if (n > 0) {
            typing_.output(Clock::now());
            if (quietSince_) {
                quietSince_ = Clock::now();
                nextLook_ = std::max(nextLook_, *quietSince_ + options_.waitingQuiet);
            }
            const std::size_t room = limit_ - text.size();
            text.append(buffer_.data(), std::min(room, static_cast<std::size_t>(n)));
            if (static_cast<std::size_t>(n) > room) {
                end(&Result::outputLimitHit);
                return true;
            }
            if (!mayType_ && !typing_.on)
                mayType_ = result_.out.find(options_.typeAfter) != std::string::npos;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            fd.reset();
            // The terminal's master reads EIO once the program and all it started have closed
            // the terminal: nothing is left to type to, even where the prompt never showed.
            if (isStdout && options_.stdinKind == Stdin::terminal) {
                child_.in.reset();
                child_.heldStdin.reset();
            }
        }
        return false;
    }

    Child& child_;
    std::string_view input_;
    const Options& options_;
    Result& result_;
    // Whether the program may be looked at for waiting for input.
    bool watch_;
    // With Options::typeAfter, stdin is not written until stdout shows those bytes; with
    // Options::typeEachLine, each line only once the program waits for it.
    bool mayType_;
    LineTyping typing_;
    const std::size_t limit_;
    std::size_t written_ = 0;
    // Once all the input is given and nothing has been printed since this, the program may be
    // looked at; unset while it may not.
    std::optional<Clock::time_point> quietSince_;
    Clock::time_point nextLook_{};
    std::array<char, 65536> buffer_;
};

void pump(Child& child, std::string_view input, const Options& options, Clock::time_point deadline,
          Result& result) {
    Pump(child, input, options, result).run(deadline);
}

// Waits for the program, which may still run after closing its output: the deadline holds
// for it too. Whatever it started is killed once it has ended, before it is reaped: until
// then its process number still names its group and no other.
void reap(Child& child, Clock::time_point deadline, Result& result) {
    bool killed = result.timedOut || result.outputLimitHit || result.waitingForInput;
    for (;;) {
        siginfo_t ended{};
        const int flags = WEXITED | WNOWAIT | (killed ? 0 : WNOHANG);
        if (waitid(P_PID, static_cast<id_t>(child.pid), &ended, flags) != 0) {
            if (errno == EINTR) continue;
            fail("waitid");
        }
        if (ended.si_pid == child.pid) break;
        if (Clock::now() >= deadline) {
            killGroup(child.pid);
            result.timedOut = killed = true;
            continue;
        }
        // Until it ends or the deadline passes: its pidfd becomes readable when it ends.
        const Fd ends(static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0)));
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{ends.get(), POLLIN, 0};
        if (!ends || poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 1))) < 0)
            usleep(1000);
    }
    killGroup(child.pid);
    int status = 0;
    rusage usage{};
    while (wait4(child.pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) fail("wait4");
    }
    child.reaped = true;
    note(&Live::groups, child.pid, false);
    child.heldStdin.reset();
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !killed) result.signal = WTERMSIG(status);
    result.maxRssKiB = usage.ru_maxrss;
}

void checkArguments(const std::vector<std::string>& command, std::string_view input,
                    const Options& options) {
    if (command.empty()) throw std::invalid_argument("runner: empty command");
    if (!input.empty() &&
        (options.stdinKind == Stdin::closed || options.stdinKind == Stdin::directory)) {
        throw std::invalid_argument("runner: input for a stdin that takes none");
    }
    if ((options.stdoutKind != Stdout::pipe) + options.stdoutSealed +
            (options.stdinKind == Stdin::terminal) >
        1) {
        throw std::invalid_argument("runner: more than one kind of stdout");
    }
    if ((!options.typeAfter.empty() || options.typeEachLine) &&
        options.stdinKind != Stdin::terminal) {
        throw std::invalid_argument("runner: typing without a terminal");
    }
}

Result executeIn(detail::Jail& jail, const std::vector<std::string>& args,
                 const std::vector<std::string>& command, std::string_view input,
                 const std::vector<Entry>& fixtures, const Options& options);

Result execute(const std::vector<std::string>& command, std::string_view input,
               const std::vector<Entry>& fixtures, const Options& options);

// ---- The command as the sandbox sees it ------------------------------------------------------
// The sandbox shows each path at its own place, as the sandbox's user may reach it: a path
// through a folder that is not in sight, an interpreter that is a shim calling more of an
// installation, or a candidate closed to other users (as root, the sandbox's user is not its
// owner) would not start there. Each is made to, before the view is worked out.

// The path of a file with its folders made canonical: no "." or ".." step and no link among
// them, so that it names the place the view shows. The file's own name stays, link or not
// (python3 stays python3). Other paths, and those of /proc and /dev, whose links name the
// caller's own processes and descriptors, stay as they are.
std::string canonicalFolders(const std::string& path) {
    const fs::path p = path;
    std::error_code error;
    if (!p.is_absolute() || !fs::is_regular_file(p, error) || p.filename() == "." ||
        p.filename() == ".." || path.starts_with("/proc/") || path.starts_with("/dev/"))
        return path;
    const fs::path folder = fs::canonical(p.parent_path(), error);
    return error ? path : (folder / p.filename()).string();
}

// What an interpreter runs to print the path of its own executable, for the interpreters
// that version managers (pyenv, asdf, conda, nvm, rbenv) put behind shims: python, python3,
// python3.11, node, nodejs, ruby, perl.
std::vector<std::string> selfPathCode(const std::string& name) {
    const std::string_view version =
        std::string_view(name).substr(std::min<std::size_t>(6, name.size()));
    if (name.starts_with("python") &&
        version.find_first_not_of("0123456789.") == std::string_view::npos)
        return {"-c", "import sys; sys.stdout.write(sys.executable)"};
    if (name == "node" || name == "nodejs") return {"-e", "process.stdout.write(process.execPath)"};
    if (name == "ruby") return {"-e", "print RbConfig.ruby"};
    if (name == "perl") return {"-e", "print $^X"};
    return {};
}

// The executable file an interpreter command stands for: the command itself, or where it is
// a shim (a script in place of the interpreter), the interpreter the shim starts when the
// caller runs it in the caller's own directory, as the caller would. Only an interpreter of
// the caller's PATH is asked, never a file a candidate could have put in place: it runs
// outside the sandbox. Asked once per path, within a few seconds and a few bytes of output.
std::string realInterpreter(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::string> known;
    const std::lock_guard lock(mutex);
    if (const auto found = known.find(path); found != known.end()) return found->second;
    std::string real = path;
    const std::vector<std::string> code = selfPathCode(fs::path(path).filename().string());
    std::error_code error;
    const fs::path here = fs::current_path(error);
    const std::string inPath = findInPath(fs::path(path).filename().string());
    if (!code.empty() && !error && !inPath.empty() &&
        canonicalFolders(fs::absolute(inPath)) == path && !isElf(path)) {
        Options options;
        options.timeout = std::chrono::seconds(10);
        options.outputLimit = 4096;
        const Result r = execute({"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" \"$3\" \"$4\"", "sh",
                                  here.string(), path, code[0], code[1]},
                                 "", {}, options);
        if (r.ending() == "exit status 0" && r.out.starts_with("/") && isExecutableFile(r.out) &&
            isElf(r.out))
            real = r.out;
    }
    known.emplace(path, real);
    return real;
}

// A script whose #! line names a shim, alone or through env, is run by the real interpreter
// named first, as the kernel would run it: else the shim, found again in PATH, starts in the
// sandbox.
std::vector<std::string> withRealInterpreter(std::vector<std::string> args) {
    if (isElf(args[0])) return args;
    // An interpreter, followed by what it runs.
    if (const std::string real = args.size() > 1 ? realInterpreter(args[0]) : args[0];
        real != args[0]) {
        args[0] = real;
        return args;
    }
    std::string interpreter;
    if (const std::vector<std::string> found = shebangWords(args[0]);
        found.size() == 2 && fs::path(found[0]).filename() == "env")
        interpreter = findInPath(found[1]);
    if (interpreter.empty()) return args;
    const std::string real = realInterpreter(interpreter);
    if (real != interpreter) args.insert(args.begin(), real);
    return args;
}

// Copies of candidates closed to other users, readable by every user who knows their path
// and read-only to the sandbox's user, made once per folder (or file) and removed when the process
// ends or is stopped (stopEveryRun). A folder too large to copy is left as it is.
class Copies {
public:
    ~Copies() { removeAll(); }
    void removeAll() {
        const std::lock_guard lock(mutex_);
        if (!top_.empty()) detail::removeTree(top_);
        top_.clear();
        made_.clear();
    }
    // The copy of `from`, a folder or a file; empty when none could be made.
    std::string of(const fs::path& from) {
        const std::lock_guard lock(mutex_);
        if (const auto found = made_.find(from.string()); found != made_.end())
            return found->second;
        std::string copy;
        // Each copy in a folder of a name no one can list or guess, which may only be entered:
        // the sandbox's user, given its path, reaches it; no other user of the machine finds it.
        if (top_.empty()) makeTop();
        std::string within = (top_ / "XXXXXX").string();
        if (!top_.empty() && mkdtemp(within.data()) != nullptr) {
            const fs::path to = fs::path(within) / from.filename();
            if (::chmod(within.c_str(), 0711) == 0 && copyOpen(from, to)) {
                copy = to.string();
            } else {
                detail::removeTree(within);
            }
        }
        made_.emplace(from.string(), copy);
        return copy;
    }

private:
    static constexpr std::size_t maxBytes = 64 << 20;
    static constexpr std::size_t maxEntries = 10'000;

    void makeTop() {
        std::string pattern = (fs::temp_directory_path() / "console-check-view-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        top_ = pattern;
        ::chmod(pattern.c_str(), 0711);
    }
    // Folders 0755, files 0644 or, where their owner may run them, 0755; links as they are.
    static bool copyOne(const fs::path& from, const fs::path& to, std::size_t& bytes) {
        std::error_code error;
        const fs::file_status st = fs::symlink_status(from, error);
        if (error) return false;
        if (fs::is_symlink(st)) {
            fs::copy_symlink(from, to, error);
            return !error;
        }
        if (fs::is_directory(st)) {
            fs::create_directory(to, error);
            return !error && ::chmod(to.c_str(), 0755) == 0;
        }
        if (!fs::is_regular_file(st)) return true;  // a fifo or socket: nothing to run
        bytes += fs::file_size(from, error);
        if (error || bytes > maxBytes || !fs::copy_file(from, to, error) || error) return false;
        const bool runs = (st.permissions() & fs::perms::owner_exec) != fs::perms::none;
        return ::chmod(to.c_str(), runs ? 0755 : 0644) == 0;
    }
    static bool copyOpen(const fs::path& from, const fs::path& to) {
        std::size_t bytes = 0, entries = 0;
        if (!copyOne(from, to, bytes)) return false;
        if (!fs::is_directory(fs::symlink_status(from))) return true;
        std::error_code error;
        for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
             it.increment(error)) {
            if (++entries > maxEntries ||
                !copyOne(it->path(), to / it->path().lexically_relative(from), bytes))
                return false;
        }
        return !error;
    }

    std::mutex mutex_;
    fs::path top_;
    std::map<std::string, std::string> made_;
};

Copies& copies() {
    static Copies made;
    return made;
}

bool openTo(const fs::path& path, mode_t bits) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & bits) == bits;
}

// A folder that may be copied whole: never the root, a scratch folder, the caller's home or
// a folder above it, nor one that holds the caller (as the view's folders).
bool copiedWhole(const fs::path& dir) {
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    const auto under = [](const fs::path& path, const fs::path& top) {
        const auto [t, p] = std::mismatch(top.begin(), top.end(), path.begin(), path.end());
        return t == top.end();
    };
    if (!self.empty() && under(self, dir)) return false;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/' && under(fs::path(home).lexically_normal(), dir))
        return false;
    for (const char* scratch :
         {"/", "/tmp", "/var/tmp", "/run", "/home", "/root", "/dev/shm", "/var"})
        if (dir == scratch) return false;
    return true;
}

// As root, the sandbox's user is another than a candidate's owner: a candidate (the program,
// or the script it runs) that other users may not read, or whose folder they may not enter,
// is replaced by a copy open to every user, with its folder (the learner's folder where it
// lies in one) where that may be copied whole.
void openClosedCandidates(std::vector<std::string>& args, std::string& folder) {
    if (geteuid() != 0) return;
    std::error_code ignored;
    const fs::path learner = folder.empty() ? fs::path() : fs::weakly_canonical(folder, ignored);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const fs::path p = args[i];
        std::error_code error;
        if (!p.is_absolute() || !fs::is_regular_file(p, error)) continue;
        const mode_t needed = i == 0 ? S_IROTH | S_IXOTH : S_IROTH;
        const bool inLearner = !learner.empty() && p.parent_path() == learner;
        const bool closed = !openTo(p, needed) || !openTo(p.parent_path(), S_IXOTH) ||
                            (inLearner && !openTo(learner, S_IROTH | S_IXOTH));
        if (!closed) continue;
        const fs::path dir = p.parent_path();
        if (copiedWhole(dir)) {
            const std::string copy = copies().of(dir);
            if (copy.empty()) continue;
            args[i] = (fs::path(copy) / p.filename()).string();
            if (inLearner) folder = copy;
        } else if (const std::string copy = copies().of(p); !copy.empty()) {
            args[i] = copy;
        }
    }
}

// The command to run in the sandbox, and the learner's folder to show, made ready as above
// once per command and folder: each run of it then starts the same files, in the same view.
std::vector<std::string> inSight(const std::vector<std::string>& command, std::string& folder) {
    thread_local std::map<std::pair<std::vector<std::string>, std::string>,
                          std::pair<std::vector<std::string>, std::string>>
        ready;
    const auto asked = std::make_pair(command, folder);
    auto found = ready.find(asked);
    if (found == ready.end()) {
        if (ready.size() >= 16) ready.clear();
        std::vector<std::string> args = childArguments(command);
        for (std::string& arg : args) arg = canonicalFolders(arg);
        args = withRealInterpreter(std::move(args));
        std::string shown = folder;
        openClosedCandidates(args, shown);
        found = ready.emplace(asked, std::make_pair(std::move(args), std::move(shown))).first;
    }
    folder = found->second.second;
    return found->second.first;
}

// The run in a jail of its view that no other run holds: the same pipes and the same loop, the
// program started, killed and listed by the jail's init.
Result executeJailed(const std::vector<std::string>& command, std::string_view input,
                     const std::vector<Entry>& fixtures, const Options& options) {
    Options shown = options;
    const std::vector<std::string> args = inSight(command, shown.folder);
    std::optional<detail::JailLease> lease;
    try {
        lease.emplace(detail::jailFor(args, shown));
    } catch (const detail::JailNotMade& e) {
        throw NoSandbox(e.what());
    }
    try {
        return executeIn(**lease, args, command, input, fixtures, options);
    } catch (const detail::JailLost&) {
        // The case is lost with its jail; the check goes on in a new one. Nothing of the
        // program's is known: its output and files stay empty, not filled with ours.
        lease->lose();
        Result lost;
        lost.sandboxLost = true;
        return lost;
    }
}

Result executeIn(detail::Jail& jail, const std::vector<std::string>& args,
                 const std::vector<std::string>& command, std::string_view input,
                 const std::vector<Entry>& fixtures, const Options& options) {
    Pipes p = makePipes(options, "", input);
    detail::JailRun run(jail, args, command[0],
                        childEnvironment(options.minimalEnvironment, wire::caseDir), fixtures,
                        options, listingBudget(fixtures, options), p.childIn.get(),
                        p.childOut.get(), p.childErr.get());
    const Clock::time_point deadline = Clock::now() + options.timeout;
    Child child;
    child.jailed = &run;
    child.in = std::move(p.in);
    child.out = std::move(p.out);
    child.err = std::move(p.err);
    child.stdinIdentity = p.stdinIdentity();
    p = Pipes();  // the program's ends are the init's now
    Result result;
    pump(child, input, options, deadline, result);
    bool killed = result.timedOut || result.outputLimitHit || result.waitingForInput;
    detail::JailReply reply;
    if (!run.wait(deadline, reply)) {
        run.kill();
        result.timedOut = killed = true;
        if (!run.wait(Clock::now() + std::chrono::seconds(30), reply))
            throw std::runtime_error("runner: the sandbox did not end a run it was told to kill");
    }
    child.heldStdin.reset();
    if (reply.reported) {
        if (WIFEXITED(reply.status)) result.status = WEXITSTATUS(reply.status);
        if (WIFSIGNALED(reply.status) && !killed) result.signal = WTERMSIG(reply.status);
    } else if (!killed && !reply.memoryLimitHit) {
        throw std::runtime_error("runner: the sandbox could not prepare the run: " +
                                 result.err.substr(0, result.err.find('\n')));
    }
    if (reply.memoryLimitHit && !killed) {
        result.memoryLimitHit = true;
        result.signal = 0;
        result.status = -1;
    }
    result.maxRssKiB = reply.maxRssKiB;
    result.files = std::move(reply.files);
    return result;
}

Result execute(const std::vector<std::string>& command, std::string_view input,
               const std::vector<Entry>& fixtures, const Options& options) {
    checkArguments(command, input, options);
    ignoreSigpipeOnce();
    if (options.sandbox) return executeJailed(command, input, fixtures, options);

    const bool drop = options.unprivileged && geteuid() == 0;
    const uid_t user =
        drop ? detail::unprivilegedBase + detail::threadSlot() : static_cast<uid_t>(-1);
    TempDir dir;
    if (drop) note(&Live::users, user, true);
    detail::makeFixtures(dir.path(), fixtures, user, user);
    Child child = spawn(command, dir.path(), options, user, input);
    const Clock::time_point deadline = Clock::now() + options.timeout;
    Result result;
    pump(child, input, options, deadline, result);
    reap(child, deadline, result);
    // What left the program's group, as its user, goes too.
    if (drop) {
        detail::killUser(user);
        note(&Live::users, user, false);
    }
    result.files = detail::listDirectory(dir.path(), listingBudget(fixtures, options));
    // What it left in the machine's shared folders, which the next run of the same user would
    // find; its working directory, which may lie there too, goes with the run.
    if (drop) detail::removeOwnedBy(user, {"/tmp", "/var/tmp", "/dev/shm"}, dir.path());
    return result;
}

}  // namespace

namespace {

// Set once stopEveryRun has begun: the caller is about to end, and the runs it kills are no
// results.
std::atomic<bool> everyRunStopped{false};

// A run that ended because stopEveryRun killed it says nothing of its program: its thread
// waits here for the process to end instead of reporting it (as a lost sandbox, say).
void parkIfStopped() {
    if (!everyRunStopped) return;
    for (;;) pause();
}

}  // namespace

Result run(const std::vector<std::string>& command, std::string_view input,
           const std::vector<Entry>& fixtures, const Options& options) {
    try {
        Result result = execute(command, input, fixtures, options);
        parkIfStopped();
        return result;
    } catch (...) {
        parkIfStopped();
        throw;
    }
}

Result run(const std::string& program, std::string_view input, const std::vector<Entry>& fixtures,
           const Options& options) {
    return run(std::vector<std::string>{program}, input, fixtures, options);
}

Result run(std::initializer_list<std::string> command, std::string_view input,
           const std::vector<Entry>& fixtures, const Options& options) {
    return run(std::vector<std::string>(command), input, fixtures, options);
}

std::string startFailure(const Result& result, const std::vector<std::string>& command) {
    if (!result.out.empty() || result.signal != 0 || result.status <= 0) return "";
    std::vector<std::string> lines;
    std::istringstream err(result.err);
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    if (result.status == 126 || result.status == 127)
        return lines.empty() ? result.ending() : lines.front();
    for (std::size_t i = 1; i < command.size(); ++i) {
        const std::string& script = command[i];
        if (script.empty() || script.starts_with("-")) continue;
        for (const std::string& line : lines) {
            if (line.find(fs::path(script).filename().string()) == std::string::npos) continue;
            for (const char* cannot : {"can't open file", "Cannot find module", "Permission denied",
                                       "No such file or directory"}) {
                if (line.find(cannot) != std::string::npos) return line;
            }
        }
    }
    return "";
}

void stopEveryRun() {
    everyRunStopped = true;
    Live& l = live();
    const std::lock_guard lock(l.mutex);
    for (const pid_t group : l.groups) killGroup(group);
    for (const uid_t user : l.users) detail::killUser(user);
    for (const std::string& dir : l.dirs) detail::removeTree(dir);
    detail::stopEveryJail();
    copies().removeAll();
}

void endIdleSandboxes() { detail::endFreeJails(); }

bool sandboxAvailable(std::string* why) {
    static const std::string reason = []() -> std::string {
        Options options;
        options.sandbox = true;
        try {
            const Result r = execute({"/bin/sh", "-c", "exit 0"}, "", {}, options);
            if (r.ending() == "exit status 0") return "";
            return "bubblewrap cannot make a sandbox here (" + r.ending() +
                   "): " + r.err.substr(0, r.err.find('\n'));
        } catch (const NoSandbox& e) {
            return e.why();
        } catch (const std::exception& e) {
            return e.what();
        }
    }();
    if (why != nullptr) *why = reason;
    return reason.empty();
}

LargeFile::LargeFile(std::string_view pattern, std::size_t size) {
    if (pattern.empty() && size > 0)
        throw std::invalid_argument("runner: LargeFile of an empty pattern");
    std::string name = (fs::temp_directory_path() / "runner-large-XXXXXX").string();
    Fd fd(mkstemp(name.data()));
    if (!fd) fail("mkstemp");
    path_ = name;
    try {
        // Whole repetitions of the pattern: a piece written from offset done % pattern.size()
        // goes on where the file stands.
        std::string chunk;
        while (chunk.size() < 65536 && !pattern.empty()) chunk += pattern;
        for (std::size_t done = 0; done < size;) {
            const std::size_t phase = done % pattern.size();
            const ssize_t n = ::write(fd.get(), chunk.data() + phase,
                                      std::min(size - done, chunk.size() - phase));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail("write " + path_);
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd.release()) != 0) fail("close " + path_);
    } catch (...) {
        ::unlink(path_.c_str());
        throw;
    }
}

LargeFile::~LargeFile() { ::unlink(path_.c_str()); }

}  // namespace runner
