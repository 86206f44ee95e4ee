#!/bin/sh
# An outside program a learner links to: it prints the file that lies beside it, which only a
# sandbox that shows its whole folder lets it read.
cat "$(dirname "$(readlink -f "$0")")/beside.txt"
