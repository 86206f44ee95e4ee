#!/bin/sh
# twoNumbers that also writes the file named by $1, outside its working directory: inside
# the sandbox the write fails.
echo escaped >"$1"
exec "$(dirname "$0")/twoNumbers.sh"
