# Forks up to 300 processes that each wait for three seconds, and says how many it got.
import os
import time

forked = 0
for _ in range(300):
    try:
        pid = os.fork()
    except OSError:
        break
    if pid == 0:
        time.sleep(3)
        os._exit(0)
    forked += 1
print("forked", forked, flush=True)
