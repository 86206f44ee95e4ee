// The set-up of a program's process between fork (or vfork) and exec, written once for the three
// children the engine starts: a program outside the sandbox (runner.cpp), a program inside it
// (jail_init.cpp) and the sandbox's bubblewrap (jail.cpp); and the one rule by which a run's
// options become the limits each of its processes is held to.
//
// Every function here that runs in the child makes system calls only and writes no memory but
// its own locals: after vfork the child shares the caller's memory until it executes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_types.h"

namespace runner::detail {

// The resource limits each process of a run is held to, 0 for none.
struct Limits {
    std::uint64_t addressSpace = 0;  // RLIMIT_AS
    std::uint64_t data = 0;          // RLIMIT_DATA
    std::uint64_t fileSize = 0;      // RLIMIT_FSIZE
    std::uint64_t processes = 0;     // RLIMIT_NPROC
    // SIGXFSZ ignored: a write past the file-size limit fails with EFBIG and the program goes
    // on; else the program is killed by SIGXFSZ, unless it ignores that itself.
    bool fileSizeSignalIgnored = false;
    bool operator==(const Limits&) const = default;
};

// The limits of a run with these options. groupHolds: a control group holds the run's memory
// and processes (the sandbox, where the machine lets the runner make one), so no process limit
// stands in for it. ownUser: the run's processes have a user of their own, whose processes
// RLIMIT_NPROC counts (an unprivileged run, the sandbox).
Limits limitsFor(const Options& options, bool groupHolds, bool ownUser);

// Puts the limits on the calling process, and leaves it no core file, so that a crash leaves
// nothing in the working directory.
void applyLimits(const Limits& limits);

// The start of every child: a session of its own (its own process group, and no controlling
// terminal through which it could type into the caller's), fds[i] as its descriptor i, without
// close-on-exec (none where fds[i] is negative), no other descriptor open, and no signal
// blocked. SIGPIPE goes back to its default where defaultPipeSignal; else it stays as the caller
// has it. The descriptors are put in place in order: none may be numbered as an earlier place,
// which it would have lost by its turn. False where one could not be put in place.
bool startChild(std::span<const int> fds, bool defaultPipeSignal);

// Sets the calling process's score for the kernel's choice when memory runs out ("1000": the
// first to go; "-1000": never). Where the kernel refuses, the score stays as it is: the run
// goes on without it.
void setOomScore(std::string_view score);

// Executes argv[0] with argv and envp; where that fails, writes `cannot` on descriptor 2 and
// ends with status 127, as a shell does for a command it cannot execute.
[[noreturn]] void executeOrSay(const std::vector<char*>& argv, const std::vector<char*>& envp,
                               std::string_view cannot);

// The strings as the null-ended list of pointers that execve takes; made before the fork.
std::vector<char*> pointers(const std::vector<std::string>& strings);

}  // namespace runner::detail
