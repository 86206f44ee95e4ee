#!/bin/sh
# With "count": prints how many mounts the run sees. With a number and a program: says on
# stderr when the run sees another number of mounts, then runs the program.
mounts=$(wc -l < /proc/self/mountinfo)
if [ "$1" = count ]; then
    echo "mounts $mounts"
    exit 0
fi
[ "$mounts" = "$1" ] || echo "mounts $mounts where the first run saw $1" >&2
exec "$2"
