#!/bin/sh
# A bwrap that does not sandbox: it executes the command after its options' "--" as it is.
[ "${1-}" = --version ] && { echo "bubblewrap 0.8.0"; exit 0; }
while [ $# -gt 0 ] && [ "$1" != -- ]; do shift; done
[ $# -gt 0 ] || exit 0
shift
exec "$@"
