#!/usr/bin/python3
# Eight processes, each filling 150 socket pairs until they take no more: about 480 MiB of
# socket buffers in all, which the kernel charges to the case but to no process's resident
# memory. Then each waits to be killed.
import os
import socket
import time


def fill():
    pairs = []
    chunk = b"x" * 65536
    for _ in range(150):
        a, b = socket.socketpair()
        a.setblocking(False)
        try:
            while True:
                a.send(chunk)
        except BlockingIOError:
            pass
        pairs.append((a, b))
    return pairs


children = []
for _ in range(8):
    pid = os.fork()
    if pid == 0:
        held = fill()
        time.sleep(60)
        os._exit(0)
    children.append(pid)
for pid in children:
    os.waitpid(pid, 0)
