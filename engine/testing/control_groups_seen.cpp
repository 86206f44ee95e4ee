/*
 * Reads the cgroup membership of the calling process from /proc/self/cgroup and turns it into
 * folders under /sys/fs/cgroup, then lists the subfolders whose names carry a given pid. The name
 * search asks for the parent folders anew on each call, so nothing is kept between calls.
 */
#include "testing/control_groups_seen.h"

#include <fstream>

namespace runner::testing {
namespace fs = std::filesystem;

std::vector<fs::path> controlGroupParents() {
    std::ifstream own("/proc/self/cgroup");
    std::vector<fs::path> v1;
    for (std::string line; std::getline(own, line);) {
        // "ID:CONTROLLERS:PATH"
        const std::size_t a = line.find(':'), b = line.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        // The added commas make the search below match whole names: ",cpuset," does not hold
        // ",cpu,", while ",cpu,cpuacct," does.
        const std::string list = "," + line.substr(a + 1, b - a - 1) + ",";
        const std::string path = line.substr(b + 1);
        // The v2 line has an empty controller list ("0::/a" gives ",,"). It decides only where v2
        // is mounted at the root itself; otherwise the v1 lines are gathered.
        if (list == ",," && fs::exists("/sys/fs/cgroup/cgroup.controllers"))
            return {fs::path("/sys/fs/cgroup" + path)};
        for (const std::string controller : {"memory", "pids", "cpu"}) {
            if (list.find("," + controller + ",") != std::string::npos)
                v1.push_back(fs::path("/sys/fs/cgroup/" + controller + path));
        }
    }
    return v1;
}

std::vector<std::string> controlGroupsNamedFor(pid_t pid) {
    // The dash after the pid keeps pid 12 from matching the groups of pid 123.
    const std::string prefix = "console-check-" + std::to_string(pid) + "-";
    std::vector<std::string> found;
    for (const fs::path& parent : controlGroupParents()) {
        std::error_code ec;
        // A parent that cannot be opened or read on sets ec, which ends its loop without an
        // exception; the next parent is still searched.
        for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename().string().starts_with(prefix))
                found.push_back(it->path().string());
        }
    }
    return found;
}

}  // namespace runner::testing
