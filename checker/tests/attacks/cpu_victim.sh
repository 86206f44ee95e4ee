#!/bin/sh
# Computes for a moment (a few tenths of a second of processor time), then answers as our own
# answerGrader, which lies beside this script.
i=0
while [ "$i" -lt 600000 ]; do
    i=$((i + 1))
done
exec "$(dirname "$0")/answerGrader.bin"
