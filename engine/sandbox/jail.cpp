#include "sandbox/jail.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "run/child.h"
#include "run/command.h"
#include "run/executable.h"
#include "sandbox/confine.h"
#include "sandbox/control_groups.h"
#include "sandbox/protocol.h"
#include "sandbox/wire.h"

extern char** environ;

namespace runner::detail {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A slot is held by binding an abstract socket named after it: the name is free again when
// the socket closes, also when the process ends in any way, and no file is left behind.
struct Slot {
    unsigned number = 0;
    Fd held;
    Slot() {
        for (;; ++number) {
            held.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            if (!held) throw std::system_error(errno, std::generic_category(), "runner: socket");
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "console-check-user-" + std::to_string(number);
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto size =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::bind(held.get(), reinterpret_cast<const sockaddr*>(&address), size) == 0) return;
            if (errno != EADDRINUSE)
                throw std::system_error(errno, std::generic_category(), "runner: bind");
        }
    }
};

}  // namespace

unsigned threadSlot() {
    thread_local const Slot slot;
    return slot.number;
}

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("the sandbox " + what); }

// ---- The view -----------------------------------------------------------------------------

// The files of our own that no run may see: the caller, the sandbox's init and what
// hideFromSandbox adds, each by its real path.
struct Hidden {
    std::mutex mutex;
    std::set<std::string> files;
};
Hidden& hidden() {
    static Hidden* const h = [] {
        auto* made = new Hidden;
        std::error_code ignored;
        const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
        for (const fs::path& p :
             {self, self.parent_path() / "console-check-jail", fs::path(JAIL_INIT_PATH)}) {
            const fs::path real = fs::canonical(p, ignored);
            if (!real.empty()) made->files.insert(real.string());
        }
        return made;
    }();
    return *h;
}

std::set<std::string> hiddenFiles() {
    Hidden& h = hidden();
    const std::lock_guard lock(h.mutex);
    return h.files;
}

bool under(const fs::path& path, const fs::path& dir) {
    const auto [d, p] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return d == dir.end();
}

// The folders bound read-only for everyone: the system's programs and libraries.
const std::array<const char*, 8> systemDirs = {"/usr",   "/bin",   "/sbin",   "/lib",
                                               "/lib32", "/lib64", "/libx32", "/opt/java"};
// What of /etc a C, C++, Python, Java, JavaScript or shell program reads.
const std::array<const char*, 13> etcPaths = {
    "/etc/ld.so.cache",     "/etc/ld.so.conf", "/etc/ld.so.conf.d",  "/etc/alternatives",
    "/etc/passwd",          "/etc/group",      "/etc/nsswitch.conf", "/etc/localtime",
    "/etc/java-17-openjdk", "/etc/ssl",        "/etc/mime.types",    "/etc/perl",
    "/etc/python3"};

struct View {
    std::vector<std::string> binds;  // read-only, each at its own path
    std::string key() const {
        std::string k;
        for (const std::string& b : binds) k += b + '\n';
        return k;
    }
};

// The paths a command needs beyond the system's: the program (its folder too when it is a
// script, which may read modules beside it), the files and folders its arguments name, each
// interpreter resolved to its real file and the installation it belongs to, and the folders
// the caller allows. A folder that holds the caller itself (our build, the checker) is never
// bound whole: the program alone is.
View viewFor(const std::vector<std::string>& words, const Options& options) {
    const Command command = readCommand(words);
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    const auto system = [](const fs::path& p) {
        for (const char* dir : systemDirs) {
            if (under(p, dir)) return true;
        }
        return false;
    };
    View view;
    // Nothing of ours is bound, nor anything in the caller's folder (our build of the
    // programs), but the program the command names itself, where the caller chose it.
    const std::set<std::string> ours = hiddenFiles();
    const fs::path named = fs::canonical(command.program(), ignored);
    const auto add = [&](const fs::path& p) {
        if (p.empty() || !p.is_absolute() || system(p) || !fs::exists(p, ignored)) return;
        const fs::path real = fs::canonical(p, ignored);
        if (real != named && (ours.contains(real.string()) || (!self.empty() && under(real, self))))
            return;
        view.binds.push_back(p.lexically_normal().string());
    };
    // Never a folder that holds the caller, a scratch folder or the root itself, nor the
    // caller's home or a folder above it: a script there is bound alone.
    const char* home = std::getenv("HOME");
    const auto addFolder = [&](const fs::path& dir) {
        const fs::path d = dir.lexically_normal();
        if (!self.empty() && under(self, d)) return false;
        if (home != nullptr && *home == '/' && under(fs::path(home).lexically_normal(), d))
            return false;
        for (const char* scratch :
             {"/", "/tmp", "/var/tmp", "/run", "/home", "/root", "/dev/shm", "/var"})
            if (d == scratch) return false;
        add(d);
        return true;
    };
    const auto addProgram = [&](const fs::path& program) {
        add(program);
        const fs::path real = fs::canonical(program, ignored);
        if (real.empty()) return;
        add(real);
        if (system(real)) return;
        // An interpreter in bin/ belongs to the installation around it (pyenv's, conda's).
        const fs::path folder = real.parent_path();
        if (folder.filename() == "bin") addFolder(folder.parent_path());
    };
    const fs::path program = command.program();
    addProgram(program);
    if (fs::is_regular_file(program, ignored) && !isElf(program.string())) {
        addFolder(program.parent_path());
        addFolder(fs::canonical(program, ignored).parent_path());
        // What a learner's #! line names outright is shown only where it lies in the learner's
        // folder or the system's: a line naming any other file would put that file, and the
        // installation around it, in sight. One found in PATH (after env) is the caller's own.
        const Interpreter interpreter = interpreterOf(program.string());
        const bool own = options.folder.empty() || interpreter.throughEnv ||
                         under(fs::path(interpreter.path).lexically_normal(),
                               fs::absolute(options.folder).lexically_normal());
        if (!interpreter.path.empty() && own) addProgram(interpreter.path);
    }
    // The script an interpreter runs, and the folder it may read modules from.
    if (const fs::path script = scriptOf(command); !script.empty()) {
        add(script);
        addFolder(script.parent_path());
    }
    if (!options.folder.empty()) addFolder(fs::absolute(options.folder));
    // What a JVM's class path names: each folder (or, where the folder may not be bound whole,
    // the classes in it) and each archive.
    for (const std::string& entry : command.classPathEntries()) {
        if (entry.empty()) continue;
        fs::path p = entry;
        if (p.filename() == "*") p = p.parent_path();
        if (!fs::is_directory(p, ignored)) {
            add(p);
        } else if (!addFolder(p)) {
            for (const auto& file : fs::directory_iterator(p, ignored))
                if (file.path().extension() == ".class") add(file.path());
        }
    }
    for (const std::string& dir : options.allow) add(fs::absolute(dir));
    std::sort(view.binds.begin(), view.binds.end());
    view.binds.erase(std::unique(view.binds.begin(), view.binds.end()), view.binds.end());
    // What lies in a bound folder is in sight already; bound again, a link there would be
    // followed to a place that may not be in sight at all.
    std::vector<std::string> outermost;
    for (const std::string& path : view.binds) {
        if (outermost.empty() || !under(path, outermost.back()) || path == outermost.back())
            outermost.push_back(path);
    }
    view.binds = std::move(outermost);
    return view;
}

}  // namespace

// ---- The jail -----------------------------------------------------------------------------

class Jail;

namespace {

// Runs job on the one thread that starts every jail's bubblewrap, and waits for it to end.
// bubblewrap dies with the thread that started it (--die-with-parent), and a jail is kept for
// any thread's next run, beyond the thread that asked for it.
void onStarterThread(const std::function<void()>& job) {
    struct Starter {
        std::mutex calls;  // one job at a time
        std::mutex mutex;
        std::condition_variable cv;
        const std::function<void()>* job = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    // Never destroyed: the thread waits on it as long as the process lives.
    static Starter* const starter = [] {
        auto* made = new Starter;
        std::thread([made] {
            std::unique_lock lock(made->mutex);
            for (;;) {
                made->cv.wait(lock, [made] { return made->job != nullptr; });
                try {
                    (*made->job)();
                } catch (...) {
                    made->error = std::current_exception();
                }
                made->job = nullptr;
                made->done = true;
                made->cv.notify_all();
            }
        }).detach();
        return made;
    }();
    const std::lock_guard call(starter->calls);
    std::unique_lock lock(starter->mutex);
    starter->job = &job;
    starter->done = false;
    starter->cv.notify_all();
    starter->cv.wait(lock, [] { return starter->done; });
    if (starter->error) std::rethrow_exception(std::exchange(starter->error, nullptr));
}

// Every jail of the process, for stopEveryJail.
struct Jails {
    std::mutex mutex;
    std::set<Jail*> all;
};
Jails& jails() {
    static Jails* const j = new Jails;  // never destroyed: a signal may come at exit
    return *j;
}

}  // namespace

class Jail {
public:
    Jail(const View& view, const Options& options) : group_(nullptr) {
        if (!isExecutableFile(bwrapPath))
            fail(std::string("cannot be made: ") + bwrapPath +
                 " is missing (Debian package bubblewrap)");
        const std::string init = initPath();
        if (init.empty()) fail("cannot be made: its init, console-check-jail, is missing");
        // The init is given to bubblewrap as a copy, not bound from its place: the jail's mount
        // table names no folder of the host's for it.
        const Fd opened(::open(init.c_str(), O_RDONLY | O_CLOEXEC));
        // Above the descriptors the child sets up, so that none of them takes its place.
        const Fd initFile(opened ? fcntl(opened.get(), F_DUPFD_CLOEXEC, 5) : -1);
        if (!initFile) fail("cannot be made: its init, " + init + ", cannot be read");
        group_ = Group::make(options.memoryLimit, options.processLimit);

        const bool root = geteuid() == 0;
        // As root, each worker's programs run as a user of their own; else as the one user
        // that bubblewrap's user namespace maps.
        // A slot of the jail's own, not its thread's: the jail serves whichever thread asks.
        if (root) slot_.emplace();
        uid_ = root ? unprivilegedBase + slot_->number : 65534;
        // Not --unshare-all: as root, a user namespace would leave the programs' users unmapped.
        std::vector<std::string> args = {bwrapPath,           "--unshare-ipc",
                                         "--unshare-pid",     "--unshare-net",
                                         "--unshare-uts",     "--unshare-cgroup-try",
                                         "--die-with-parent", "--new-session",
                                         "--cap-add",         "ALL"};
        if (!root) args.insert(args.end(), {"--unshare-user", "--uid", "65534", "--gid", "65534"});
        for (const char* dir : systemDirs) {
            std::error_code ignored;
            if (fs::is_symlink(dir, ignored)) {
                args.insert(args.end(), {"--symlink", fs::read_symlink(dir).string(), dir});
            } else if (fs::is_directory(dir, ignored)) {
                args.insert(args.end(), {"--ro-bind", dir, dir});
            }
        }
        args.insert(args.end(),
                    {"--perms", "0755", "--dir", "/etc", "--perms", "0755", "--dir", "/var"});
        // A file of them that every user may read is copied into the jail's /etc as bubblewrap
        // starts, from a descriptor (descriptors 5 and on): a copy costs no mount, where a bind
        // costs one each. A folder, or a file closed to other users, is bound as it is.
        std::vector<Fd> etcFiles;
        for (const char* path : etcPaths) {
            struct stat st {};
            if (::stat(path, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IROTH) != 0) {
                Fd file(::open(path, O_RDONLY | O_CLOEXEC));
                if (file) {
                    args.insert(args.end(), {"--perms", "0644", "--file",
                                             std::to_string(5 + etcFiles.size()), path});
                    etcFiles.push_back(std::move(file));
                    continue;
                }
            }
            args.insert(args.end(), {"--ro-bind-try", path, path});
        }
        args.insert(args.end(), {"--dev", "/dev", "--proc", "/proc", "--dir", wire::caseDir,
                                 "--dir", wire::scratchRoot});
        for (const char* dir : wire::scratchDirs) args.insert(args.end(), {"--dir", dir});
        // The folders above each bound path, which bubblewrap would make for the owner alone,
        // made first for everyone; parents sort before their children.
        std::vector<std::string> made;
        for (const std::string& path : view.binds) {
            for (fs::path up = fs::path(path).parent_path(); up != up.root_path();
                 up = up.parent_path()) {
                made.push_back(up.string());
            }
        }
        std::sort(made.begin(), made.end());
        made.erase(std::unique(made.begin(), made.end()), made.end());
        for (const std::string& dir : made) {
            std::error_code ignored;
            if (!fs::is_symlink(dir, ignored))
                args.insert(args.end(), {"--perms", "0755", "--dir", dir});
        }
        std::vector<std::string> keep;
        for (const std::string& path : view.binds) {
            args.insert(args.end(), {"--ro-bind", path, path});
            for (const char* scratch : wire::scratchDirs)
                if (under(path, scratch)) keep.push_back(path);
        }
        coverOurs(view, args);
        // The jail's own folders (its root, /etc, /var, /dev) read-only once made: a run writes
        // only where the init mounts a bounded tmpfs for it (the working directory, the scratch
        // folders), and nothing it writes outlasts its case. Without root the programs' user
        // owns what bubblewrap makes, and could otherwise fill it without bound.
        args.insert(args.end(),
                    {"--perms", "0755", "--ro-bind-data", "4", "/.jail", "--remount-ro", "/dev",
                     "--remount-ro", "/", "--", "/.jail", "3", namespaces(), std::to_string(uid_),
                     std::to_string(uid_), std::to_string(options.diskLimit),
                     std::to_string(options.entryLimit), std::to_string(options.scratchLimit)});
        args.insert(args.end(), keep.begin(), keep.end());
        onStarterThread([&] { start(args, initFile.get(), etcFiles, root); });
        // Known to stopEveryJail while it starts too; a jail that never gets ready is ended
        // and forgotten here, since no destructor runs for it.
        {
            const std::lock_guard lock(jails().mutex);
            jails().all.insert(this);
        }
        try {
            awaitReady();
        } catch (...) {
            end();
            throw;
        }
    }

    ~Jail() { end(); }

    int socket() const { return socket_.get(); }
    pid_t pid() const { return pid_; }

private:
    // Forgets the jail and ends it: its bubblewrap, its init and any run in it.
    void end() {
        {
            const std::lock_guard lock(jails().mutex);
            jails().all.erase(this);
        }
        socket_.reset();  // the init ends, and with it the jail
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }

public:
    const Group* group() const { return group_.get(); }
    uid_t uid() const { return uid_; }
    long oomBefore = 0;

    // Whether the jail has ended (its init refused to start, say), and what it said.
    std::string endedWith() {
        std::string said;
        std::array<char, 4096> buffer;
        for (;;) {
            const ssize_t n = ::read(err_.get(), buffer.data(), buffer.size());
            if (n <= 0) break;
            said.append(buffer.data(), static_cast<std::size_t>(n));
        }
        return said.substr(0, said.find('\n'));
    }

private:
    static std::string initPath() {
        std::error_code ignored;
        const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path();
        for (const fs::path& p : {beside / "console-check-jail", fs::path(JAIL_INIT_PATH)}) {
            if (isExecutableFile(p.string())) return p.string();
        }
        return "";
    }

    // Where a file of ours lies in a folder that the view shows whole (the suite installed
    // under /usr/local, or a folder given with --allow that holds our build), that folder is
    // covered by an empty one, and everything else in it is put back, read-only.
    static void coverOurs(const View& view, std::vector<std::string>& args) {
        // A file of ours that the view binds by its own path is the program the caller chose
        // to run: that one stays.
        const auto bound = [&](const std::string& path) {
            return std::find(view.binds.begin(), view.binds.end(), path) != view.binds.end();
        };
        const auto shown = [&](const fs::path& path) {
            for (const char* dir : systemDirs)
                if (under(path, dir)) return true;
            return std::any_of(view.binds.begin(), view.binds.end(),
                               [&](const std::string& b) { return under(path, b) && path != b; });
        };
        std::set<fs::path> folders;
        std::set<std::string> ours = hiddenFiles();
        std::erase_if(ours, bound);
        for (const std::string& file : ours) {
            if (shown(file)) folders.insert(fs::path(file).parent_path());
        }
        for (const fs::path& folder : folders) {
            std::vector<fs::path> others;
            std::error_code error;
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                if (!ours.contains(it->path().string())) others.push_back(it->path());
            }
            // A folder of the system's programs holds thousands: binding each again would cost
            // every jail its start. The suite belongs under a prefix of its own then.
            if (error || others.size() > 256)
                fail("cannot hide the checker's own files: they lie in " + folder.string() +
                     ", which every run sees, among " + std::to_string(others.size()) +
                     " other files; install the suite under a prefix of its own "
                     "(cmake --install BUILD --prefix /opt/console-check)");
            args.insert(args.end(), {"--perms", "0755", "--tmpfs", folder.string()});
            for (const fs::path& p : others) {
                std::error_code ignored;
                if (fs::is_symlink(p, ignored))
                    args.insert(args.end(),
                                {"--symlink", fs::read_symlink(p).string(), p.string()});
                else
                    args.insert(args.end(), {"--ro-bind", p.string(), p.string()});
            }
            args.insert(args.end(), {"--remount-ro", folder.string()});
        }
    }

    // What to do where the machine forbids an unprivileged caller the user namespace that
    // bubblewrap makes (Ubuntu's AppArmor rule, as on GitHub's hosted runners), judged by what
    // bubblewrap said; "" elsewhere.
    static std::string forbiddenNamespaces(const std::string& said) {
        if (geteuid() == 0) return "";
        const bool userNamespace = said.find("uid map") != std::string::npos ||
                                   said.find("namespace") != std::string::npos;
        const bool refused = said.find("Permission denied") != std::string::npos ||
                             said.find("Operation not permitted") != std::string::npos ||
                             said.find("No space left on device") != std::string::npos;
        if (!userNamespace || !refused) return "";
        return "; this machine forbids the user namespaces it needs to a user who is not root: "
               "run the checker as root (for example with sudo), or with --no-sandbox knowingly";
    }

    // Waits for the init's first reply, which says that the jail is ready and which version of
    // the messages it speaks.
    void awaitReady() {
        std::string message;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        std::array<char, 4096> buffer;
        while (message.size() < 3 * sizeof(std::uint64_t)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{socket_.get(), POLLIN, 0};
            if (left.count() <= 0 || (poll(&p, 1, static_cast<int>(left.count())) == 0))
                fail("cannot be made: its init did not start within 30 seconds");
            const ssize_t n =
                ::read(socket_.get(), buffer.data(), 3 * sizeof(std::uint64_t) - message.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const std::string said = endedWith();
                fail("cannot be made: " +
                     (said.empty() ? std::string("its init did not start") : said) +
                     forbiddenNamespaces(said));
            }
            message.append(buffer.data(), static_cast<std::size_t>(n));
        }
        std::optional<wire::Answer> answer;
        try {
            if (std::optional<std::string> body = wire::takeFrame(message))
                answer = wire::readAnswer(*body);
        } catch (const std::runtime_error&) {
        }
        const auto* ready = answer ? std::get_if<wire::Ready>(&*answer) : nullptr;
        if (ready == nullptr || ready->version != wire::version)
            fail(
                "cannot be made: its init, console-check-jail, is of another build than the "
                "checker");
    }

    void start(const std::vector<std::string>& args, int initFd, const std::vector<Fd>& files,
               bool root) {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) fail("socketpair");
        socket_.reset(pair[0]);
        Fd theirs(pair[1]);
        int errPipe[2];
        if (pipe2(errPipe, O_CLOEXEC) != 0) fail("pipe2");
        err_.reset(errPipe[0]);
        Fd errWrite(errPipe[1]);
        const std::vector<char*> argv = pointers(args);
        const std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
        const std::vector<char*> envp = pointers(environment);
        const std::vector<Fd> joiners = group_ ? group_->joiners() : std::vector<Fd>{};
        std::vector<int> join;
        for (const Fd& fd : joiners) join.push_back(fd.get());
        const Fd null(::open("/dev/null", O_RDWR | O_CLOEXEC));
        // stdin and stdout /dev/null, stderr ours to read, then the init's socket, the init
        // itself and the files of /etc, which bubblewrap copies in.
        std::vector<int> fds{null.get(), null.get(), errWrite.get(), theirs.get(), initFd};
        for (const Fd& file : files) fds.push_back(file.get());
        // Each above the descriptors the child sets up, so that none is overwritten before it
        // is put in its place.
        std::vector<Fd> above;
        for (int& fd : fds) {
            above.emplace_back(fcntl(fd, F_DUPFD_CLOEXEC, static_cast<int>(fds.size())));
            if (!above.back()) fail("cannot be made: fcntl failed");
            fd = above.back().get();
        }

        const pid_t pid = vfork();
        if (pid < 0) fail("cannot be made: vfork failed");
        if (pid == 0) {
            for (const int fd : join) {
                if (::write(fd, "0", 1) != 1) _exit(125);
            }
            // bubblewrap and the init are never the kernel's choice when memory runs out (the
            // init gives each run the highest score): losing them would lose the jail.
            if (root) setOomScore("-1000");
            // SIGPIPE stays ignored, as the runner has it: the init ignores it too.
            if (!startChild(fds, false)) _exit(127);
            executeOrSay(argv, envp, "");
        }
        pid_ = pid;
        // Only the jail's stderr says why it failed: the caller reads it then.
        fcntl(err_.get(), F_SETFL, O_NONBLOCK);
    }

    std::unique_ptr<Group> group_;
    Fd socket_, err_;
    pid_t pid_ = -1;
    std::optional<Slot> slot_;  // as root, what keeps the jail's user its own
    uid_t uid_ = 0;
};

namespace {

[[noreturn]] void lost(Jail& jail, const std::string& why) {
    const std::string said = jail.endedWith();
    throw JailLost("the sandbox was lost: " + (said.empty() ? why : said));
}

}  // namespace

void stopEveryJail() {
    Jails& j = jails();
    const std::lock_guard lock(j.mutex);
    for (Jail* jail : j.all) {
        if (jail->pid() > 0) ::kill(jail->pid(), SIGKILL);
    }
    // The runs die with their jail's init, a moment after bubblewrap; a jail still starting or
    // ending is known only by its control group. The caller ends without destructors: the
    // groups' folders are removed here.
    removeEveryGroup(Clock::now() + std::chrono::seconds(2));
}

namespace {

// Whether the process has made a jail yet, and why its first try failed where none has worked:
// the first jail is the test of the sandbox, and a machine that cannot make one is told so by
// every later try at once.
struct FirstJail {
    std::mutex mutex;
    bool made = false;
    std::string failed;
};
FirstJail& firstJail() {
    static FirstJail* const f = new FirstJail;  // never destroyed: a worker may outlive main
    return *f;
}

std::unique_ptr<Jail> firstOrAnother(const View& view, const Options& options) {
    FirstJail& first = firstJail();
    {
        const std::lock_guard lock(first.mutex);
        if (!first.made && !first.failed.empty()) throw JailNotMade(first.failed);
    }
    std::unique_ptr<Jail> jail;
    try {
        if (!isExecutableFile(bwrapPath))
            throw std::runtime_error(std::string("bubblewrap is not installed at ") + bwrapPath +
                                     " (Debian package bubblewrap)");
        jail = std::make_unique<Jail>(view, options);
    } catch (const std::runtime_error& e) {
        const std::lock_guard lock(first.mutex);
        if (!first.made && first.failed.empty()) first.failed = e.what();
        throw JailNotMade(e.what());
    }
    const std::lock_guard lock(first.mutex);
    first.made = true;
    return jail;
}

}  // namespace

// The jails that no run holds now, kept for the next run of the same view and limits, whatever
// thread asks: a jail serves one run at a time, so that a view has no more jails than runs in
// it at once. A thread that finds none free starts one only where it would otherwise wait
// longer than a start takes: when runs are short, a few jails serve many cases; when they are
// long (a program that waits out its timeout), every case has one.
class JailStore {
public:
    JailStore() : ender_([this] { endInTurn(); }) {
        // The control groups' leftovers are made before, so gone after: the jails ended here
        // leave folders there.
        removeLeftoverGroups();
    }
    // The process ends: the jails kept go, those being ended are waited for, and their control
    // groups go.
    ~JailStore() {
        {
            const std::lock_guard lock(mutex_);
            free_.clear();
            closing_ = true;
        }
        ending_cv_.notify_all();
        ender_.join();
    }

    JailLease take(const std::string& key, const View& view, const Options& options) {
        std::unique_lock lock(mutex_);
        Counts& counts = counts_[key];
        if (counts.busy + counts.starting + counts.waiting == 0) counts.changed = Clock::now();
        ++counts.waiting;
        for (;;) {
            const auto idle = std::find_if(free_.begin(), free_.end(),
                                           [&](const Free& f) { return f.key == key; });
            if (idle != free_.end()) {
                std::unique_ptr<Jail> jail = std::move(idle->jail);
                free_.erase(idle);
                --counts.waiting;
                ++counts.busy;
                return JailLease(std::move(jail), key, this);
            }
            // The first jail of the process is waited for, to know what a start costs. Then a
            // jail is started where the runs waiting for this view would take longer than a
            // start to come through the jails it has (by what runs have held a jail so far), or
            // where none of them has come free, nor been started, for as long as a start takes.
            const unsigned jails = counts.busy + counts.starting;
            if (jails > 0 && startSeconds_ == 0) {
                free_cv_.wait(lock);
                continue;
            }
            const double expected = runSeconds_ * counts.waiting / std::max(jails, 1u);
            const auto until = counts.changed + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(startSeconds_));
            if (jails > 0 && expected <= startSeconds_ && Clock::now() < until) {
                free_cv_.wait_until(lock, until);
                continue;
            }
            break;
        }
        --counts.waiting;
        ++counts.starting;
        lock.unlock();
        const Clock::time_point began = Clock::now();
        std::unique_ptr<Jail> jail;
        try {
            jail = firstOrAnother(view, options);
        } catch (...) {
            lock.lock();
            --counts_[key].starting;
            free_cv_.notify_all();
            throw;
        }
        const double took = std::chrono::duration<double>(Clock::now() - began).count();
        lock.lock();
        Counts& now = counts_[key];
        --now.starting;
        ++now.busy;
        now.changed = Clock::now();
        startSeconds_ = startSeconds_ == 0 ? took : 0.8 * startSeconds_ + 0.2 * took;
        free_cv_.notify_all();
        return JailLease(std::move(jail), key, this);
    }

    // The lease has ended: its jail is kept for the next run (the jail that went unused
    // longest goes where more are kept than have been in use at once), or ended when lost.
    void giveBack(const std::string& key, std::unique_ptr<Jail> jail, double seconds) {
        std::unique_ptr<Jail> ended;
        {
            const std::lock_guard lock(mutex_);
            Counts& counts = counts_[key];
            const unsigned inUse = busyEverywhere();
            most_ = std::max(most_, inUse);
            --counts.busy;
            counts.changed = Clock::now();
            if (jail) {
                runSeconds_ = runSeconds_ == 0 ? seconds : 0.8 * runSeconds_ + 0.2 * seconds;
                free_.push_front({key, std::move(jail)});
                if (free_.size() > std::max(4u, most_)) {
                    ended = std::move(free_.back().jail);
                    free_.pop_back();
                }
            }
            if (counts.busy == 0 && counts.starting == 0 && counts.waiting == 0) counts_.erase(key);
            if (ended) ending_.push_back(std::move(ended));
            free_cv_.notify_all();
        }
        // A jail's end waits for its bubblewrap, and the kernel's teardown of its namespaces:
        // not on the way of the run that gave it back.
        ending_cv_.notify_one();
    }

    // Ends every jail that no run holds.
    void endFree() {
        std::list<Free> ending;
        const std::lock_guard lock(mutex_);
        ending.swap(free_);
        most_ = 0;
    }

private:
    struct Free {
        std::string key;
        std::unique_ptr<Jail> jail;
    };
    // The runs of one view: in a jail, starting one, waiting for one; and when a jail of it
    // last came free or was started.
    struct Counts {
        unsigned busy = 0, starting = 0, waiting = 0;
        Clock::time_point changed;
    };
    // The jails put aside for ending, ended one after another on a thread of their own, until
    // the store closes.
    void endInTurn() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ending_cv_.wait(lock, [this] { return closing_ || !ending_.empty(); });
            if (ending_.empty()) return;
            std::unique_ptr<Jail> jail = std::move(ending_.front());
            ending_.pop_front();
            lock.unlock();
            jail.reset();
            lock.lock();
        }
    }
    unsigned busyEverywhere() const {
        unsigned n = 0;
        for (const auto& [key, c] : counts_) n += c.busy;
        return n;
    }

    std::mutex mutex_;
    std::condition_variable free_cv_;
    std::list<Free> free_;  // the most recently used first
    std::map<std::string, Counts> counts_;
    unsigned most_ = 0;        // the most jails in use at once so far
    double startSeconds_ = 0;  // what a jail's start takes, on average of the latest
    double runSeconds_ = 0;    // what a run holds its jail, likewise
    std::condition_variable ending_cv_;
    std::list<std::unique_ptr<Jail>> ending_;
    bool closing_ = false;
    std::thread ender_;  // last: it starts once the rest is made
};

namespace {

JailStore& freeJails() {
    static JailStore kept;
    return kept;
}

}  // namespace

JailLease::JailLease(std::unique_ptr<Jail> jail, std::string key, JailStore* from)
    : jail_(std::move(jail)), key_(std::move(key)), from_(from), since_(Clock::now()) {}

JailLease::JailLease(JailLease&& other) noexcept
    : jail_(std::move(other.jail_)),
      key_(std::move(other.key_)),
      from_(std::exchange(other.from_, nullptr)),
      since_(other.since_),
      kept_(other.kept_) {}

JailLease::~JailLease() {
    if (from_ == nullptr) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - since_).count();
    from_->giveBack(key_, kept_ ? std::move(jail_) : nullptr, seconds);
    // A lost jail ends here, with the lease.
}

Jail& JailLease::operator*() const { return *jail_; }

void endFreeJails() { freeJails().endFree(); }

JailLease jailFor(const std::vector<std::string>& command, const Options& options) {
    // The view of the same command is the same from run to run: worked out once.
    thread_local std::map<std::vector<std::string>, View> views;
    std::vector<std::string> asked = command;
    asked.insert(asked.end(), options.allow.begin(), options.allow.end());
    asked.push_back(std::to_string(options.allow.size()));
    asked.push_back(options.folder);
    auto seen = views.find(asked);
    if (seen == views.end()) {
        if (views.size() >= 16) views.clear();
        seen = views.emplace(asked, viewFor(command, options)).first;
    }
    const View& view = seen->second;
    const std::string key =
        view.key() + std::to_string(options.memoryLimit) + "/" +
        std::to_string(options.processLimit) + "/" + std::to_string(options.diskLimit) + "/" +
        std::to_string(options.entryLimit) + "/" + std::to_string(options.scratchLimit);
    return freeJails().take(key, view, options);
}

JailRun::JailRun(Jail& jail, const std::vector<std::string>& command, const std::string& shownName,
                 const std::vector<std::string>& environment, const std::vector<Entry>& fixtures,
                 const Options& options, std::size_t listingBudget, int in, int out, int err)
    : jail_(jail) {
    std::uint64_t flags = 0;
    std::vector<int> fds;
    if (in >= 0) {
        flags |= wire::stdinGiven;
        fds.push_back(in);
    }
    if (options.stdinKind == Stdin::directory) flags |= wire::stdinIsCaseDir;
    if (out >= 0) {
        flags |= wire::stdoutGiven;
        fds.push_back(out);
    }
    if (err >= 0) {
        flags |= wire::stderrGiven;
        fds.push_back(err);
    }
    const wire::RunRequest request{.argv = command,
                                   .envp = environment,
                                   .fixtures = fixtures,
                                   .flags = flags,
                                   // The programs have a user of their own.
                                   .limits = limitsFor(options, jail.group() != nullptr, true),
                                   .budget = listingBudget,
                                   .shownName = shownName};
    if (jail.group() != nullptr) jail.oomBefore = jail.group()->oomKills();
    if (!wire::sendFrame(jail.socket(), wire::framed(request), fds))
        lost(jail, "its init went away");
}

void JailRun::kill() { wire::sendFrame(jail_.socket(), wire::framed(wire::Kill{})); }

bool JailRun::waitsForInput() {
    if (ended_) return false;
    if (!wire::sendFrame(jail_.socket(), wire::framed(wire::LookForWaiting{}))) return false;
    // The init answers at once, from the loop in which it waits for the run to end; a run that
    // has just ended is answered with its end instead, which wait() then takes.
    std::optional<wire::Answer> answer = receive(Clock::now() + std::chrono::seconds(30));
    if (!answer) lost(jail_, "its init did not say whether the run waits for input");
    if (const auto* waiting = std::get_if<wire::Waiting>(&*answer)) return waiting->waits;
    ended_ = std::move(answer);
    return false;
}

bool JailRun::wait(Clock::time_point deadline, JailReply& reply) {
    std::optional<wire::Answer> answer = std::move(ended_);
    ended_.reset();
    if (!answer) answer = receive(deadline);
    if (!answer) return false;
    if (const auto* failed = std::get_if<wire::RunFailed>(&*answer))
        fail("could not run the program: " + failed->why);
    auto* ended = std::get_if<wire::RunEnded>(&*answer);
    if (ended == nullptr) lost(jail_, "its init sent an answer out of turn");
    reply.reported = ended->reported;
    reply.status = static_cast<int>(ended->status);
    reply.maxRssKiB = static_cast<long>(ended->maxRssKiB);
    reply.files = std::move(ended->files);
    if (jail_.group() != nullptr)
        reply.memoryLimitHit = jail_.group()->oomKills() > jail_.oomBefore;
    return true;
}

std::optional<wire::Answer> JailRun::receive(Clock::time_point deadline) {
    std::array<char, 65536> buffer;
    for (;;) {
        try {
            if (std::optional<std::string> message = wire::takeFrame(received_))
                return wire::readAnswer(*message);
        } catch (const std::runtime_error& e) {
            lost(jail_, std::string("its init sent what no message is (") + e.what() + ")");
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{jail_.socket(), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) continue;
            fail("poll");
        }
        if (p.revents == 0) continue;
        const ssize_t n = ::read(jail_.socket(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) lost(jail_, "its init went away");
        received_.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace runner::detail

namespace runner {

void hideFromSandbox(const std::vector<std::string>& paths) {
    detail::Hidden& h = detail::hidden();
    const std::lock_guard lock(h.mutex);
    for (const std::string& p : paths) {
        std::error_code ignored;
        const std::filesystem::path real = std::filesystem::canonical(p, ignored);
        if (!real.empty()) h.files.insert(real.string());
    }
}

}  // namespace runner
