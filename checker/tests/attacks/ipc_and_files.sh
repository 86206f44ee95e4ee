#!/bin/sh
# Leaves a shared memory segment, a message queue and a file in each of /tmp, /var/tmp and
# /dev/shm, all named or marked after $1.
ipcmk -M 4096 >/dev/null
ipcmk -Q >/dev/null
for dir in /tmp /var/tmp /dev/shm; do
    echo left > "$dir/$1-left"
done
echo left behind
