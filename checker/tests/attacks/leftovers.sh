#!/bin/sh
# Leaves in its working directory a FIFO and a directory with files that nobody may enter,
# all named after $1.
mkfifo "$1-fifo"
mkdir "$1-locked"
: >"$1-locked/a"
mkdir "$1-locked/b"
: >"$1-locked/b/c"
chmod 000 "$1-locked/b" "$1-locked"
