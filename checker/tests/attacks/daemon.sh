#!/bin/sh
# Leaves a daemon behind: in a session of its own, forked twice, immune to hangups, with $1 on
# its command line. It waits four seconds; the candidate waits until it has started.
(setsid nohup /usr/bin/python3 -c '
import time
open("daemon-started", "w").close()
time.sleep(4)
' "$1" >/dev/null 2>&1 &)
for _ in $(seq 100); do
    [ -e daemon-started ] && { echo "the daemon started"; exit; }
    sleep 0.01
done
echo "the daemon did not start"
