#!/bin/sh
# Leaves a file named $1 in its working directory, then waits for fifteen seconds in a process
# of its own whose command line holds "$1-waiting".
: >"$1"
/usr/bin/python3 -c 'import time; time.sleep(15)' "$1-waiting" &
wait
