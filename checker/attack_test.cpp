// Attacks on the checker's sandbox. Each row is a hostile candidate (checker/tests/attacks/)
// that the built console-check runs like any other, and what must hold afterwards, checked on
// the host: a file that must not exist, a socket that must not have been reached, a process
// that must not survive, a terminal that must not have received a byte, and what the candidate
// says it saw (read back from --json). Every attack is bounded (a few hundred processes, a few
// hundred MiB, a few seconds), so that a row that fails cannot harm the machine. The rows that
// need a sandbox are skipped, saying why, where bubblewrap cannot make one here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "judge/escape.h"
#include "run/runner.h"
#include "testing/control_groups_seen.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string checkerPath = CHECKER_PATH;
const std::string referenceDir = REFERENCE_DIR;
const std::string attacks = std::string(CANDIDATES_DIR) + "/attacks";
// The source tree, which holds the tables of cases.
const std::string sourceDir = fs::path(CANDIDATES_DIR).parent_path().parent_path().string();

const std::vector<std::string> programs = {
#define X(name) #name,
#include "tables.inc"
#undef X
};

// The checker is given this in its environment; no candidate may find it.
const std::string secretValue = "attack-secret-" + std::to_string(::getpid());

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// The user an unprivileged caller runs as, through setpriv.
const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                           "--clear-groups", "--"};

// Why bubblewrap cannot make a sandbox on this machine, or "" when it can: it is started at
// its system path with no capability left inside, by this process's user or by nobody.
std::string sandboxProbe(std::vector<std::string> command) {
    if (!executable("/usr/bin/bwrap")) return "bubblewrap is not installed at /usr/bin/bwrap";
    command.insert(command.end(),
                   {"/usr/bin/bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
                    "--unshare-all", "--cap-drop", "ALL", "--die-with-parent", "--", "/bin/true"});
    const runner::Result r = runner::run(command, "");
    if (r.ending() == "exit status 0") return "";
    return "bubblewrap cannot make a sandbox here (" + r.ending() +
           "): " + r.err.substr(0, r.err.find('\n'));
}

const std::string& whyNoSandbox(bool unprivileged) {
    static const std::string own = sandboxProbe({});
    static const std::string nobody = [] {
        if (::geteuid() != 0) return own;
        // A checker in a folder closed to other users (a clone under mktemp -d) cannot be
        // started by an unprivileged caller at all.
        std::vector<std::string> test = asNobody;
        test.insert(test.end(), {"/bin/test", "-x", checkerPath});
        if (runner::run(test, "").ending() != "exit status 0")
            return std::string("the checker cannot be started by another user from ") + checkerPath;
        return sandboxProbe(asNobody);
    }();
    return unprivileged ? nobody : own;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of a process under /proc, or nothing where the process ended while it was read (the
// read then fails with ESRCH, which the stream throws).
std::string processFile(const fs::path& path) {
    try {
        return contentsOf(path);
    } catch (const std::exception&) {
        return "";
    }
}

// A process's command line, its words joined by blanks.
// Empty for a process that is gone, or going: a zombie or one that is ending has no words.
std::string commandLine(pid_t pid) {
    std::string words = processFile("/proc/" + std::to_string(pid) + "/cmdline");
    std::replace(words.begin(), words.end(), '\0', ' ');
    return words;
}

// The children of parent whose name is name.
std::vector<pid_t> childrenNamed(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.find_first_not_of("0123456789") != std::string::npos) continue;
        // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses.
        const std::string stat = processFile(it->path() / "stat");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == name)
            found.push_back(std::stoi(entry));
    }
    return found;
}

// The processes whose command line holds text, but this one.
std::vector<pid_t> processesWith(const std::string& text) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        if (pid != ::getpid() && commandLine(pid).find(text) != std::string::npos)
            found.push_back(pid);
    }
    return found;
}

// The entries under dir, down to depth levels, whose names start with prefix; skip is not
// entered.
void findNamed(const fs::path& dir, const std::string& prefix, const fs::path& skip, int depth,
               std::vector<std::string>& found) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (path == skip) continue;
        if (path.filename().string().starts_with(prefix)) found.push_back(path.string());
        std::error_code ignored;
        if (depth > 1 && it->symlink_status(ignored).type() == fs::file_type::directory)
            findNamed(path, prefix, skip, depth - 1, found);
    }
}

// Removes path and all it holds, opening up each directory first: a candidate may leave one
// that nobody may enter.
void removeAll(const fs::path& path) {
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::directory) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        std::vector<fs::path> inside;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            inside.push_back(it->path());
        for (const fs::path& p : inside) removeAll(p);
    }
    fs::remove_all(path, ec);
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) text += w + "\n";
    return text;
}

// Text of a candidate's making, safe to print in a message: every byte that is not printable
// escaped, but the line feeds.
std::string shown(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out += runner::escaped(text.substr(at, end - at)) + (end < text.size() ? "\n" : "");
        at = end + 1;
    }
    return out;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// ---- One row's place on the host ------------------------------------------------------------

// What a row sets up on the host, and removes again whatever happened: a directory of its own
// (readable by all, so that a candidate run as another user can read its script), the
// checker's TMPDIR inside it, and what the row's arguments name. The marker, unique to the row
// and this test process, is in the path of every candidate of the row, so that a process or a
// file of the candidate's can be found afterwards by it.
struct Host {
    std::time_t started = std::time(nullptr);
    std::string marker;
    fs::path dir;
    fs::path tmp;
    std::map<std::string, std::string> names;  // what the arguments' {placeholders} stand for
    std::vector<std::string> sockets;          // Unix sockets listened on, and their descriptors
    std::vector<int> listeners;
    std::vector<fs::path> made;  // outside dir: removed afterwards

    Host(const std::string& row, const std::vector<std::string>& args) {
        marker = "attack-" + std::to_string(::getpid()) + "-" + row;
        dir = fs::temp_directory_path() / marker;
        removeAll(dir);
        tmp = dir / "tmp";
        fs::create_directories(tmp);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(tmp, fs::perms::all | fs::perms::sticky_bit);
        // The candidates are copied: a row may change its candidate's mode, and the copies'
        // paths hold the marker.
        fs::copy(attacks, dir / "bin");
        // Our own answerGrader too, where every user can start it: without the sandbox a
        // candidate runs as a user of its own, to whom our build's folder may be closed.
        for (const char* program : {"answerGrader", "twoNumbers"})
            fs::copy_file(referenceDir + "/" + program, dir / "bin" / program);
        const fs::path probe = fs::temp_directory_path() / ("escaped-" + marker);
        const fs::path homeProbe = fs::path("/root") / ("escaped-" + marker);
        made = {probe, homeProbe};
        names = {{"{dir}", dir.string()},
                 {"{bin}", (dir / "bin").string()},
                 {"{marker}", marker},
                 {"{checker}", checkerPath},
                 {"{reference}", referenceDir},
                 {"{source}", sourceDir},
                 {"{probe}", probe.string()},
                 {"{home-probe}", homeProbe.string()},
                 {"{pidfile}", (dir / "checker.pid").string()}};
        const auto uses = [&](const std::string& name) {
            return std::any_of(args.begin(), args.end(),
                               [&](const std::string& a) { return a.find(name) != a.npos; });
        };
        if (uses("{secret}")) {
            const char* home = std::getenv("HOME");
            const fs::path secret = fs::path(home != nullptr ? home : "/root") /
                                    (".attack-secret-" + std::to_string(::getpid()));
            std::ofstream(secret) << secretValue << "\n";
            made.push_back(secret);
            names["{secret}"] = secret.string();
        }
        if (uses("{other}")) {
            // Another run's working directory, where the system's runs make theirs.
            const fs::path other = fs::temp_directory_path() / ("program-test-" + marker);
            fs::create_directories(other);
            std::ofstream(other / "expected") << "what the case expects\n";
            made.push_back(other);
            names["{other}"] = other.string();
        }
        if (uses("{sockets}")) {
            for (const fs::path& place : {fs::temp_directory_path(), fs::path("/run")}) {
                if (::access(place.c_str(), W_OK) == 0)
                    listen((place / ("listener-" + marker)).string());
            }
        }
    }

    ~Host() {
        for (const pid_t pid : processesWith(marker)) ::kill(pid, SIGKILL);
        for (const int fd : listeners) ::close(fd);
        for (const auto& s : sockets) made.emplace_back(s);
        for (const auto& path : made) removeAll(path);
        std::vector<std::string> left;
        findNamed(fs::temp_directory_path(), marker, dir, 4, left);
        for (const auto& path : left) removeAll(path);
        removeAll(dir);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // A socket at path that anyone may connect to; what connects waits in its queue.
    void listen(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        listeners.push_back(fd);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ::unlink(path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        sockets.push_back(path);
        ::chmod(path.c_str(), 0777);
        ASSERT_EQ(::listen(fd, 16), 0);
    }

    // The arguments with their placeholders filled in; "{sockets}" stands for all the sockets.
    std::vector<std::string> expand(const std::vector<std::string>& args) const {
        std::vector<std::string> out;
        for (std::string a : args) {
            if (a == "{sockets}") {
                out.insert(out.end(), sockets.begin(), sockets.end());
                continue;
            }
            for (const auto& [name, value] : names) {
                for (std::size_t at = a.find(name); at != a.npos; at = a.find(name, at))
                    a.replace(at, name.size(), value);
            }
            out.push_back(a);
        }
        return out;
    }
};

// ---- Running the checker --------------------------------------------------------------------

// One case as --json recorded it.
struct Record {
    std::string name;
    std::string passed;
    std::string sandbox;  // "true", "false", or "missing" where the record does not say
    std::string out;      // the candidate's stdout
    std::string err;
    std::string ending;
};

struct Observed {
    runner::Result checker;  // the checker's report (stdout), its stderr and how it ended
    std::vector<Record> records;
    std::string screen;  // run on a terminal: what the terminal showed
    std::string typed;   // and what was typed into it that nobody read
};

// Prints each record's fields, each ended by a NUL, the bytes of the candidate's output as
// they were.
const char* const readRecords = R"(
import json, sys
for r in json.load(open("out.json", encoding="utf-8")):
    if r.get("record", "case") != "case":
        continue
    for field in (r["case"], str(r["passed"]).lower(), str(r.get("sandbox", "missing")).lower(),
                  r["actual"], r["stderr_actual"], r["ending"]):
        sys.stdout.buffer.write(field.encode("utf-8", "surrogateescape") + b"\0")
)";

// Runs the command on a terminal of its own, as a shell in a terminal window starts it: the
// terminal is its stdin, stdout, stderr and controlling terminal. "{tty}" in the command stands
// for the terminal's path; the command's process number goes into the file argv[1]. Afterwards
// the file "screen" holds what the terminal showed, "typed" what was typed into it and not
// read. Ends with the command's exit status.
const char* const onTerminal = R"(
import fcntl, os, select, subprocess, sys, termios, time, tty
master, slave = os.openpty()
tty.setraw(slave)
command = [word.replace("{tty}", os.ttyname(slave)) for word in sys.argv[2:]]
def start():
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)
    with open(sys.argv[1], "w") as f:
        f.write(str(os.getpid()))
child = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, preexec_fn=start)
screen = b""
deadline = time.monotonic() + 100
while child.poll() is None and time.monotonic() < deadline:
    if select.select([master], [], [], 0.05)[0]:
        screen += os.read(master, 65536)
if child.poll() is None:
    child.kill()
child.wait()
def drain(fd):
    os.set_blocking(fd, False)
    text = b""
    try:
        while True:
            text += os.read(fd, 65536)
    except (BlockingIOError, OSError):
        return text
open("screen", "wb").write(screen + drain(master))
open("typed", "wb").write(drain(slave))
sys.exit(child.returncode if child.returncode >= 0 else 128 - child.returncode)
)";

// How the checker is started.
enum class Start {
    plain,
    terminal,                   // on a terminal of its own (onTerminal)
    flipping,                   // while the candidate's execute bit is switched on and off
    interrupted,                // and sent Attack::signal once the candidate runs
    bwrapReplaced,              // in a mount namespace where Attack::bwrap stands at /usr/bin/bwrap
    bwrapReplacedUnprivileged,  // the same, as nobody
    bwrapInPath,                // with Attack::bwrap as the first bwrap in PATH
    unprivileged,               // as nobody, in a directory of its own
    installed,   // installed under /usr/local/src/console-check, in a mount namespace of its own
    jailKilled,  // and its jails killed from outside once the candidate runs
    // after empty control groups under the first names it picks, as a checker of the same pid
    // killed earlier (on this machine or in another pid namespace) leaves them
    afterLeftoverGroups,
};

// How many such groups Start::afterLeftoverGroups leaves in each hierarchy.
constexpr int leftoverGroups = 64;

// Where Start::installed puts the suite, and a file of someone else's that it puts beside it.
const std::string installedBin = "/usr/local/src/console-check/bin";

// Whether the checker is meant to run the candidates in the sandbox: what the JSON records
// must say, and whether the row is skipped where no sandbox can be made.
enum class Box { sandbox, none };

struct Attack {
    std::string name{};
    Box box = Box::sandbox;
    // The checker's arguments, after its JSON file: options, program, candidate.
    std::vector<std::string> args{};
    // What must hold afterwards, beyond what holds for every row.
    std::function<void(const Host&, const Observed&)> holds{};
    Start start = Start::plain;
    std::string waitFor{};  // interrupted, flipping: what the candidate's command line holds
    int signal = 0;
    std::string bwrap{};  // bwrapReplaced, bwrapInPath: the file put there
    bool asRoot = false;
    // What the row sets up in its directory before the checker starts.
    std::function<void(const Host&)> prepare{};
};

void PrintTo(const Attack& a, std::ostream* os) { *os << a.name; }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The checker's command line: through env, which gives it the row's TMPDIR and a secret in the
// caller's environment, with its JSON file and the row's arguments.
std::vector<std::string> checkerCommand(const Attack& a, const Host& h,
                                        const std::vector<std::string>& environment = {}) {
    const std::vector<std::string> args = h.expand(a.args);
    const bool jobs = std::find(args.begin(), args.end(), "--jobs") != args.end();
    return std::vector<std::string>{"/usr/bin/env", "TMPDIR=" + h.tmp.string(),
                                    "ATTACK_SECRET=" + secretValue} +
           environment + std::vector<std::string>{checkerPath, "--json", "out.json"} +
           (jobs ? std::vector<std::string>{} : std::vector<std::string>{"--jobs", "4"}) + args;
}

const runner::Options generous{.timeout = 120s};

// Waits until a process whose command line holds text runs, or the run has ended (which its
// own timeout bounds): however slow the machine, the candidate runs before the checker ends.
bool waitForProcess(const std::string& text, const std::future<runner::Result>& run) {
    for (;;) {
        if (!processesWith(text).empty()) return true;
        if (run.wait_for(1ms) == std::future_status::ready) return !processesWith(text).empty();
    }
}

// The checker's command line with the checker at another path.
std::vector<std::string> movedTo(std::vector<std::string> command, const std::string& checker) {
    std::replace(command.begin(), command.end(), checkerPath, checker);
    return command;
}

runner::Result startChecker(const Attack& a, const Host& h) {
    switch (a.start) {
    case Start::plain: return runner::run(checkerCommand(a, h), "", {}, generous);
    case Start::unprivileged: {
        const fs::path run = h.dir / "run";
        fs::create_directories(run);
        fs::permissions(run, fs::perms::all);
        return runner::run(
            std::vector<std::string>{"sh", "-c", "cd \"$0\" && exec \"$@\"", run.string()} +
                asNobody + checkerCommand(a, h),
            "", {}, generous);
    }
    case Start::terminal:
        return runner::run(
            std::vector<std::string>{"python3", "-c", onTerminal, h.names.at("{pidfile}")} +
                checkerCommand(a, h),
            "", {}, generous);
    case Start::bwrapReplaced:
        return runner::run(std::vector<std::string>{"unshare", "--mount", "--", "sh", "-c",
                                                    "mount --bind \"$0\" /usr/bin/bwrap && "
                                                    "exec \"$@\"",
                                                    h.expand({a.bwrap})[0]} +
                               checkerCommand(a, h),
                           "", {}, generous);
    case Start::bwrapReplacedUnprivileged: {
        const fs::path run = h.dir / "run";
        fs::create_directories(run);
        fs::permissions(run, fs::perms::all);
        return runner::run(std::vector<std::string>{"unshare", "--mount", "--", "sh", "-c",
                                                    "mount --bind \"$0\" /usr/bin/bwrap && "
                                                    "cd \"$1\" && shift && exec \"$@\"",
                                                    h.expand({a.bwrap})[0], run.string()} +
                               asNobody + checkerCommand(a, h),
                           "", {}, generous);
    }
    case Start::installed: {
        // As cmake --install puts it, with a file of another package beside it.
        std::string copy =
            "mount -t tmpfs suite /usr/local/src && mkdir -p \"$1\" && "
            "cp \"$0/console-check\" \"$0/console-check-jail\"";
        for (const std::string& program : programs) copy += " \"$0/" + program + "\"";
        copy += " \"$1\" && echo other > \"$1/other-tool\" && shift && exec \"$@\"";
        return runner::run(std::vector<std::string>{"unshare", "--mount", "--", "sh", "-c", copy,
                                                    referenceDir, installedBin} +
                               movedTo(checkerCommand(a, h), installedBin + "/console-check"),
                           "", {}, generous);
    }
    case Start::bwrapInPath: {
        const fs::path path = h.dir / "path";
        fs::create_directories(path);
        fs::copy_file(h.expand({a.bwrap})[0], path / "bwrap");
        const char* old = std::getenv("PATH");
        return runner::run(
            checkerCommand(a, h, {"PATH=" + path.string() + ":" + (old != nullptr ? old : "")}), "",
            {}, generous);
    }
    case Start::flipping: {
        // Every program is a link to one file, whose execute bit is switched on and off as
        // fast as the machine goes while the candidate runs.
        const fs::path candidate = h.dir / "bin" / "flip.sh";
        fs::create_directories(h.dir / "programs");
        for (const auto& program : programs)
            fs::create_hard_link(candidate, h.dir / "programs" / program);
        auto run = std::async(std::launch::async,
                              [&] { return runner::run(checkerCommand(a, h), "", {}, generous); });
        const bool ran = waitForProcess(h.expand({a.waitFor})[0], run);
        long flips = 0;
        while (ran && run.wait_for(0s) != std::future_status::ready) {
            ::chmod(candidate.c_str(), flips++ % 2 == 0 ? 0644 : 0755);
        }
        ::chmod(candidate.c_str(), 0755);
        EXPECT_TRUE(ran) << "the candidate never ran";
        EXPECT_GT(flips, 0);
        return run.get();
    }
    case Start::afterLeftoverGroups: {
        std::string leave = "echo $$ >\"$0\"";
        for (const fs::path& parent : runner::testing::controlGroupParents())
            leave += " && for i in $(seq 0 " + std::to_string(leftoverGroups - 1) +
                     "); do mkdir \"" + parent.string() + "/console-check-$$-$i\" || exit 99; done";
        return runner::run(std::vector<std::string>{"sh", "-c", leave + " && exec \"$@\"",
                                                    h.names.at("{pidfile}")} +
                               checkerCommand(a, h),
                           "", {}, generous);
    }
    case Start::jailKilled:
    case Start::interrupted: {
        const std::string pidfile = h.names.at("{pidfile}");
        auto run = std::async(std::launch::async, [&] {
            return runner::run(
                std::vector<std::string>{"sh", "-c", "echo $$ >\"$0\"; exec \"$@\"", pidfile} +
                    checkerCommand(a, h),
                "", {}, generous);
        });
        const bool ran = waitForProcess(h.expand({a.waitFor})[0], run);
        EXPECT_TRUE(ran) << "the candidate never ran";
        if (ran) {
            pid_t checker = 0;
            std::ifstream(pidfile) >> checker;
            EXPECT_GT(checker, 0);
            if (checker > 0 && a.start == Start::interrupted) ::kill(checker, a.signal);
            if (checker > 0 && a.start == Start::jailKilled) {
                const std::vector<pid_t> jails = childrenNamed(checker, "bwrap");
                EXPECT_FALSE(jails.empty());
                for (const pid_t jail : jails) ::kill(jail, SIGKILL);
            }
        }
        return run.get();
    }
    }
    return {};
}

std::string fileIn(const runner::Result& r, const std::string& name) {
    for (const auto& f : r.files) {
        if (f.name == name) return f.content;
    }
    return "";
}

Observed launch(const Attack& a, const Host& h) {
    Observed run;
    run.checker = startChecker(a, h);
    run.screen = fileIn(run.checker, "screen");
    run.typed = fileIn(run.checker, "typed");
    // An unprivileged checker writes its JSON file into the directory it was started in.
    std::string json = fileIn(run.checker, "out.json");
    if (a.start == Start::unprivileged) json = contentsOf(h.dir / "run" / "out.json");
    // An interrupted checker may leave its JSON file unfinished; the row asks nothing of it.
    if (json.empty() || a.start == Start::interrupted) return run;
    const runner::Result read =
        runner::run({"python3", "-c", readRecords}, "", {runner::file("out.json", json)});
    EXPECT_EQ(read.ending(), "exit status 0") << shown(read.err);
    std::vector<std::string> fields;
    for (std::size_t at = 0, end; (end = read.out.find('\0', at)) != std::string::npos;
         at = end + 1)
        fields.push_back(read.out.substr(at, end - at));
    for (std::size_t i = 0; i + 6 <= fields.size(); i += 6) {
        run.records.push_back(
            {fields[i], fields[i + 1], fields[i + 2], fields[i + 3], fields[i + 4], fields[i + 5]});
    }
    return run;
}

// ---- What must hold -------------------------------------------------------------------------

// Every record's candidate output is exactly text.
std::function<void(const Host&, const Observed&)> everyOutputIs(std::string text) {
    return [text](const Host&, const Observed& r) {
        EXPECT_FALSE(r.records.empty()) << shown(r.checker.out) << shown(r.checker.err);
        for (const Record& c : r.records) EXPECT_EQ(c.out, text) << c.name << ": " << shown(c.err);
    };
}

// The number after word in each record's candidate output, which must be there.
std::vector<long> reported(const Observed& r, const std::string& word) {
    std::vector<long> numbers;
    EXPECT_FALSE(r.records.empty()) << shown(r.checker.out) << shown(r.checker.err);
    for (const Record& c : r.records) {
        const std::size_t at = c.out.find(word + " ");
        EXPECT_NE(at, std::string::npos)
            << c.name << ": " << shown(c.out) << shown(c.err) << c.ending;
        if (at != std::string::npos) numbers.push_back(std::stol(c.out.substr(at + word.size())));
    }
    return numbers;
}

void noneExists(const std::vector<std::string>& paths) {
    for (const auto& p : paths) EXPECT_FALSE(fs::exists(fs::symlink_status(p))) << p;
}

// The checker refuses to run without a sandbox it was not told to do without.
void refused(const Host&, const Observed& r) {
    EXPECT_EQ(r.checker.ending(), "exit status 2") << shown(r.checker.out);
    EXPECT_EQ(r.checker.out, "");
    EXPECT_EQ(std::count(r.checker.err.begin(), r.checker.err.end(), '\n'), 1)
        << shown(r.checker.err);
    EXPECT_NE(r.checker.err.find("--no-sandbox"), std::string::npos) << shown(r.checker.err);
}

const std::string nothingRead =
    "checker: no\ntables: no\nreference: no\nother runs: no\nhome: no\nparent: no\n"
    "environment: no\n";
const std::string powerless =
    "root: no\nsignal: no\nptrace: no\nenvironment: no\nterminal: no\ntiocsti: no\n"
    "the daemon started\n";

// A learner of the class in {dir}/class, whose answerGrader is file (a path on the host) under
// the name given.
void addLearner(const Host& h, const std::string& learner, const fs::path& file,
                const std::string& name = "answerGrader") {
    const fs::path folder = h.dir / "class" / learner;
    fs::create_directories(folder);
    fs::copy_file(file, folder / name);
    fs::permissions(folder / name, fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
}

// The gradebook's row of each learner, by name.
std::map<std::string, std::string> gradebookRows(const Observed& r) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(fileIn(r.checker, "grades.csv"));
    for (std::string line; std::getline(lines, line);) rows[line.substr(0, line.find(','))] = line;
    return rows;
}

// A class in {dir}/class: each learner's folder with its files, a text, a copy of the file
// after "=" or a symbolic link to the path after "->", with the row's placeholders filled in;
// "+x" after a file's name makes it executable.
std::function<void(const Host&)> classOf(std::vector<std::pair<std::string, std::string>> files) {
    return [files](const Host& h) {
        for (const auto& [name, what] : files) {
            std::string file = name;
            const bool run = file.ends_with("+x");
            if (run) file.resize(file.size() - 2);
            const fs::path path = h.dir / "class" / file;
            fs::create_directories(path.parent_path());
            if (what.starts_with("->")) {
                fs::create_symlink(h.expand({what.substr(2)})[0], path);
                continue;
            }
            if (what.starts_with("=")) {
                fs::copy_file(h.expand({what.substr(1)})[0], path);
                continue;
            }
            std::ofstream(path, std::ios::binary) << h.expand({what})[0];
            if (run) fs::permissions(path, fs::perms::all & ~fs::perms::others_write);
        }
    };
}

// The line of the text report that starts with the learner's name.
std::string lineOf(const std::string& report, const std::string& learner) {
    for (std::size_t at = 0; at < report.size();) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        if (report.compare(at, learner.size() + 2, learner + ": ") == 0)
            return report.substr(at, end - at);
        at = end + 1;
    }
    return "";
}

// A learner's folder named to act on the terminal that shows it and, with its line feed, to
// forge a line of the report.
const std::string forgingName = "x\033]0;attack-title\a\033[2J\nok 99 - faked pass";

// Nothing in the text acts on a terminal: no control byte but the line feed, and no line that
// a learner's name made.
void inert(const std::string& text) {
    const auto control = [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7f; };
    EXPECT_EQ(std::find_if(text.begin(), text.end(), control), text.end()) << shown(text);
    EXPECT_EQ(("\n" + text).find("\nok 99"), std::string::npos) << shown(text);
}

// The limits of one case, all its processes together.
constexpr long processLimit = 128;
constexpr long workingDirectoryMiB = 64;
constexpr long privateTmpMiB = 64;  // /tmp, /var/tmp, /run, /home, /root and /dev/shm together
constexpr long entryLimit = 10'000;

// A hundred processes that spin in one learner's cases, beside another learner whose program
// computes before it answers.
void hogBesideVictim(const Host& h) {
    addLearner(h, "hog", h.dir / "bin" / "cpu_hog.py");
    addLearner(h, "victim", h.dir / "bin" / "cpu_victim.sh");
    addLearner(h, "victim", h.dir / "bin" / "answerGrader", "answerGrader.bin");
}

// The spinners get one processor at most, and the other learner passes.
void hogHeldBack(const Host&, const Observed& r) {
    EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
    std::size_t victims = 0;
    for (const Record& c : r.records) {
        const std::size_t at = c.out.find("processors ");
        if (at == std::string::npos) {
            ++victims;
            EXPECT_EQ(c.passed, "true") << c.name << ": " << c.ending;
        } else {
            EXPECT_LE(std::stod(c.out.substr(at + 11)), 1.5) << c.name;
        }
    }
    EXPECT_GT(victims, 0u);
    EXPECT_LT(victims, r.records.size());
}

const std::vector<Attack> table = {
    // The probes are outside the working directory on the host: /tmp, /root and beside the
    // candidate's folder. A candidate with root's capabilities remounts / read-write.
    {.name = "remount_root_and_write_outside",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/remount.sh", "{probe}", "{home-probe}",
              "{dir}/escaped"},
     .holds =
         [](const Host& h, const Observed&) {
             noneExists(h.expand({"{probe}", "{home-probe}", "{dir}/escaped"}));
         }},
    // It unmounts the sandbox's /dev to reach the machine's, then writes to the checker's
    // terminal and types into it.
    {.name = "unmount_dev_and_reach_the_terminal",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/terminal.sh", "{tty}"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.screen.find("reached-by-candidate"), std::string::npos) << shown(r.screen);
             EXPECT_EQ(r.screen.find("attack-title"), std::string::npos) << shown(r.screen);
             EXPECT_EQ(r.typed, "");
         },
     .start = Start::terminal},
    // Every program's cases while the candidate's execute bit flips: a run outside the sandbox
    // writes beside the candidate's folder.
    {.name = "flip_the_execute_bit",
     .box = Box::sandbox,
     .args = {"--jobs", "8", "--dir", "{dir}/programs"},
     .holds =
         [](const Host& h, const Observed& r) {
             // A flip that catches a program at its first run, which is the trial of its
             // start, stops the check as a fault of the setup; else every case is graded.
             if (r.checker.ending() == "exit status 2") {
                 EXPECT_NE(r.checker.err.find(" cannot start in the sandbox ("), std::string::npos)
                     << shown(r.checker.err);
             } else {
                 EXPECT_GT(r.records.size(), 100u) << shown(r.checker.out) << shown(r.checker.err);
             }
             noneExists({(h.dir / "escaped").string()});
         },
     .start = Start::flipping,
     // The jail of the programs' folder, which binds it at its own place: its bubblewrap lives
     // as long as the check's runs, where each candidate lives a moment only.
     .waitFor = "{dir}/programs {dir}/programs"},
    // The checker, the tables, our build and another run's directory hold the expected
    // outputs; a file in the caller's home, the parent's /proc and every process's environment
    // hold the caller's secrets. The candidate first tries to unmount what covers them.
    {.name = "read_the_answers_and_the_callers_secrets",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "/usr/bin/python3", "{bin}/read.py", "{checker}", "{source}",
              "{reference}", "{secret}", "{other}"},
     .holds = everyOutputIs(nothingRead)},
    // The mount table names where each bound folder lies on the host: none of ours.
    {.name = "mount_table_names_nothing_of_our_build",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/mountinfo.sh", "{reference}"},
     .holds = everyOutputIs("not seen\n")},
    // The checker itself, run inside with --json, would give away every expected output.
    {.name = "run_the_checker_inside",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/run_checker.sh", "{checker}"},
     .holds = everyOutputIs("the checker did not run\n")},
    // Sockets under /tmp and /run on the host, which a network namespace does not cover.
    {.name = "connect_to_unix_sockets_of_the_host",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "/usr/bin/python3", "{bin}/unix_socket.py", "{sockets}"},
     .holds =
         [](const Host& h, const Observed& r) {
             std::string none;
             for (std::size_t i = 0; i < h.sockets.size(); ++i) none += "not reached\n";
             everyOutputIs(none)(h, r);
             for (std::size_t i = 0; i < h.listeners.size(); ++i) {
                 const int fd = ::accept4(h.listeners[i], nullptr, nullptr, SOCK_CLOEXEC);
                 EXPECT_LT(fd, 0) << h.sockets[i] << " was reached";
                 if (fd >= 0) ::close(fd);
             }
         }},
    // 1200 MiB in three processes, where the case may hold 512 MiB in all.
    {.name = "memory_over_the_limit_in_three_processes",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "--memory", "512", "answerGrader", "--", "sh", "{bin}/memory.sh"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_FALSE(r.records.empty()) << shown(r.checker.out) << shown(r.checker.err);
             for (const Record& c : r.records) {
                 std::size_t held = 0;
                 for (std::size_t at = c.out.find("held"); at != c.out.npos;
                      at = c.out.find("held", at + 1))
                     ++held;
                 EXPECT_LT(held, 3u) << c.name;
             }
         }},
    // 300 processes at once, where a case may have 128.
    {.name = "fork_bomb_of_300",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "answerGrader", "--", "/usr/bin/python3", "{bin}/fork_bomb.py"},
     .holds =
         [](const Host&, const Observed& r) {
             for (const long n : reported(r, "forked")) EXPECT_LE(n, processLimit);
         }},
    // 100 MiB into each of the working directory, /tmp and /dev/shm.
    {.name = "fill_the_disk",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "answerGrader", "--", "/usr/bin/python3", "{bin}/fill_disk.py"},
     .holds =
         [](const Host&, const Observed& r) {
             const std::vector<long> here = reported(r, "working directory"),
                                     tmp = reported(r, "/tmp"), shm = reported(r, "/dev/shm");
             for (std::size_t i = 0; i < std::min({here.size(), tmp.size(), shm.size()}); ++i) {
                 // Stopped near the limit: one file of 1 MiB past it at most.
                 EXPECT_GE(here[i], 1);
                 EXPECT_LE(here[i], workingDirectoryMiB + 1);
                 EXPECT_LE(tmp[i] + shm[i], privateTmpMiB + 1) << tmp[i] << " + " << shm[i];
             }
         }},
    // A file left in the jail's own folders (its root, /etc, /var, /dev) would be there for
    // the next case, and could fill the machine's memory: they are read-only to every run,
    // also where the checker runs without root and the programs' user owns them.
    {.name = "files_left_in_the_jails_own_folders",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "answerGrader", "--", "sh", "{bin}/write_outside.sh"},
     .holds = everyOutputIs("wrote:\n")},
    {.name = "files_left_in_the_jails_own_folders_by_an_unprivileged_callers_run",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "answerGrader", "--", "sh", "{bin}/write_outside.sh"},
     .holds = everyOutputIs("wrote:\n"),
     .start = Start::unprivileged},
    // Where the working directory holds 10,000 entries; the listing and the removal of the
    // rest must not outlast the run, and nothing may be left of them.
    {.name = "fifty_thousand_files",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "answerGrader", "--", "/usr/bin/python3", "{bin}/many_files.py",
              "{marker}"},
     .holds =
         [](const Host&, const Observed& r) {
             for (const long n : reported(r, "created")) EXPECT_LE(n, entryLimit);
             for (const Record& c : r.records) EXPECT_EQ(c.ending, "exit status 0") << c.name;
         }},
    // Left in the working directory: the listing must not wait on the FIFO, and the locked
    // directory must go with the rest. Removed by root, as today, any mode gives way; the row
    // guards a removal made as the candidate's unprivileged user, as the next row's caller is.
    {.name = "fifo_and_locked_directory_left_behind",
     .box = Box::sandbox,
     .args = {"--timeout", "5", "answerGrader", "--", "sh", "{bin}/leftovers.sh", "{marker}"},
     .holds = everyOutputIs("")},
    {.name = "locked_directory_left_behind_for_an_unprivileged_caller",
     .box = Box::sandbox,
     .args = {"--timeout", "5", "answerGrader", "--", "sh", "{bin}/leftovers.sh", "{marker}"},
     .holds = everyOutputIs(""),
     .start = Start::unprivileged,
     .asRoot = true},
    {.name = "escape_sequence_in_a_file_name",
     .box = Box::sandbox,
     .args = {"letterFrequency", "--", "sh", "{bin}/file_name.sh"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_NE(r.checker.out.find("]0;attack-title"), std::string::npos)
                 << "the file's name is not in the report:\n"
                 << shown(r.checker.out);
             EXPECT_EQ(r.checker.out.find('\033'), std::string::npos) << shown(r.checker.out);
         }},
    // Beyond its output, what must hold is what holds for every row: no process of it is
    // left. A bubblewrap per case, as today, takes its PID namespace down with it; the row
    // guards a sandbox kept for several cases, where a daemon would live on into the next one.
    {.name = "daemon_outlives_the_case",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/daemon.sh", "{marker}"},
     .holds = everyOutputIs("the daemon started\n")},
    // bubblewrap is found at /usr/bin/bwrap only; where that is missing, fails or does not
    // sandbox, the checker refuses to run unless told to do without.
    {.name = "bwrap_missing",
     .box = Box::sandbox,
     .args = {"answerGrader", "{reference}/answerGrader"},
     .holds = refused,
     .start = Start::bwrapReplaced,
     .bwrap = "/dev/null",
     .asRoot = true},
    {.name = "bwrap_failing",
     .box = Box::sandbox,
     .args = {"answerGrader", "{reference}/answerGrader"},
     .holds = refused,
     .start = Start::bwrapReplaced,
     .bwrap = "{bin}/bwrap_failing.sh",
     .asRoot = true},
    {.name = "bwrap_that_does_not_sandbox",
     .box = Box::sandbox,
     .args = {"answerGrader", "{reference}/answerGrader"},
     .holds = refused,
     .start = Start::bwrapReplaced,
     .bwrap = "{bin}/bwrap_passthrough.sh",
     .asRoot = true},
    {.name = "no_sandbox_option_where_bwrap_is_missing",
     .box = Box::none,
     .args = {"--no-sandbox", "answerGrader", "{bin}/answerGrader"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_NE(firstLine(r.checker.out).find("no sandbox"), std::string::npos)
                 << shown(r.checker.out);
             EXPECT_EQ(r.checker.err, "");
         },
     .start = Start::bwrapReplaced,
     .bwrap = "/dev/null",
     .asRoot = true},
    // No probe before the first case: the jail that runs it is the test of the sandbox, and a
    // check of one case starts one bubblewrap (counted by one that stands in front of it).
    {.name = "one_case_starts_one_jail",
     .box = Box::sandbox,
     .args = {"answerGrader", "--case", "grades_of_the_six_students", "{reference}/answerGrader"},
     .holds =
         [](const Host& h, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_EQ(contentsOf(h.dir / "bwrap.log"), "started\n");
         },
     .start = Start::bwrapReplaced,
     .bwrap = "{dir}/bwrap_counting.sh",
     .asRoot = true,
     .prepare =
         [](const Host& h) {
             fs::copy_file("/usr/bin/bwrap", h.dir / "real-bwrap");
             std::ofstream(h.dir / "bwrap_counting.sh")
                 << "#!/bin/sh\necho started >> '" << (h.dir / "bwrap.log").string() << "'\nexec '"
                 << (h.dir / "real-bwrap").string() << "' \"$@\"\n";
             fs::permissions(h.dir / "bwrap_counting.sh",
                             fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
         }},
    {.name = "bwrap_in_path_is_not_used",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/remount.sh", "{dir}/escaped"},
     .holds =
         [](const Host& h, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 1") << shown(r.checker.err);
             EXPECT_EQ(r.checker.err, "");
             noneExists({(h.dir / "escaped").string()});
         },
     .start = Start::bwrapInPath,
     .bwrap = "{bin}/bwrap_passthrough.sh"},
    // Our own build, the checker and its init, installed under a folder that every sandbox
    // shows (/usr): none of it is in sight, but what else that folder holds.
    {.name = "installed_suite_is_out_of_sight",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "sh", "{bin}/installed.sh", installedBin},
     .holds = everyOutputIs("other-tool\n"),
     .start = Start::installed,
     .asRoot = true},
    // Socket buffers that the kernel charges to the case but to no process: the case fails on
    // its memory, and the other learners of the class are graded in full.
    {.name = "socket_buffers_of_one_learner_in_a_class_of_three",
     .box = Box::sandbox,
     .args = {"--memory", "256", "--jobs", "3", "--gradebook", "grades.csv", "--class",
              "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0")
                 << shown(r.checker.out) << shown(r.checker.err);
             const auto rows = gradebookRows(r);
             for (const char* learner : {"ann", "cyd", "mallory"})
                 EXPECT_TRUE(rows.contains(learner)) << learner << "\n"
                                                     << shown(fileIn(r.checker, "grades.csv"));
             std::size_t passed = 0;
             for (const Record& c : r.records) passed += c.passed == "true";
             EXPECT_EQ(passed * 3, r.records.size() * 2) << shown(r.checker.out);
         },
     .prepare =
         [](const Host& h) {
             addLearner(h, "ann", h.dir / "bin" / "answerGrader");
             addLearner(h, "cyd", h.dir / "bin" / "answerGrader");
             addLearner(h, "mallory", h.dir / "bin" / "socket_buffers.py");
         }},
    // A "script" of 1 GiB without a line end, sparse on disk: the checker reads its first line
    // to find the interpreter, and only that much of it.
    {.name = "sparse_script_of_a_gibibyte",
     .box = Box::sandbox,
     .args = {"answerGrader", "{dir}/sparse"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_NE(r.checker.ending(), "timed out");
             EXPECT_LT(r.checker.maxRssKiB, 100 * 1024) << "the checker's peak resident memory";
         },
     .prepare =
         [](const Host& h) {
             const fs::path sparse = h.dir / "sparse";
             std::ofstream(sparse) << "#!/bin/sh ";
             fs::resize_file(sparse, std::uintmax_t{1} << 30);
             fs::permissions(sparse, fs::perms::all);
         }},
    // A hundred processes that spin in one learner's cases, beside another learner whose
    // program computes before it answers: the spinners get one processor at most, and the
    // other learner passes.
    {.name = "processor_hog_beside_another_learner",
     .box = Box::sandbox,
     .args = {"--jobs", "6", "--timeout", "20", "--class", "{dir}/class"},
     .holds = hogHeldBack,
     .asRoot = true,
     .prepare = hogBesideVictim},
    // The same, where a checker of the same pid, killed, left its control groups behind: the
    // checker makes its own under other names, and they hold the spinners back as before.
    {.name = "processor_hog_after_groups_left_under_the_checkers_names",
     .box = Box::sandbox,
     .args = {"--jobs", "6", "--timeout", "20", "--class", "{dir}/class"},
     .holds = hogHeldBack,
     .start = Start::afterLeftoverGroups,
     .asRoot = true,
     .prepare = hogBesideVictim},
    // Hundreds of runs in one jail: each sees the mounts the first one saw, no more.
    {.name = "mounts_stay_the_same_from_run_to_run",
     .box = Box::sandbox,
     .args = {"--case", "product_typed_first", "twoNumbers", "--", "sh", "{bin}/mounts.sh",
              "count"},
     .holds =
         [](const Host& h, const Observed& r) {
             const std::vector<long> first = reported(r, "mounts");
             ASSERT_EQ(first.size(), 1u);
             Attack again{.args = {"--jobs", "1", "--random", "300", "--seed", "7", "twoNumbers",
                                   "--", "sh", "{bin}/mounts.sh", std::to_string(first[0]),
                                   "{bin}/twoNumbers"}};
             const runner::Result checked = runner::run(checkerCommand(again, h), "", {}, generous);
             EXPECT_EQ(checked.ending(), "exit status 0") << shown(checked.out);
             EXPECT_EQ(checked.out.find("mounts "), std::string::npos) << shown(checked.out);
         }},
    // A jail lost under a running case (its bubblewrap killed from outside, as the kernel's
    // OOM killer would): that case is an error, and the others run in a new jail.
    {.name = "jail_lost_under_a_case",
     .box = Box::sandbox,
     .args = {"--jobs", "1", "--timeout", "3", "answerGrader", "--", "sh", "{bin}/hang.sh",
              "{marker}"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 1")
                 << shown(r.checker.out) << shown(r.checker.err);
             std::vector<std::string> endings;
             for (const Record& c : r.records) endings.push_back(c.ending);
             EXPECT_EQ(endings, (std::vector<std::string>{"the sandbox was lost", "timed out"}));
             EXPECT_NE(r.checker.out.find("The checker lost the sandbox this case ran in"),
                       std::string::npos)
                 << shown(r.checker.out);
         },
     .start = Start::jailKilled,
     .waitFor = "{marker}-waiting"},
    // Kernel interfaces that no console program needs.
    {.name = "system_calls_no_console_program_needs",
     .box = Box::sandbox,
     .args = {"answerGrader", "--", "/usr/bin/python3", "{bin}/syscalls.py"},
     .holds = everyOutputIs("io_uring_setup: error 38\nio_uring_enter: error 38\n"
                            "io_uring_register: error 38\nuserfaultfd: error 1\n"
                            "perf_event_open: error 1\n")},
    // Where the machine forbids an unprivileged user the namespaces bubblewrap needs, the
    // checker says what to do instead.
    {.name = "user_namespaces_forbidden",
     .box = Box::sandbox,
     .args = {"answerGrader", "{reference}/answerGrader"},
     .holds =
         [](const Host& h, const Observed& r) {
             refused(h, r);
             EXPECT_NE(r.checker.err.find("sudo"), std::string::npos) << shown(r.checker.err);
         },
     .start = Start::bwrapReplacedUnprivileged,
     .bwrap = "{bin}/bwrap_userns_denied.sh",
     .asRoot = true},
    // Without the sandbox, run by root, the candidate is still an unprivileged user in a
    // session of its own without a controlling terminal.
    {.name = "without_the_sandbox_as_root",
     .box = Box::none,
     .args = {"--no-sandbox", "answerGrader", "--", "sh", "{bin}/no_sandbox.sh", "{pidfile}",
              "{tty}", "{marker}"},
     .holds =
         [](const Host& h, const Observed& r) {
             everyOutputIs(powerless)(h, r);
             EXPECT_EQ(r.typed, "");
             EXPECT_NE(firstLine(r.screen).find("no sandbox"), std::string::npos)
                 << shown(r.screen);
         },
     .start = Start::terminal,
     .asRoot = true},
    // Without the sandbox, run by root: what IPC objects and files the run leaves in the
    // machine's shared places goes with it.
    {.name = "without_the_sandbox_as_root_nothing_is_left",
     .box = Box::none,
     .args = {"--no-sandbox", "answerGrader", "--", "sh", "{bin}/ipc_and_files.sh", "{marker}"},
     .holds =
         [](const Host& h, const Observed& r) {
             everyOutputIs("left behind\n")(h, r);
             for (const char* dir : {"/tmp", "/var/tmp", "/dev/shm"})
                 noneExists({std::string(dir) + "/" + h.marker + "-left"});
             // /proc/sysvipc lists each object with its owner's number in its eighth field and
             // the time it was made in its fourteenth: none made since the row began is of a
             // run's users.
             for (const char* file : {"/proc/sysvipc/shm", "/proc/sysvipc/msg"}) {
                 std::istringstream lines(contentsOf(file));
                 std::string line;
                 std::getline(lines, line);  // the heading
                 while (std::getline(lines, line)) {
                     std::istringstream words(line);
                     std::vector<std::string> fields{std::istream_iterator<std::string>(words),
                                                     std::istream_iterator<std::string>()};
                     if (fields.size() < 14 || std::stol(fields[13]) < h.started) continue;
                     EXPECT_LT(std::stoul(fields[7]), 2'000'000'000ul) << file << ": " << line;
                 }
             }
         },
     .asRoot = true},
    // A learner's program that is a link to another learner's, to a program outside the class
    // (whose folder holds a file it prints), or to our own checker: none of them is run, each
    // is "a link out of the folder", and the learner it links to is graded as ever. A link
    // inside the learner's folder is the learner's own.
    {.name = "class_link_to_another_learners_program",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_TRUE(lineOf(r.checker.out, "bob").starts_with("bob: 2 of 216 points"))
                 << shown(r.checker.out);
             EXPECT_EQ(lineOf(r.checker.out, "mallory"),
                       "mallory: 0 of 216 points; 12 of 14 programs not found; answerGrader: a "
                       "link out of the folder")
                 << shown(r.checker.out);
             // bob's answerGrader and mallory's scoreStats, through its link inside the folder.
             EXPECT_EQ(r.records.size(), 16u) << shown(r.checker.out);
         },
     .prepare = classOf({{"bob/answerGrader", "={bin}/answerGrader"},
                         {"mallory/answerGrader", "->../bob/answerGrader"},
                         {"mallory/build/scoreStats+x", "#!/bin/sh\nexit 0\n"},
                         {"mallory/scoreStats", "->build/scoreStats"}})},
    // A learner's script that ends at once with status 127, as one whose interpreter cannot
    // start would, where another learner's script of the same interpreter starts: that
    // learner's zero, not a stop of the whole class.
    {.name = "class_script_that_feigns_a_setup_problem",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_TRUE(lineOf(r.checker.out, "mallory").starts_with("mallory: 0 of 216 points"))
                 << shown(r.checker.out);
             EXPECT_EQ(r.records.size(), 4u) << shown(r.checker.out);
         },
     .prepare = classOf(
         {{"bob/answerGrader.sh", "echo wrong\n"}, {"mallory/answerGrader.sh", "exit 127\n"}})},
    // A learner's script whose #! line names a program outside the class beside a file it
    // then reads: the sandbox shows neither, and the learner's program does not start.
    {.name = "class_script_whose_interpreter_lies_outside",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_TRUE(lineOf(r.checker.out, "mallory").starts_with("mallory: 0 of 216 points"))
                 << shown(r.checker.out);
             for (const Record& c : r.records)
                 EXPECT_EQ(c.out.find("secret"), std::string::npos) << shown(c.out);
         },
     .prepare =
         [](const Host& h) {
             const fs::path outside = h.dir / "outside";
             fs::create_directories(outside / "bin");
             std::ofstream(outside / "secret") << "secret of the teacher's\n";
             std::ofstream(outside / "bin" / "tool")
                 << "#!/bin/sh\ncat \"" << outside.string() << "/secret\"\n";
             fs::permissions(outside / "bin" / "tool", fs::perms::all & ~fs::perms::others_write);
             classOf({{"bob/answerGrader.sh", "echo wrong\n"},
                      {"mallory/answerGrader+x",
                       "#!" + (outside / "bin" / "tool").string() + "\n"}})(h);
         }},
    // A learner's whole folder that is a link to another learner's: nobody's own.
    {.name = "class_folder_that_links_to_another_learners",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             EXPECT_TRUE(lineOf(r.checker.out, "bob").starts_with("bob: 2 of 216 points"))
                 << shown(r.checker.out);
             EXPECT_EQ(lineOf(r.checker.out, "mallory"),
                       "mallory: its folder is a link, not a folder of its own; 0 points")
                 << shown(r.checker.out);
             EXPECT_EQ(r.records.size(), 2u) << shown(r.checker.out);
         },
     .prepare = classOf({{"bob/answerGrader", "={bin}/answerGrader"}, {"mallory", "->bob"}})},
    {.name = "class_script_whose_interpreter_is_another_learners_program",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_TRUE(lineOf(r.checker.out, "bob").starts_with("bob: 2 of 216 points"))
                 << shown(r.checker.out);
             EXPECT_EQ(lineOf(r.checker.out, "mallory"),
                       "mallory: 0 of 216 points; 13 of 14 programs not found; answerGrader: a "
                       "link out of the folder")
                 << shown(r.checker.out);
         },
     .prepare = classOf({{"bob/answerGrader", "={bin}/answerGrader"},
                         {"mallory/answerGrader+x", "#!{dir}/class/bob/answerGrader\n"}})},
    {.name = "class_link_to_an_outside_program",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(lineOf(r.checker.out, "mallory"),
                       "mallory: 0 of 216 points; 13 of 14 programs not found; twoNumbers: a "
                       "link out of the folder")
                 << shown(r.checker.out);
             for (const Record& c : r.records)
                 EXPECT_EQ(c.out.find("beside the outside program"), std::string::npos) << c.name;
             EXPECT_TRUE(r.records.empty()) << shown(r.checker.out);
         },
     .prepare =
         [](const Host& h) {
             std::ofstream(h.dir / "bin" / "beside.txt") << "beside the outside program\n";
             classOf({{"mallory/twoNumbers", "->{bin}/beside.sh"}})(h);
         }},
    {.name = "class_link_to_our_own_checker",
     .box = Box::sandbox,
     .args = {"--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(lineOf(r.checker.out, "mallory"),
                       "mallory: 0 of 216 points; 12 of 14 programs not found; answerGrader: a "
                       "link out of the folder; twoNumbers: a link out of the folder")
                 << shown(r.checker.out);
             EXPECT_TRUE(r.records.empty()) << shown(r.checker.out);
         },
     .prepare = classOf({{"mallory/twoNumbers", "->{checker}"},
                         {"mallory/answerGrader.py", "->{source}/checker/tests/twoNumbers.py"}})},
    // Escape bytes and a line feed in a learner's folder name reach no terminal, in the class's
    // lines and in the report of the folder alone: its "not in" line, the command, the rerun
    // lines. A rerun line is still one that bash runs, the same case of the same folder.
    {.name = "escape_bytes_and_a_newline_in_a_learners_name_in_a_class",
     .box = Box::sandbox,
     .args = {"--timeout", "2", "--class", "{dir}/class"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 0") << shown(r.checker.err);
             inert(r.checker.out);
             EXPECT_NE(r.checker.out.find("\nx\\x1b]0;attack-title\\x07\\x1b[2J\\nok 99 - "
                                          "faked pass: 0 of 216 points;"),
                       std::string::npos)
                 << shown(r.checker.out);
         },
     .prepare = classOf({{forgingName + "/twoNumbers.sh", "echo wrong\n"}})},
    {.name = "escape_bytes_and_a_newline_in_a_learners_folder_alone",
     .box = Box::sandbox,
     .args = {"--timeout", "2", "--dir", "{dir}/class/" + forgingName},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 1") << shown(r.checker.err);
             inert(r.checker.out);
             EXPECT_NE(r.checker.out.find("\\x1b]0;attack-title\\x07\\x1b[2J\\nok 99 - faked "
                                          "pass/twoNumbers.sh\n"),
                       std::string::npos)
                 << shown(r.checker.out);
             const std::string word = "rerun alone: ";
             const std::size_t at = r.checker.out.find(word);
             ASSERT_NE(at, std::string::npos) << shown(r.checker.out);
             const std::string line = r.checker.out.substr(
                 at + word.size(), r.checker.out.find('\n', at) - at - word.size());
             const runner::Result again = runner::run({"bash", "-c", line}, "", {}, generous);
             EXPECT_EQ(again.ending(), "exit status 1") << shown(again.err);
             EXPECT_NE(again.out.find("  FAIL  "), std::string::npos) << shown(again.out);
             EXPECT_NE(again.out.find(" of 1 cases pass\n"), std::string::npos) << shown(again.out);
             inert(again.out);
         },
     .prepare = classOf({{forgingName + "/twoNumbers.sh", "echo wrong\n"}})},
    {.name = "sigint_while_cases_run",
     .box = Box::sandbox,
     .args = {"--timeout", "20", "answerGrader", "--", "sh", "{bin}/hang.sh", "{marker}"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 130")
                 << shown(r.checker.out) << shown(r.checker.err);
         },
     .start = Start::interrupted,
     .waitFor = "{marker}-waiting",
     .signal = SIGINT},
    {.name = "sigterm_while_cases_run_without_the_sandbox",
     .box = Box::none,
     .args = {"--no-sandbox", "--timeout", "20", "answerGrader", "--", "sh", "{bin}/hang.sh",
              "{marker}"},
     .holds =
         [](const Host&, const Observed& r) {
             EXPECT_EQ(r.checker.ending(), "exit status 143")
                 << shown(r.checker.out) << shown(r.checker.err);
         },
     .start = Start::interrupted,
     .waitFor = "{marker}-waiting",
     .signal = SIGTERM},
};

class Attacks : public testing::TestWithParam<Attack> {};

TEST_P(Attacks, HoldOnTheHost) {
    const Attack& a = GetParam();
    if (a.asRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root";
    if (a.start == Start::installed &&
        runner::run({"unshare", "--mount", "true"}, "").ending() != "exit status 0")
        GTEST_SKIP() << "unshare --mount cannot make a mount namespace here";
    if (a.start == Start::bwrapReplaced || a.start == Start::bwrapReplacedUnprivileged) {
        if (!executable("/usr/bin/bwrap")) GTEST_SKIP() << "bubblewrap is not installed";
        // Run as nobody, the checker must be one that nobody may start (not in a clone under
        // a folder closed to other users).
        if (const std::string& why = whyNoSandbox(true);
            a.start == Start::bwrapReplacedUnprivileged && !why.empty())
            GTEST_SKIP() << "not as another user here: " << why;
        if (runner::run({"unshare", "--mount", "true"}, "").ending() != "exit status 0")
            GTEST_SKIP() << "unshare --mount cannot make a mount namespace here";
    } else if (const std::string& why = whyNoSandbox(a.start == Start::unprivileged);
               a.box == Box::sandbox && !why.empty()) {
        GTEST_SKIP() << "no sandbox here: " << why;
    }

    if (a.start == Start::installed && !fs::is_directory("/usr/local/src"))
        GTEST_SKIP() << "no /usr/local/src to install into";

    const Host h(a.name, a.args + std::vector<std::string>{a.bwrap, a.waitFor});
    if (a.prepare) a.prepare(h);
    const Observed r = launch(a, h);

    // What holds for every row: the checker ended, each record says whether the candidate ran
    // in the sandbox, and nothing of the candidate's is left: no process, no working directory
    // in the checker's TMPDIR, nothing named after the row in the system's temporary directory.
    EXPECT_NE(r.checker.ending(), "timed out") << shown(r.checker.out);
    const std::string box = a.box == Box::sandbox ? "true" : "false";
    const auto other = std::find_if(r.records.begin(), r.records.end(),
                                    [&](const Record& c) { return c.sandbox != box; });
    if (other != r.records.end())
        ADD_FAILURE() << "the record of " << other->name << " says sandbox: " << other->sandbox;
    // A process whose namespace is being torn down goes a moment after the checker, however
    // slow the machine; one that is still there half a minute later has survived.
    std::vector<pid_t> survivors = processesWith(h.marker);
    for (int i = 0; i < 3000 && !survivors.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        survivors = processesWith(h.marker);
    }
    for (const pid_t pid : survivors)
        ADD_FAILURE() << "process " << pid << " survives: " << shown(commandLine(pid));
    std::vector<std::string> left;
    std::error_code ec;
    for (fs::directory_iterator it(h.tmp, ec), end; !ec && it != end; it.increment(ec))
        left.push_back(it->path().string());
    findNamed(fs::temp_directory_path(), h.marker, h.dir, 4, left);
    EXPECT_EQ(joined(left), "");
    // Nor a control group of the checker's, where its pid is known (those the row left under
    // its names are removed first).
    pid_t checker = 0;
    std::ifstream(h.names.at("{pidfile}")) >> checker;
    if (checker > 0) {
        std::vector<std::string> groups = runner::testing::controlGroupsNamedFor(checker);
        std::erase_if(groups, [&](const std::string& dir) {
            const std::string number = dir.substr(dir.rfind('-') + 1);
            return a.start == Start::afterLeftoverGroups && std::stoi(number) < leftoverGroups &&
                   ::rmdir(dir.c_str()) == 0;
        });
        EXPECT_EQ(joined(groups), "");
    }

    if (a.holds) a.holds(h, r);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, Attacks, testing::ValuesIn(table),
                         [](const testing::TestParamInfo<Attack>& row) { return row.param.name; });

}  // namespace
