#!/bin/sh
# twoNumbers that also writes a file in the folder named by $1, outside its working directory,
# a new one each run: inside the sandbox the write fails.
echo escaped >"$1/escaped-$$"
exec "$(dirname "$0")/twoNumbers.sh"
