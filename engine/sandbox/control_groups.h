// Control groups for the sandbox. One group per jail holds its bubblewrap, its init and the
// run, one run at a time: a limit on the group is a limit on the run. cgroup v2 where this
// process's group lets it make one with the memory and pids controllers; else v1's memory and
// pids hierarchies. Where the cpu controller can be had too, the group may use one processor's
// time at most and has the same weight as every other: whatever one run starts, the runs of the
// other jails get their share, and their time limits mean what they say.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "run/workdir.h"

namespace runner::detail {

class Group {
public:
    // Null when the machine does not let this process make one.
    static std::unique_ptr<Group> make(std::size_t memory, unsigned processes);

    // The jail's processes are gone, or going: a folder that the last ones still hold is
    // removed later (removeLeftoverGroups).
    ~Group();

    // The files to which a process writes "0" to join the group, opened.
    std::vector<Fd> joiners() const;

    // Whether the group's processor time is limited and weighed like every other jail's.
    bool cpuLimited() const { return cpu_; }

    // How many times the kernel has killed a process of the group for its memory.
    long oomKills() const;

private:
    Group() = default;
    std::vector<std::filesystem::path> dirs_;
    std::filesystem::path events_;
    bool cpu_ = false;
};

// Removes the folders of ended groups that their last processes were still leaving, where they
// are empty now; whether none is left. Each new group does this first, and the process's end.
bool removeLeftoverGroups();

// For a process about to end without destroying its objects (a signal): kills every process
// left in the groups it has made, live or ended, and removes their folders, trying until the
// deadline.
void removeEveryGroup(std::chrono::steady_clock::time_point until);

}  // namespace runner::detail
