#!/bin/sh
# A bwrap that cannot make a sandbox, as on a machine without user namespaces.
echo "bwrap: No permissions to create new namespace, likely because the kernel does not allow non-privileged user namespaces." >&2
exit 1
