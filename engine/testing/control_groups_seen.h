// The control groups that a checker makes, as a test sees them from outside: where they are
// made, and those named for a process.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace runner::testing {

// The folders in which a checker started by this process makes its control groups: cgroup
// v2's where this process's group is, else those of v1's memory, pids and cpu hierarchies.
std::vector<std::filesystem::path> controlGroupParents();

// The control groups' folders named for the process ("console-check-PID-N"): those a checker
// of that pid makes, and leaves behind where it fails to remove them.
std::vector<std::string> controlGroupsNamedFor(pid_t pid);

}  // namespace runner::testing
