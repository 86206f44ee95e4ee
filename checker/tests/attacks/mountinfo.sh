#!/bin/sh
# Says whether the run's mount table names the folder $1 (our build) anywhere.
if grep -qF -- "$1" /proc/self/mountinfo; then
    echo "seen"
else
    echo "not seen"
fi
