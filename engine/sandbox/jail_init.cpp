// console-check-jail: the init of one sandbox. bubblewrap starts it once per worker, with the
// read-only view of the file system that the programs need and a network of its own; it then
// runs the programs it is sent, one at a time:
//
//   - in /case, the working directory: a tmpfs limited in size and in entries, which holds the
//     run's fixtures, is listed when the run has ended and is emptied before the next;
//   - with private /tmp, /var/tmp, /run, /home, /root and /dev/shm: one tmpfs for them all,
//     limited in size and entries, emptied before each run (the paths the sandbox must keep in
//     sight under them are bound on top, read-only);
//   - in a process namespace of the run's own (with a /proc of its own), whose first process
//     reaps and whose end kills all the rest, and an IPC namespace of its own, so that nothing
//     a run leaves reaches the next one;
//   - as an unprivileged user, with no capability and a system-call filter (confine.h).
//
// The tmpfs are mounted once per jail and emptied between runs: a tmpfs of its own per run
// costs a mount and its teardown each, under a lock that all the jails of the machine share.
// Each run has a mount namespace of its own, a copy of the jail's, in which it mounts only its
// /proc.
//
// Usage: console-check-jail FD NAMESPACES UID GID CASE-BYTES CASE-ENTRIES SCRATCH-BYTES [KEEP...]
// FD is the socket to the runner (wire.h messages); the init ends when it closes. NAMESPACES
// names the runner's own mount, process and network namespaces: the init refuses to run in
// any of them, which is what a "bwrap" that does not make a sandbox would leave it in.
#include <fcntl.h>
#include <linux/mount.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/waiting.h"
#include "run/workdir.h"
#include "sandbox/confine.h"
#include "sandbox/protocol.h"
#include "sandbox/wire.h"

namespace {

using runner::detail::Fd;
namespace wire = runner::wire;

using runner::wire::caseDir;
using runner::wire::scratchDirs;
using runner::wire::scratchRoot;

struct Settings {
    int socket = -1;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string caseBytes, caseEntries, scratchBytes;
    std::vector<std::string> keep;  // paths under the scratch folders that stay in sight
    // The jail's own /proc, opened before any run: each run mounts its process namespace's
    // on top of it, and this one shows the processes of every run with the init's numbers.
    int proc = -1;
};

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "console-check-jail: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

using namespace runner::wire;  // the messages and the flags of a request

// The program itself, in the run's namespaces: its descriptors, limits and working
// directory, no privilege, then the program.
[[noreturn]] void becomeProgram(const Settings& s, const RunRequest& r,
                                const std::array<int, 3>& standard) {
    if (!runner::detail::startChild(standard, true)) _exit(127);
    runner::detail::applyLimits(r.limits);
    if (chdir(caseDir) != 0) _exit(127);
    if (!runner::detail::dropPrivileges(s.uid, s.gid) || !runner::detail::forbidEscapes()) {
        static const char message[] = "runner: cannot take the program's privileges away\n";
        (void)!::write(2, message, sizeof message - 1);  // the status says it where this fails
        _exit(127);
    }
    runner::detail::executeOrSay(runner::detail::pointers(r.argv), runner::detail::pointers(r.envp),
                                 "runner: cannot execute " + r.shownName + "\n");
}

// Mounts the scratch folders over the jail's own, and puts back on top the paths under them
// that must stay in sight: each is copied as a detached mount first, then attached again.
void mountScratch(const Settings& s) {
    std::vector<Fd> kept;
    for (const std::string& path : s.keep) {
        kept.emplace_back(
            static_cast<int>(syscall(SYS_open_tree, AT_FDCWD, path.c_str(),
                                     OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_RECURSIVE)));
        if (!kept.back()) {
            die(("cannot keep " + path).c_str());
        }
    }
    // One tmpfs for them all, so that its size holds them together: a folder of it bound on
    // each, and the tmpfs itself out of sight again.
    const std::string options =
        "size=" + s.scratchBytes + ",nr_inodes=" + s.caseEntries + ",mode=0755";
    if (mount("scratch", scratchRoot, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        die("cannot mount the scratch folders");
    for (std::size_t i = 0; i < scratchDirs.size(); ++i) {
        const std::string part = std::string(scratchRoot) + "/" + std::to_string(i);
        if (::mkdir(part.c_str(), 01777) != 0 || ::chmod(part.c_str(), 01777) != 0 ||
            mount(part.c_str(), scratchDirs[i], nullptr, MS_BIND, nullptr) != 0) {
            die("cannot mount the scratch folders");
        }
    }
    if (umount2(scratchRoot, MNT_DETACH) != 0) _exit(126);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::filesystem::path target = s.keep[i];
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
        // Deliberately unchecked: where the mount point cannot be made, the move below says so.
        struct stat status {};
        if (fstat(kept[i].get(), &status) == 0 && S_ISDIR(status.st_mode)) {
            (void)::mkdir(target.c_str(), 0755);
        } else {
            (void)::close(::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        }
        if (syscall(SYS_move_mount, kept[i].get(), "", AT_FDCWD, target.c_str(),
                    MOVE_MOUNT_F_EMPTY_PATH) != 0) {
            die(("cannot keep " + target.string()).c_str());
        }
    }
}

// The first process of the run's process namespace: it mounts the namespace's /proc, starts
// the program and reaps every process, and when the program has ended it reports the program's
// status on `report` and ends, which ends every other process of the namespace.
[[noreturn]] void reaper(const Settings& s, const RunRequest& r, const std::array<int, 3>& standard,
                         int report) {
    // What goes wrong here is said on the run's stderr. Deliberately unchecked: where it fails,
    // the init's own stderr says it instead.
    if (standard[2] >= 0) (void)dup2(standard[2], 2);
    // The run is the machine's first choice when memory runs out, never its jail: the init and
    // bubblewrap keep the lowest score, which their runner gave them where it may.
    runner::detail::setOomScore("1000");
    // The run's mount namespace is its own: its /proc goes with it when the run ends, so the
    // jail's mounts stay as they are from the first run to the last.
    if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) _exit(126);
    const pid_t program = fork();
    if (program < 0) _exit(126);
    if (program == 0) becomeProgram(s, r, standard);
    // Deliberately unchecked: the program holds its own copies; these only go out of the way.
    for (int fd : standard) {
        if (fd >= 0) (void)::close(fd);
    }
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) continue;
        if (ended == program) {
            // Deliberately unchecked: a report that does not come is a run that was killed.
            (void)!::write(report, &status, sizeof status);
            _exit(0);
        }
        if (ended < 0) _exit(0);
    }
}

// Empties dir but for the folders that lead to a kept path, which are entered instead: moved
// or removed, they would take the kept mount out of its place.
void emptyAround(const std::filesystem::path& dir, const std::vector<std::string>& keep) {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        entries.push_back(entry.path());
    for (const std::filesystem::path& path : entries) {
        const std::string text = path.string();
        bool leads = false, kept = false;
        for (const std::string& k : keep) {
            kept = kept || k == text;
            leads = leads || k.starts_with(text + "/");
        }
        if (kept) continue;
        if (leads && !std::filesystem::is_symlink(path, error)) {
            emptyAround(path, keep);
        } else {
            runner::detail::removeTree(path);
        }
    }
}

std::string failure(const std::string& why) { return framed(RunFailed{why}); }

// Empties what the last run left and puts the run's fixtures in place; why it could not, if it
// could not. The mounts hold a bounded number of entries, so this takes a bounded time. (A
// mount point of the kept paths stays, as it must.)
std::optional<std::string> prepareCase(const Settings& s, const RunRequest& r) {
    runner::detail::removeTree(caseDir);
    for (const char* dir : scratchDirs) emptyAround(dir, s.keep);
    try {
        runner::detail::makeFixtures(caseDir, r.fixtures, s.uid, s.gid);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Deliberately unchecked: the folder is the init's own mount point, which it may always
    // change.
    (void)::chmod(caseDir, 0755);
    return std::nullopt;
}

// The program's descriptors 0, 1 and 2 (-1 for none): those that came with the request, in the
// order its flags give them, or the working directory opened for reading as stdin.
struct Standard {
    std::array<int, 3> fds{-1, -1, -1};
    Fd caseStdin;
};

Standard standardOf(const RunRequest& r, const std::vector<Fd>& fds) {
    Standard standard;
    std::size_t next = 0;
    const auto take = [&](std::uint64_t flag, int& into) {
        if ((r.flags & flag) != 0 && next < fds.size()) into = fds[next++].get();
    };
    take(stdinGiven, standard.fds[0]);
    take(stdoutGiven, standard.fds[1]);
    take(stderrGiven, standard.fds[2]);
    if ((r.flags & stdinIsCaseDir) != 0) {
        standard.caseStdin.reset(::open(caseDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        standard.fds[0] = standard.caseStdin.get();
    }
    return standard;
}

// The run going on: its first process, and which file its stdin is, to tell whether the run
// waits for it.
struct Run {
    pid_t pid = -1;
    std::optional<runner::detail::StdinIdentity> stdinIdentity;
};

// Answers one message of the runner's while the run goes on: a kill, or whether the run waits
// for input. False when the runner has gone or speaks no message; the run is killed then.
bool answerDuringRun(const Settings& s, const Run& run) {
    std::string message;
    std::vector<Fd> ignored;
    std::optional<Request> request;
    if (receiveFrame(s.socket, message, ignored)) {
        try {
            request = readRequest(message);
        } catch (const std::exception&) {
            // not a message of the runner's
        }
    }
    if (request && std::holds_alternative<LookForWaiting>(*request)) {
        // Every process of the run descends from its first one, the reaper.
        const bool waits =
            run.stdinIdentity &&
            runner::detail::waitsForInput(s.proc, run.pid, runner::detail::Members::descendants,
                                          *run.stdinIdentity);
        if (sendFrame(s.socket, framed(Waiting{waits}))) return true;
        request.reset();  // the runner has gone
    }
    // Deliberately unchecked: the run's first process is the init's child, not yet reaped.
    (void)kill(run.pid, SIGKILL);
    return request.has_value();
}

// How the run's first process ended, once it has.
struct Reaped {
    int status = 0;
    rusage usage{};
};

// Waits for the run's first process to end, answering the runner meanwhile, and reaps it. None
// when the runner has gone: the run has been killed then.
std::optional<Reaped> superviseRun(const Settings& s, const Run& run) {
    // The runner may ask for the run to be killed until it has ended. Without a pidfd (a kernel
    // before 5.3), the loop looks whether the run has ended every 10 ms.
    const Fd ended(static_cast<int>(syscall(SYS_pidfd_open, run.pid, 0)));
    bool gone = false;
    for (bool running = true; running;) {
        std::array<pollfd, 2> wait{pollfd{s.socket, POLLIN, 0}, pollfd{ended.get(), POLLIN, 0}};
        if (poll(wait.data(), ended ? 2 : 1, ended ? -1 : 10) < 0) {
            if (errno == EINTR) continue;
            die("poll");
        }
        if ((wait[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !answerDuringRun(s, run)) {
            gone = true;
            break;
        }
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == run.pid) {
            running = false;
        }
    }
    Reaped reaped;
    while (wait4(run.pid, &reaped.status, 0, &reaped.usage) < 0 && errno == EINTR) {
    }
    if (gone) return std::nullopt;
    return reaped;
}

// The run's end: the program's status, which the reaper writes in one piece or not at all, and
// the working directory's listing. Without a report the run was killed, or its reaper could not
// prepare it (status 126).
RunEnded endOf(const RunRequest& r, const Fd& report, const Reaped& reaper) {
    int status = 0;
    ssize_t n;
    do {
        n = ::read(report.get(), &status, sizeof status);
    } while (n < 0 && errno == EINTR);
    const bool reported = n == sizeof status;
    return RunEnded{.reported = reported,
                    .status = static_cast<std::uint64_t>(
                        static_cast<unsigned>(reported ? status : reaper.status)),
                    .maxRssKiB = static_cast<std::uint64_t>(reaper.usage.ru_maxrss),
                    .files = runner::detail::listDirectory(caseDir, r.budget)};
}

// Runs one program: returns the reply, or an empty string when the socket has closed.
std::string runOne(const Settings& s, const RunRequest& r, std::vector<Fd>& fds) {
    if (const std::optional<std::string> why = prepareCase(s, r)) return failure(*why);
    Standard standard = standardOf(r, fds);
    if ((r.flags & stdinIsCaseDir) != 0 && !standard.caseStdin)
        return failure(std::string("open the working directory: ") + std::strerror(errno));
    Run run;
    if (runner::detail::StdinIdentity id;
        standard.fds[0] >= 0 && runner::detail::identify(standard.fds[0], id))
        run.stdinIdentity = id;
    int reportFds[2];
    if (pipe2(reportFds, O_CLOEXEC) != 0) return failure("pipe2");
    Fd reportRead(reportFds[0]), reportWrite(reportFds[1]);
    const long pid = syscall(SYS_clone, CLONE_NEWPID | CLONE_NEWIPC | CLONE_NEWNS | SIGCHLD,
                             nullptr, nullptr, nullptr, 0);
    if (pid < 0) return failure(std::string("clone: ") + std::strerror(errno));
    if (pid == 0) reaper(s, r, standard.fds, reportWrite.get());
    run.pid = static_cast<pid_t>(pid);
    // The program's descriptors are the reaper's now.
    reportWrite.reset();
    fds.clear();
    standard.caseStdin.reset();
    const std::optional<Reaped> reaped = superviseRun(s, run);
    if (!reaped) return "";
    return framed(endOf(r, reportRead, *reaped));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: console-check-jail FD NAMESPACES UID GID CASE-BYTES "
                     "CASE-ENTRIES SCRATCH-BYTES [KEEP...]\n");
        return 2;
    }
    // Any namespace shared with the runner is one the sandbox failed to make.
    const auto parts = [](const std::string& text) {
        std::vector<std::string> list;
        for (std::size_t at = 0, end = 0; at <= text.size(); at = end + 1) {
            end = std::min(text.find(':', at), text.size());
            list.push_back(text.substr(at, end - at));
        }
        return list;
    };
    const std::vector<std::string> own = parts(runner::detail::namespaces()),
                                   runners = parts(argv[2]);
    bool shared = own.size() != runners.size();
    for (std::size_t i = 0; i < own.size() && i < runners.size(); ++i)
        shared = shared || own[i] == runners[i] || own[i] == "?";
    if (shared) {
        std::fprintf(stderr, "console-check-jail: not in a sandbox of its own\n");
        return 1;
    }
    Settings s;
    s.socket = std::atoi(argv[1]);
    s.uid = static_cast<uid_t>(std::strtoul(argv[3], nullptr, 10));
    s.gid = static_cast<gid_t>(std::strtoul(argv[4], nullptr, 10));
    s.caseBytes = argv[5];
    s.caseEntries = argv[6];
    s.scratchBytes = argv[7];
    for (int i = 8; i < argc; ++i) s.keep.emplace_back(argv[i]);
    // The jail ends with its runner.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) die("cannot end with its runner");
    // A runner gone is a write that fails, not the init's end. Deliberately unchecked: signal
    // fails only for a signal that cannot be caught.
    (void)signal(SIGPIPE, SIG_IGN);
    // A mount namespace of the init's own: in a user namespace, bubblewrap's is not one the
    // init may mount in.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        die("a mount namespace of its own");
    (void)::mkdir(caseDir, 0755);  // deliberately unchecked: where it fails, the mount says so
    const std::string caseOptions = "size=" + s.caseBytes + ",nr_inodes=" + s.caseEntries;
    if (mount("case", caseDir, "tmpfs", MS_NOSUID | MS_NODEV, caseOptions.c_str()) != 0)
        die("cannot mount the working directory");
    mountScratch(s);
    s.proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.proc < 0) die("cannot open /proc");
    // Nothing of the init's is the programs' to read, also where they share its user.
    if (prctl(PR_SET_DUMPABLE, 0) != 0) die("cannot hide its memory");
    if (!sendFrame(s.socket, framed(Ready{}))) return 0;

    for (;;) {
        std::string message;
        std::vector<Fd> fds;
        if (!receiveFrame(s.socket, message, fds)) return 0;
        Request request;
        try {
            request = readRequest(message);
        } catch (const std::exception& e) {
            // Not a message of the runner's: nothing that follows can be trusted either.
            std::fprintf(stderr, "console-check-jail: %s\n", e.what());
            return 1;
        }
        // A kill or a question that came after its run had ended asks nothing any more.
        const auto* run = std::get_if<RunRequest>(&request);
        if (run == nullptr) continue;
        std::string reply;
        try {
            reply = runOne(s, *run, fds);
            if (reply.empty()) return 0;
        } catch (const std::exception& e) {
            reply = failure(e.what());
        }
        if (!sendFrame(s.socket, reply)) return 0;
    }
}
