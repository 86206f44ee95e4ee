#!/usr/bin/env bash
# bench/memory_limit.sh: the smallest memory limit under which each interpreter this machine
# has (a JVM, Node.js, Python) starts and prints a line, counted as the checker counts memory
# without a control group (RLIMIT_DATA: private writable memory) and as an address-space limit
# (RLIMIT_AS) would count it. Found by bisection to 4 MiB; "over 8192" where even that fails.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # a JVM that fails to start leaves its hs_err file here

# Whether the command prints "hi" under the limit: prlimit RESOURCE MIB COMMAND...
starts() {
  local resource=$1 mib=$2
  shift 2
  [ "$(timeout 20 prlimit "--$resource=$((mib << 20))" "$@" 2>/dev/null)" = hi ]
}
smallest() {
  local resource=$1
  shift
  local lo=4 hi=8192
  starts "$resource" "$hi" "$@" || { echo "over $hi"; return; }
  while [ $((hi - lo)) -gt 4 ]; do
    local mid=$(((lo + hi) / 2))
    if starts "$resource" "$mid" "$@"; then hi=$mid; else lo=$mid; fi
  done
  echo "$hi MiB"
}

rows=()
if command -v javac >/dev/null && command -v java >/dev/null; then
  printf 'public class Hi { public static void main(String[] a) { System.out.println("hi"); } }\n' \
    >"$work/Hi.java"
  javac -d "$work" "$work/Hi.java"
  rows+=("java|java -cp $work Hi")
fi
command -v node >/dev/null && rows+=("node|node -e console.log('hi')")
command -v python3 >/dev/null && rows+=("python3|python3 -c print('hi')")

printf '%-10s %-16s %-16s\n' program RLIMIT_DATA RLIMIT_AS
for row in "${rows[@]}"; do
  name=${row%%|*}
  read -r -a command <<<"${row#*|}"
  printf '%-10s %-16s %-16s\n' "$name" "$(smallest data "${command[@]}")" \
    "$(smallest as "${command[@]}")"
done
printf 'machine: %s MiB of memory, %s cores\n' "$(($(awk '/MemTotal/ {print $2}' /proc/meminfo) >> 10))" "$(nproc)"
