// The runner's side of the sandbox: a bubblewrap per view of the file system that runs use at
// once, holding our own init (jail_init.cpp), which runs each program sent to it in fresh
// namespaces of its own. A jail serves one run at a time, of any thread; it is kept for the
// next run of its view and limits, and ends when more are kept than were ever in use at once,
// when endFreeJails is called, or with the process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/run_types.h"
#include "run/workdir.h"
#include "sandbox/protocol.h"

namespace runner::detail {

// bubblewrap, at the one path the system's package puts it: never looked up in PATH.
inline constexpr const char* bwrapPath = "/usr/bin/bwrap";

// What the init sends back when a run has ended.
struct JailReply {
    bool reported = false;  // the program ended by itself; else it was killed
    int status = 0;         // the program's wait status, when reported
    long maxRssKiB = 0;
    bool memoryLimitHit = false;
    std::vector<Entry> files;
};

class Jail;

// A jail that worked and has gone (its init was killed, say): the run in it is lost, and the
// jail with it, but the next run can have a new one.
class JailLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No jail could be made: bubblewrap is missing, or refused, or the init did not start. Once
// the process's first jail has failed so, and none has worked before, every later one fails
// at once with the same reason, without starting another bubblewrap.
class JailNotMade : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JailStore;

// A jail lent to one run: given back when the lease ends, for the next run of the same view and
// limits from any thread, unless lose() says that the jail is lost; then it ends.
class JailLease {
public:
    JailLease(JailLease&& other) noexcept;
    JailLease& operator=(JailLease&&) = delete;
    ~JailLease();
    Jail& operator*() const;
    void lose() { kept_ = false; }

private:
    friend class JailStore;
    JailLease(std::unique_ptr<Jail> jail, std::string key, JailStore* from);
    std::unique_ptr<Jail> jail_;
    std::string key_;
    JailStore* from_;
    std::chrono::steady_clock::time_point since_;
    bool kept_ = true;
};

// A jail for the command's view and the options' limits that no other run holds now: one kept
// from an earlier run, or one started. Throws JailNotMade when no sandbox can be made, saying
// why.
JailLease jailFor(const std::vector<std::string>& command, const Options& options);

// Ends the jails kept that no run holds, for a caller whose runs are over; a later run starts
// another.
void endFreeJails();

// One run in a jail: started by the constructor, ended by wait().
class JailRun {
public:
    // in, out and err are the program's descriptors 0, 1 and 2 (-1 for none); with
    // stdinIsDirectory, stdin is the working directory opened for reading.
    // shownName is the program as the caller named it, for "runner: cannot execute NAME".
    JailRun(Jail& jail, const std::vector<std::string>& command, const std::string& shownName,
            const std::vector<std::string>& environment, const std::vector<Entry>& fixtures,
            const Options& options, std::size_t listingBudget, int in, int out, int err);
    // Asks the init to kill the run.
    void kill();
    // Asks the init whether the run waits for input now (waiting.h); false also when it has
    // ended meanwhile.
    bool waitsForInput();
    // Waits until the deadline for the run to end; false if it has not.
    bool wait(std::chrono::steady_clock::time_point deadline, JailReply& reply);

private:
    // The init's next answer; none if none came by the deadline.
    std::optional<wire::Answer> receive(std::chrono::steady_clock::time_point deadline);

    Jail& jail_;
    std::optional<wire::Answer> ended_;  // the run's end, come while waitsForInput asked
    std::string received_;               // bytes of answers read but not yet taken
};

// Kills every jail of the process, and with it every run in one, and waits a moment for them
// to be gone; for a caller about to end on a signal.
void stopEveryJail();

// The slot of the calling thread: a number that no other thread on the machine holds while
// this one lives, the lowest free one.
unsigned threadSlot();

}  // namespace runner::detail
