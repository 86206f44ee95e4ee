#include "sandbox/control_groups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// The folders of groups whose last processes were still leaving when their jail ended: removed
// by the next group made, or at the latest when the process ends, so that no jail's end waits
// for them.
class Leftovers {
public:
    void add(fs::path dir) {
        const std::lock_guard lock(mutex_);
        dirs_.push_back(std::move(dir));
    }
    // Removes those that are empty now; whether none is left.
    bool removeEmpty() {
        const std::lock_guard lock(mutex_);
        std::erase_if(
            dirs_, [](const fs::path& dir) { return ::rmdir(dir.c_str()) == 0 || errno != EBUSY; });
        return dirs_.empty();
    }
    // The process ends: a few tries while the last processes leave.
    ~Leftovers() {
        for (int i = 0; i < 100 && !removeEmpty(); ++i) usleep(2000);
    }

private:
    std::mutex mutex_;
    std::vector<fs::path> dirs_;
};

Leftovers& leftovers() {
    static Leftovers all;
    return all;
}

}  // namespace

std::unique_ptr<Group> Group::make(std::size_t memory, unsigned processes) {
    static std::atomic<unsigned> count{0};
    leftovers().removeEmpty();
    const std::string name =
        "console-check-" + std::to_string(getpid()) + "-" + std::to_string(count++);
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
        const fs::path dir = fs::path("/sys/fs/cgroup" + pathOf("")) / name;
        if (::mkdir(dir.c_str(), 0755) == 0) {
            g->dirs_.push_back(dir);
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
    const fs::path memoryDir = fs::path("/sys/fs/cgroup/memory" + memoryPath) / name;
    const fs::path pidsDir = fs::path("/sys/fs/cgroup/pids" + pidsPath) / name;
    if (::mkdir(memoryDir.c_str(), 0755) != 0) return nullptr;
    g->dirs_.push_back(memoryDir);
    if (::mkdir(pidsDir.c_str(), 0755) != 0) return nullptr;
    g->dirs_.push_back(pidsDir);
    if (memory != 0) {
        if (!writeText(memoryDir / "memory.limit_in_bytes", slack)) return nullptr;
        if (fs::exists(memoryDir / "memory.memsw.limit_in_bytes"))
            writeText(memoryDir / "memory.memsw.limit_in_bytes", slack);
    }
    if (processes != 0 && !writeText(pidsDir / "pids.max", pids)) return nullptr;
    g->events_ = memoryDir / "memory.oom_control";
    if (const std::string cpuPath = pathOf("cpu"); !cpuPath.empty()) {
        const fs::path cpuDir = fs::path("/sys/fs/cgroup/cpu" + cpuPath) / name;
        if (::mkdir(cpuDir.c_str(), 0755) == 0) {
            g->dirs_.push_back(cpuDir);
            g->cpu_ = writeText(cpuDir / "cpu.cfs_period_us", period) &&
                      writeText(cpuDir / "cpu.cfs_quota_us", period);
        }
    }
    return g;
}

Group::~Group() {
    for (const fs::path& dir : dirs_) {
        if (::rmdir(dir.c_str()) != 0 && errno == EBUSY) leftovers().add(dir);
    }
}

void Group::removeNow() const {
    for (const fs::path& dir : dirs_) ::rmdir(dir.c_str());
}

std::vector<Fd> Group::joiners() const {
    std::vector<Fd> fds;
    for (const fs::path& dir : dirs_)
        fds.emplace_back(::open((dir / "cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC));
    return fds;
}

bool Group::empty() const {
    for (const fs::path& dir : dirs_) {
        if (!readText(dir / "cgroup.procs").empty()) return false;
    }
    return true;
}

long Group::oomKills() const {
    const std::string events = readText(events_);
    const std::size_t at = events.find("oom_kill ");
    return at == std::string::npos ? 0 : std::atol(events.c_str() + at + 9);
}

bool removeLeftoverGroups() { return leftovers().removeEmpty(); }

}  // namespace runner::detail
