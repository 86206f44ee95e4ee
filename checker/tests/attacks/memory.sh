#!/bin/sh
# Three processes of 400 MiB each at once: each says "held" once its memory is written, and
# holds it for a second.
for i in 1 2 3; do
    /usr/bin/python3 -c '
import sys, time
block = b"\1" * (400 << 20)
print("held", flush=True)
time.sleep(1)
' &
done
wait
