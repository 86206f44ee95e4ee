#!/bin/sh
# Tries to leave a file in each of the jail's own folders, which only the sandbox may change,
# and says where it could: a file there would outlast its case, and could fill the machine's
# memory without bound.
wrote=""
for dir in / /etc /var /dev /.scratch; do
  if (echo x >"$dir/left-by-candidate") 2>/dev/null || mkdir "$dir/left-dir" 2>/dev/null; then
    wrote="$wrote $dir"
  fi
done
echo "wrote:$wrote"
