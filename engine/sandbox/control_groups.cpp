#include "sandbox/control_groups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>

namespace runner::detail {
namespace fs = std::filesystem;

namespace {

// A control group's file, or nothing where it cannot be read: a group that goes away while its
// file is read fails the read, which the stream throws.
std::string readText(const fs::path& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {
        return "";
    }
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// Whether the blank-separated list holds the word.
bool hasWord(const std::string& list, const std::string& word) {
    std::istringstream words(list);
    for (std::string w; words >> w;) {
        if (w == word) return true;
    }
    return false;
}

// Every folder of a group this process has made and not yet removed: those of live groups, and
// those of ended groups whose last processes were still leaving, removed by the next group made
// or at the latest when the process ends, so that no jail's end waits for them.
class Folders {
public:
    // Whether a group may be made now: not once the process is ending (removeAll). Each true
    // is followed by one call of madeAll, with the folders made, or none.
    bool mayMake() {
        const std::lock_guard lock(mutex_);
        if (closed_) return false;
        ++making_;
        return true;
    }
    void madeAll(const std::vector<fs::path>& dirs) {
        {
            const std::lock_guard lock(mutex_);
            live_.insert(live_.end(), dirs.begin(), dirs.end());
            --making_;
        }
        made_.notify_all();
    }
    // The group has ended: its folder goes now, or later where its last processes hold it.
    void ended(const fs::path& dir) {
        const bool gone = ::rmdir(dir.c_str()) == 0 || errno != EBUSY;
        const std::lock_guard lock(mutex_);
        std::erase(live_, dir);
        if (!gone) leftovers_.push_back(dir);
    }
    // Removes the leftovers that are empty now; whether none is left.
    bool removeEmpty() {
        const std::lock_guard lock(mutex_);
        std::erase_if(leftovers_, [](const fs::path& dir) {
            return ::rmdir(dir.c_str()) == 0 || errno != EBUSY;
        });
        return leftovers_.empty();
    }
    // The process is about to end at once: every process left in its groups, live or ended, is
    // killed, and every folder removed, until the deadline. A group whose jail was still
    // starting, or was still ending, holds processes no jail can be asked to end; and no group
    // is made from then on.
    void removeAll(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex_);
        closed_ = true;
        // A group being made now is known once made: the process must not end between its
        // folders' making and their being known.
        made_.wait_until(lock, until, [this] { return making_ == 0; });
        std::vector<fs::path> all = live_;
        all.insert(all.end(), leftovers_.begin(), leftovers_.end());
        for (;;) {
            std::erase_if(all, [](const fs::path& dir) {
                std::istringstream pids(readText(dir / "cgroup.procs"));
                for (long pid = 0; pids >> pid;) {
                    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
                }
                return ::rmdir(dir.c_str()) == 0 || errno != EBUSY;
            });
            if (all.empty() || std::chrono::steady_clock::now() >= until) break;
            usleep(1000);
        }
        live_.clear();
        leftovers_ = all;
    }
    // The process ends: the last processes of its ended jails are leaving (their runs were
    // killed), and a folder still held is tried again until they have, for a few seconds at
    // most; one left then stays on the machine.
    ~Folders() {
        // Tried every tenth of a millisecond: the last processes are gone within one or two
        // tries after a check of a few cases, and the check's end waits no longer than that.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!removeEmpty() && std::chrono::steady_clock::now() < until) usleep(100);
    }

private:
    std::mutex mutex_;
    std::vector<fs::path> live_;
    std::vector<fs::path> leftovers_;
    bool closed_ = false;
    unsigned making_ = 0;  // groups being made now
    std::condition_variable made_;
};

Folders& folders() {
    static Folders all;
    return all;
}

// Makes a folder of one name under each parent: the required ones, and the optional one where
// it can be had. A name already taken under any parent (left by an earlier process of the same
// pid, on a machine that reuses them, or by another pid namespace's process) is passed over for
// the next. The folders made, the optional one last; none where a required one cannot be made.
std::vector<fs::path> makeFolders(const std::vector<fs::path>& required, const fs::path& optional) {
    static std::atomic<unsigned> count{0};
    if (!folders().mayMake()) return {};
    const std::string base = "console-check-" + std::to_string(getpid()) + "-";
    std::vector<fs::path> made;
    for (int tries = 0; tries < 1000 && made.empty(); ++tries) {
        const std::string name = base + std::to_string(count++);
        std::vector<fs::path> dirs;
        bool refused = false, taken = false;
        for (const fs::path& parent : required) {
            if (::mkdir((parent / name).c_str(), 0755) != 0) {
                (errno == EEXIST ? taken : refused) = true;
                break;
            }
            dirs.push_back(parent / name);
        }
        if (!refused && !taken && !optional.empty()) {
            if (::mkdir((optional / name).c_str(), 0755) == 0) {
                dirs.push_back(optional / name);
            } else {
                taken = errno == EEXIST;
            }
        }
        if (!refused && !taken) {
            made = std::move(dirs);
            break;
        }
        for (const fs::path& dir : dirs) ::rmdir(dir.c_str());
        if (refused) break;
    }
    folders().madeAll(made);
    return made;
}

}  // namespace

std::unique_ptr<Group> Group::make(std::size_t memory, unsigned processes) {
    folders().removeEmpty();
    std::unique_ptr<Group> g(new Group);
    const std::string own = readText("/proc/self/cgroup");
    const auto pathOf = [&](const std::string& controller) -> std::string {
        // Lines "ID:CONTROLLERS:PATH".
        std::size_t at = 0;
        while (at < own.size()) {
            const std::size_t end = std::min(own.find('\n', at), own.size());
            const std::string line = own.substr(at, end - at);
            at = end + 1;
            const std::size_t a = line.find(':'), b = line.find(':', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            const std::string list = "," + line.substr(a + 1, b - a - 1) + ",";
            if (list.find("," + controller + ",") != std::string::npos) return line.substr(b + 1);
        }
        return "";
    };
    const std::string slack = std::to_string(memory + (32u << 20));
    const std::string pids = std::to_string(processes + 4);
    const std::string period = "100000";
    if (fs::exists("/sys/fs/cgroup/cgroup.controllers")) {
        g->dirs_ = makeFolders({fs::path("/sys/fs/cgroup" + pathOf(""))}, {});
        if (!g->dirs_.empty()) {
            const fs::path& dir = g->dirs_[0];
            const std::string controllers = readText(dir / "cgroup.controllers");
            if (controllers.find("memory") != std::string::npos &&
                controllers.find("pids") != std::string::npos &&
                (memory == 0 || writeText(dir / "memory.max", slack)) &&
                (memory == 0 || writeText(dir / "memory.swap.max", "0")) &&
                (processes == 0 || writeText(dir / "pids.max", pids))) {
                g->events_ = dir / "memory.events";
                g->cpu_ = hasWord(controllers, "cpu") &&
                          writeText(dir / "cpu.max", period + " " + period);
                return g;
            }
            g.reset(new Group);
        }
    }
    const std::string memoryPath = pathOf("memory"), pidsPath = pathOf("pids");
    if (memoryPath.empty() || pidsPath.empty()) return nullptr;
    const std::string cpuPath = pathOf("cpu");
    g->dirs_ = makeFolders({fs::path("/sys/fs/cgroup/memory" + memoryPath),
                            fs::path("/sys/fs/cgroup/pids" + pidsPath)},
                           cpuPath.empty() ? fs::path() : fs::path("/sys/fs/cgroup/cpu" + cpuPath));
    if (g->dirs_.empty()) return nullptr;
    const fs::path &memoryDir = g->dirs_[0], &pidsDir = g->dirs_[1];
    if (memory != 0) {
        if (!writeText(memoryDir / "memory.limit_in_bytes", slack)) return nullptr;
        if (fs::exists(memoryDir / "memory.memsw.limit_in_bytes"))
            writeText(memoryDir / "memory.memsw.limit_in_bytes", slack);
    }
    if (processes != 0 && !writeText(pidsDir / "pids.max", pids)) return nullptr;
    g->events_ = memoryDir / "memory.oom_control";
    if (g->dirs_.size() == 3) {
        const fs::path& cpuDir = g->dirs_[2];
        g->cpu_ = writeText(cpuDir / "cpu.cfs_period_us", period) &&
                  writeText(cpuDir / "cpu.cfs_quota_us", period);
    }
    return g;
}

Group::~Group() {
    for (const fs::path& dir : dirs_) folders().ended(dir);
}

std::vector<Fd> Group::joiners() const {
    std::vector<Fd> fds;
    for (const fs::path& dir : dirs_)
        fds.emplace_back(::open((dir / "cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC));
    return fds;
}

long Group::oomKills() const {
    const std::string events = readText(events_);
    const std::size_t at = events.find("oom_kill ");
    return at == std::string::npos ? 0 : std::atol(events.c_str() + at + 9);
}

bool removeLeftoverGroups() { return folders().removeEmpty(); }

void removeEveryGroup(std::chrono::steady_clock::time_point until) { folders().removeAll(until); }

}  // namespace runner::detail
