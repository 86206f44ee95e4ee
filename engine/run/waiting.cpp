#include "run/waiting.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner::detail {

bool identify(int fd, StdinIdentity& id) {
    struct stat s {};
    if (fstat(fd, &s) != 0) return false;
    id = {s.st_dev, s.st_ino};
    return true;
}

namespace {

// The whole of a small /proc file, or nothing when it cannot be read.
std::optional<std::string> readAt(int dir, const std::string& path) {
    const int fd = openat(dir, path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The numeric names of a /proc directory: processes, or a process's threads.
std::optional<std::vector<pid_t>> numbersIn(int dir, const std::string& path) {
    const int fd = openat(dir, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* d = fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<pid_t> numbers;
    while (const dirent* e = readdir(d)) {
        char* end = nullptr;
        const long n = std::strtol(e->d_name, &end, 10);
        if (end != e->d_name && *end == '\0' && n > 0) numbers.push_back(static_cast<pid_t>(n));
    }
    closedir(d);
    return numbers;
}

// From a stat line: the state letter, the parent and the session.
struct Stat {
    char state = '?';
    pid_t parent = 0, session = 0;
};

std::optional<Stat> statOf(int dir, const std::string& path) {
    const std::optional<std::string> text = readAt(dir, path);
    if (!text) return std::nullopt;
    // The command's name, in parentheses, may hold anything: the fields follow the last ')'.
    const std::size_t close = text->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    Stat s;
    int parent = 0, group = 0, session = 0;
    if (std::sscanf(text->c_str() + close + 1, " %c %d %d %d", &s.state, &parent, &group,
                    &session) != 4) {
        return std::nullopt;
    }
    s.parent = parent;
    s.session = session;
    return s;
}

// The call a blocked thread is in: its number and arguments.
struct Call {
    long number = -1;
    std::array<std::uint64_t, 6> args{};
};

std::optional<Call> callOf(int dir, const std::string& path) {
    const std::optional<std::string> text = readAt(dir, path);
    if (!text) return std::nullopt;
    Call c;
    unsigned long long a[6] = {};
    // "running", or "-1 SP PC" outside a call, parse to fewer fields or to -1.
    if (std::sscanf(text->c_str(), "%ld %llx %llx %llx %llx %llx %llx", &c.number, &a[0], &a[1],
                    &a[2], &a[3], &a[4], &a[5]) != 7) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 6; ++i) c.args[i] = a[i];
    return c;
}

// A descriptor argument, which the call takes as an int.
int fdArg(std::uint64_t arg) { return static_cast<int>(static_cast<std::uint32_t>(arg)); }

// Whether the process's descriptor fd is the run's stdin.
bool isStdin(int dir, pid_t pid, int fd, const StdinIdentity& in) {
    struct stat s {};
    const std::string path = std::to_string(pid) + "/fd/" + std::to_string(fd);
    return fstatat(dir, path.c_str(), &s, 0) == 0 && s.st_dev == in.dev && s.st_ino == in.ino;
}

// Whether the epoll instance fd of the process watches the run's stdin: its fdinfo names each
// watched file's inode and device ("ino:HEX sdev:HEX", the device in the kernel's encoding).
bool epollWatchesStdin(int dir, pid_t pid, int fd, const StdinIdentity& in) {
    const std::optional<std::string> text =
        readAt(dir, std::to_string(pid) + "/fdinfo/" + std::to_string(fd));
    if (!text) return false;
    for (std::size_t at = text->find("tfd:"); at != std::string::npos;
         at = text->find("tfd:", at + 1)) {
        const std::size_t ino = text->find("ino:", at);
        if (ino == std::string::npos) break;
        unsigned long long inode = 0;
        unsigned int device = 0;
        if (std::sscanf(text->c_str() + ino, "ino:%llx sdev:%x", &inode, &device) == 2 &&
            inode == in.ino && makedev(device >> 20, device & 0xfffff) == in.dev) {
            return true;
        }
    }
    return false;
}

enum class Blocked { onStdin, untilAnotherActs, mayGoOn };

// What a thread blocked in call c waits for. A negative int timeout (poll, epoll_wait) or a
// null timeout pointer is a wait without end.
Blocked classify(int dir, pid_t pid, const Call& c, const StdinIdentity& in) {
    const auto forever = [](std::uint64_t timeout) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(timeout)) < 0;
    };
    switch (c.number) {
    case SYS_read:
    case SYS_readv:
    case SYS_pread64:
    case SYS_preadv:
    case SYS_preadv2:
        return isStdin(dir, pid, fdArg(c.args[0]), in) ? Blocked::onStdin
                                                       : Blocked::untilAnotherActs;
#ifdef SYS_epoll_wait
    case SYS_epoll_wait:
#endif
    case SYS_epoll_pwait:
        if (!forever(c.args[3])) return Blocked::mayGoOn;
        return epollWatchesStdin(dir, pid, fdArg(c.args[0]), in) ? Blocked::onStdin
                                                                 : Blocked::untilAnotherActs;
    case SYS_epoll_pwait2:
        if (c.args[3] != 0) return Blocked::mayGoOn;
        return epollWatchesStdin(dir, pid, fdArg(c.args[0]), in) ? Blocked::onStdin
                                                                 : Blocked::untilAnotherActs;
    case SYS_wait4:
    case SYS_waitid:
#ifdef SYS_pause
    case SYS_pause:
#endif
    case SYS_rt_sigsuspend: return Blocked::untilAnotherActs;
    case SYS_futex: {
        // FUTEX_WAIT and FUTEX_WAIT_BITSET, private or not, on either clock, without timeout.
        const std::uint64_t op = c.args[1] & 0x7f;
        return (op == 0 || op == 9) && c.args[3] == 0 ? Blocked::untilAnotherActs
                                                      : Blocked::mayGoOn;
    }
#ifdef SYS_poll
    case SYS_poll: return forever(c.args[2]) ? Blocked::untilAnotherActs : Blocked::mayGoOn;
#endif
    case SYS_ppoll: return c.args[2] == 0 ? Blocked::untilAnotherActs : Blocked::mayGoOn;
#ifdef SYS_select
    case SYS_select:
#endif
    case SYS_pselect6: return c.args[4] == 0 ? Blocked::untilAnotherActs : Blocked::mayGoOn;
    default: return Blocked::mayGoOn;
    }
}

}  // namespace

bool waitsForInput(int procDir, pid_t root, Members members, const StdinIdentity& in) {
    const std::optional<std::vector<pid_t>> all = numbersIn(procDir, ".");
    if (!all) return false;
    std::map<pid_t, Stat> stats;
    for (const pid_t pid : *all) {
        // A process gone since the listing no longer belongs to anything.
        if (const std::optional<Stat> s = statOf(procDir, std::to_string(pid) + "/stat"))
            stats.emplace(pid, *s);
    }
    const auto belongs = [&](pid_t pid) {
        if (members == Members::session) return stats.at(pid).session == root;
        for (pid_t up = stats.at(pid).parent; up > 0;) {
            if (up == root) return true;
            const auto found = stats.find(up);
            if (found == stats.end()) return false;
            up = found->second.parent;
        }
        return false;
    };
    bool reading = false, any = false;
    for (const auto& [pid, stat] : stats) {
        if (pid == root && members == Members::descendants) continue;
        if (!belongs(pid) || stat.state == 'Z' || stat.state == 'X') continue;
        const std::string process = std::to_string(pid);
        const std::optional<std::vector<pid_t>> threads = numbersIn(procDir, process + "/task");
        if (!threads) return false;
        for (const pid_t tid : *threads) {
            const std::string task = process + "/task/" + std::to_string(tid);
            const std::optional<Stat> t = statOf(procDir, task + "/stat");
            if (!t) return false;
            if (t->state == 'Z' || t->state == 'X') continue;
            if (t->state != 'S') return false;
            const std::optional<Call> call = callOf(procDir, task + "/syscall");
            if (!call) return false;
            switch (classify(procDir, pid, *call, in)) {
            case Blocked::onStdin: reading = true; break;
            case Blocked::untilAnotherActs: break;
            case Blocked::mayGoOn: return false;
            }
            any = true;
        }
    }
    return any && reading;
}

}  // namespace runner::detail
