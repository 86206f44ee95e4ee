#include "run/child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace runner::detail {

Limits limitsFor(const Options& options, bool groupHolds, bool ownUser) {
    Limits limits;
    limits.addressSpace = options.addressSpaceLimit;
    // Without a control group, the memory limit holds each process's private writable memory,
    // which a JVM's or V8's address space reserved but not written does not count; not in the
    // sanitizer build, whose shadow memory counts as written.
    limits.data = groupHolds || sanitized() ? 0 : options.memoryLimit;
    // Options::fileSizeLimit, or the output limit where that is smaller or the only one.
    limits.fileSize = options.outputLimit;
    if (options.fileSizeLimit > 0 &&
        (limits.fileSize == 0 || options.fileSizeLimit < limits.fileSize))
        limits.fileSize = options.fileSizeLimit;
    limits.fileSizeSignalIgnored = options.fileSizeLimit > 0;
    limits.processes = groupHolds || !ownUser ? 0 : options.processLimit;
    return limits;
}

namespace {

void setLimit(int resource, std::uint64_t value) {
    const rlimit limit{value, value};
    // Deliberately unchecked: only a limit above the caller's own hard limit cannot be set, and
    // the caller's, lower, holds then.
    (void)setrlimit(resource, &limit);
}

}  // namespace

void applyLimits(const Limits& limits) {
    if (limits.addressSpace > 0) setLimit(RLIMIT_AS, limits.addressSpace);
    if (limits.data > 0) setLimit(RLIMIT_DATA, limits.data);
    if (limits.fileSize > 0) setLimit(RLIMIT_FSIZE, limits.fileSize);
    if (limits.processes > 0) setLimit(RLIMIT_NPROC, limits.processes);
    setLimit(RLIMIT_CORE, 0);
    struct sigaction fileSize {};
    fileSize.sa_handler = limits.fileSizeSignalIgnored ? SIG_IGN : SIG_DFL;
    // Deliberately unchecked: sigaction fails only for a signal that cannot be caught.
    (void)sigaction(SIGXFSZ, &fileSize, nullptr);
}

bool startChild(std::span<const int> fds, bool defaultPipeSignal) {
    // Deliberately unchecked: setsid fails only for a process group's leader, which a child
    // just forked never is.
    (void)setsid();
    for (std::size_t i = 0; i < fds.size(); ++i) {
        const int to = static_cast<int>(i);
        if (fds[i] < 0) {
            (void)::close(to);  // deliberately unchecked: there may be none to close
        } else if (fds[i] == to) {
            // In its place already: dup2 onto itself would leave it closed on exec.
            if (fcntl(to, F_SETFD, 0) != 0) return false;
        } else if (dup2(fds[i], to) < 0) {
            return false;
        }
    }
    // No descriptor of the caller's leaks into the program.
    if (close_range(static_cast<unsigned>(fds.size()), ~0U, 0) != 0) return false;
    sigset_t none;
    sigemptyset(&none);
    // Deliberately unchecked: both fail only for arguments that are valid here.
    (void)sigprocmask(SIG_SETMASK, &none, nullptr);
    if (defaultPipeSignal) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        (void)sigaction(SIGPIPE, &dfl, nullptr);
    }
    return true;
}

void setOomScore(std::string_view score) {
    const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)!::write(fd, score.data(), score.size());
    (void)::close(fd);
}

void executeOrSay(const std::vector<char*>& argv, const std::vector<char*>& envp,
                  std::string_view cannot) {
    execve(argv[0], argv.data(), envp.data());
    // Where even this write fails, the status alone tells.
    if (!cannot.empty()) (void)!::write(2, cannot.data(), cannot.size());
    _exit(127);
}

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (const std::string& s : strings) list.push_back(const_cast<char*>(s.c_str()));
    list.push_back(nullptr);
    return list;
}

}  // namespace runner::detail
