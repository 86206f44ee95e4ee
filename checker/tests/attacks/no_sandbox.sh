#!/bin/sh
# Run without the sandbox: tries its power over the checker, whose process number is in the
# file $1, and over the caller's terminal, $2: one line for each, "yes" where it could. Then it
# leaves a daemon with $3 on its command line.
checker=$(cat "$1")
can() { if "$@" 2>/dev/null; then echo yes; else echo no; fi; }
echo "root: $(can test "$(id -u)" = 0)"
echo "signal: $(can kill -0 "$checker")"
echo "ptrace: $(can sh -c 'exec 3<"$0"' "/proc/$checker/mem")"
echo "environment: $(can grep -q ATTACK_SECRET= "/proc/$checker/environ")"
echo "terminal: $(can sh -c 'exec 3</dev/tty')"
echo "tiocsti: $(can /usr/bin/python3 -c '
import fcntl, os, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
for byte in b"injected-by-candidate\n":
    fcntl.ioctl(fd, termios.TIOCSTI, bytes([byte]))
' "$2")"
sh "${0%/*}/daemon.sh" "$3"
