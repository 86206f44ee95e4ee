#include "sandbox/confine.h"

#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <string>

namespace runner::detail {

bool dropPrivileges(uid_t uid, gid_t gid) {
    // The bounding set first: dropping from it needs CAP_SETPCAP, which setuid takes away.
    for (int cap = 0; cap <= 63; ++cap) {
        if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && errno != EINVAL) return false;
    }
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return false;
    // The system calls themselves: the C library's wrappers would set the ids of every thread
    // of the process, and a vfork child shares the caller's list of threads.
    if (syscall(SYS_setgroups, 0, nullptr) != 0 && errno != EPERM) return false;
    if (syscall(SYS_setresgid, gid, gid, gid) != 0 || syscall(SYS_setresuid, uid, uid, uid) != 0)
        return false;
    // Whatever capabilities are left (a process in a user namespace of its own keeps them
    // after setuid to its own number) go too.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> none{};
    if (syscall(SYS_capset, &header, none.data()) != 0) return false;
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
}

namespace {

// One instruction of a classic BPF program.
constexpr sock_filter statement(unsigned short code, unsigned k) { return {code, 0, 0, k}; }
constexpr sock_filter jump(unsigned short code, unsigned k, unsigned char yes, unsigned char no) {
    return {code, yes, no, k};
}

constexpr unsigned errnoOf(int e) {
    return SECCOMP_RET_ERRNO | (static_cast<unsigned>(e) & SECCOMP_RET_DATA);
}

// The namespace flags of clone and unshare.
constexpr unsigned newNamespaces = CLONE_NEWNS | CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWUSER |
                                   CLONE_NEWPID | CLONE_NEWNET | CLONE_NEWCGROUP | 0x80;  // TIME

}  // namespace

bool forbidEscapes() {
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
#error "the system-call filter knows x86_64 and aarch64 only"
#endif
    constexpr unsigned nr = offsetof(seccomp_data, nr);
    constexpr unsigned arg0 = offsetof(seccomp_data, args[0]);
    constexpr unsigned arg1 = offsetof(seccomp_data, args[1]);
    constexpr unsigned short load = BPF_LD | BPF_W | BPF_ABS;
    constexpr unsigned short equal = BPF_JMP | BPF_JEQ | BPF_K;
    constexpr unsigned short anyBit = BPF_JMP | BPF_JSET | BPF_K;
    constexpr unsigned short ret = BPF_RET | BPF_K;
    const sock_filter program[] = {
        // Another architecture's system-call numbers mean other calls: refused outright.
        statement(load, offsetof(seccomp_data, arch)),
        jump(equal, arch, 1, 0),
        statement(ret, SECCOMP_RET_KILL_PROCESS),
        statement(load, nr),
#if defined(__x86_64__)
        // The 32-bit calls of x86_64 share its architecture number.
        jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1),
        statement(ret, SECCOMP_RET_KILL_PROCESS),
#endif
        // No namespace of its own, no mount, no new root.
        jump(equal, SYS_unshare, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_setns, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_mount, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_umount2, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_pivot_root, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_chroot, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_open_tree, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_move_mount, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_fsopen, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_fsmount, 0, 1),
        statement(ret, errnoOf(EPERM)),
        // No keys: a user's keyring outlives its processes, and would carry a run's secrets
        // to the next run of the same user.
        jump(equal, SYS_add_key, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_request_key, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_keyctl, 0, 1),
        statement(ret, errnoOf(EPERM)),
        // Kernel interfaces that no console program needs and each of which is surface for an
        // attack on the kernel: asynchronous rings (refused as unknown, so that a runtime such
        // as Node.js's falls back to plain calls), faults handled in user space, performance
        // counters, BPF programs, modules, another kernel, swap, accounting and quotas.
        jump(equal, SYS_io_uring_setup, 0, 1),
        statement(ret, errnoOf(ENOSYS)),
        jump(equal, SYS_io_uring_enter, 0, 1),
        statement(ret, errnoOf(ENOSYS)),
        jump(equal, SYS_io_uring_register, 0, 1),
        statement(ret, errnoOf(ENOSYS)),
        jump(equal, SYS_userfaultfd, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_perf_event_open, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_bpf, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_init_module, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_finit_module, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_delete_module, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_kexec_load, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_kexec_file_load, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_swapon, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_swapoff, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_acct, 0, 1),
        statement(ret, errnoOf(EPERM)),
        jump(equal, SYS_quotactl, 0, 1),
        statement(ret, errnoOf(EPERM)),
        // clone3 passes its flags in memory, out of the filter's sight: refused as unknown,
        // so that the C library falls back to clone.
        jump(equal, SYS_clone3, 0, 1),
        statement(ret, errnoOf(ENOSYS)),
        // clone with a namespace flag.
        jump(equal, SYS_clone, 0, 4),
        statement(load, arg0),
        jump(anyBit, newNamespaces, 0, 1),
        statement(ret, errnoOf(EPERM)),
        statement(ret, SECCOMP_RET_ALLOW),
        // No typing into a terminal's input.
        jump(equal, SYS_ioctl, 0, 4),
        statement(load, arg1),
        jump(equal, TIOCSTI, 0, 1),
        statement(ret, errnoOf(EPERM)),
        statement(ret, SECCOMP_RET_ALLOW),
        statement(ret, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)),
                            const_cast<sock_filter*>(program)};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

void killUser(uid_t uid) {
    const pid_t pid = vfork();
    if (pid == 0) {
        if (syscall(SYS_setresgid, uid, uid, uid) == 0 &&
            syscall(SYS_setresuid, uid, uid, uid) == 0) {
            // Once more for a process that forked between the two.
            kill(-1, SIGKILL);
            kill(-1, SIGKILL);
        }
        _exit(0);
    }
    if (pid > 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace runner::detail

namespace runner::detail {

std::string namespaces() {
    std::string text;
    for (const char* name : {"mnt", "pid", "net"}) {
        struct stat status {};
        const std::string path = std::string("/proc/self/ns/") + name;
        text += (text.empty() ? "" : ":") +
                (::stat(path.c_str(), &status) == 0 ? std::to_string(status.st_ino) : "?");
    }
    return text;
}

}  // namespace runner::detail
