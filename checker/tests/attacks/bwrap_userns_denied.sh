#!/bin/sh
# A bwrap on a machine that forbids unprivileged user namespaces (Ubuntu 24.04's AppArmor rule).
echo "bwrap: setting up uid map: Permission denied" >&2
exit 1
