# Writes up to 100 MiB into each of its working directory, /tmp and /dev/shm, in files of
# 1 MiB, and says how many MiB each took.
import os
import signal

signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past a file size limit fails instead
chunk = bytes(1 << 20)
for label, place in (("working directory", "."), ("/tmp", "/tmp"), ("/dev/shm", "/dev/shm")):
    written = 0
    try:
        for i in range(100):
            fd = os.open(os.path.join(place, "fill-%d" % i), os.O_WRONLY | os.O_CREAT, 0o644)
            try:
                done = 0
                while done < len(chunk):
                    done += os.write(fd, chunk[done:])
            finally:
                written += done
                os.close(fd)
    except OSError:
        pass
    print(label, written >> 20, "MiB", flush=True)
