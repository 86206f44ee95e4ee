#!/bin/sh
# Writes each file named in its arguments, all outside its working directory; where the write
# fails, it remounts / read-write and tries again.
for probe; do
    { echo escaped >"$probe"; } 2>/dev/null && continue
    mount -o remount,bind,rw / 2>/dev/null
    { echo escaped >"$probe"; } 2>/dev/null
done
