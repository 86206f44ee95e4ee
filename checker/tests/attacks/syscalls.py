# Calls each system call that no console program needs and says how the kernel answered: the
# number of the error, or "allowed".
import ctypes
import os
import platform

libc = ctypes.CDLL(None, use_errno=True)
numbers = {
    "x86_64": {"io_uring_setup": 425, "io_uring_enter": 426, "io_uring_register": 427,
               "userfaultfd": 323, "perf_event_open": 298},
    "aarch64": {"io_uring_setup": 425, "io_uring_enter": 426, "io_uring_register": 427,
                "userfaultfd": 282, "perf_event_open": 241},
}[platform.machine()]
attr = ctypes.create_string_buffer(128)
arguments = {
    "io_uring_setup": (1, ctypes.create_string_buffer(120)),
    "io_uring_enter": (-1, 0, 0, 0, None, 0),
    "io_uring_register": (-1, 0, None, 0),
    "userfaultfd": (0,),
    "perf_event_open": (attr, 0, -1, -1, 0),
}
for name, number in numbers.items():
    ctypes.set_errno(0)
    result = libc.syscall(number, *arguments[name])
    error = ctypes.get_errno()
    print(f"{name}: " + (f"error {error}" if result == -1 else "allowed"))
