// Taking a program's privileges away just before it is executed. Every function here makes
// system calls only, so that it may run in a child made by vfork.
#pragma once

#include <sys/types.h>

#include <string>

namespace runner::detail {

// The first user and group number of those that the runner gives programs; a program the
// runner starts as root without the sandbox runs as unprivilegedBase + its slot, one per run
// at a time, so that two runs side by side cannot signal each other.
inline constexpr unsigned unprivilegedBase = 2'000'000'000;

// Becomes user uid and group gid with no supplementary groups and no capability, and so that
// nothing executed later gains a privilege (no setuid bit, no file capability). True when
// all of it held.
bool dropPrivileges(uid_t uid, gid_t gid);

// Installs a system-call filter under which the process and everything it starts can neither
// make nor enter a namespace, nor mount, unmount or change its root, nor push bytes into a
// terminal's input, nor keep keys in the kernel's keyrings. Needs dropPrivileges (no_new_privs)
// first. True when installed.
bool forbidEscapes();

// Kills every process of user uid, as that user: the user's own kill(-1) reaches exactly its
// processes. For the runs of an unprivileged slot, once the run has ended.
void killUser(uid_t uid);

// The mount, process and network namespaces this process is in, as one text: a process that
// shares none of them with another has a text that differs in every part.
std::string namespaces();

}  // namespace runner::detail
