#!/usr/bin/python3
# A hundred processes that spin, each in a session of its own (and so in a scheduler group of
# its own where the kernel groups by session); after two seconds, says how much processor time
# they had together per second of the clock, then ends them.
import os
import signal
import time

spinners = []
for _ in range(100):
    pid = os.fork()
    if pid == 0:
        os.setsid()
        while True:
            pass
    spinners.append(pid)


def used():
    ticks = 0
    for pid in spinners:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


start, before = time.monotonic(), used()
time.sleep(2)
rate = (used() - before) / (time.monotonic() - start)
for pid in spinners:
    os.kill(pid, signal.SIGKILL)
print(f"processors {rate:.1f}")
