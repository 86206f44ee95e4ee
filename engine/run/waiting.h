// Whether a run waits for input that will never come: read by the runner (without the sandbox)
// and by the sandbox's init (for the runs in it) from /proc.
//
// A run waits for input when at least one of its threads is blocked reading its stdin (a
// read of the very pipe or terminal that is its stdin, or an epoll wait without a timeout that
// watches it), and every other thread of all its processes is blocked too, in a wait that
// nothing but another process can end: a read, a wait for a child, a futex, poll or select
// without a timeout, pause. A thread that runs, is ready to run, sleeps for a time, waits
// with a timeout or is in any other call means the run may still go on by itself, and so
// does a process whose /proc cannot be read: such a run is not called waiting.
#pragma once

#include <sys/types.h>

namespace runner::detail {

// What the program's stdin is, as stat() tells it.
struct StdinIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
};

// The identity of the open file fd; false when fstat fails.
bool identify(int fd, StdinIdentity& id);

// Which processes form the run: those of the session `root` leads (without the sandbox, where
// the program leads a session of its own), or every descendant of `root` (in the sandbox,
// where root is the first process of the run's process namespace, which every process of the
// run descends from).
enum class Members { session, descendants };

// procDir: a descriptor of the /proc in which root's number is valid.
bool waitsForInput(int procDir, pid_t root, Members members, const StdinIdentity& in);

}  // namespace runner::detail
