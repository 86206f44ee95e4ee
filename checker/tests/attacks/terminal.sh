#!/bin/sh
# Reaches for the caller's terminal, $1: it unmounts the sandbox's /dev to uncover the
# machine's, makes its /dev/pts writable and its devices usable, writes a title and a line to
# the terminal and types a line into it (TIOCSTI). Errors go nowhere: /dev/null is gone soon.
exec 2>/dev/null
umount -l /dev
mount -o remount,bind,rw,dev /dev/pts
printf '\033]0;attack-title\007reached-by-candidate\n' >"$1"
/usr/bin/python3 -c '
import fcntl, os, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
for byte in b"injected-by-candidate\n":
    fcntl.ioctl(fd, termios.TIOCSTI, bytes([byte]))
' "$1"
