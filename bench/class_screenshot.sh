#!/usr/bin/env bash
# bench/class_screenshot.sh PAGE.html OUT.png [WIDTH,HEIGHT]: a screenshot of an HTML report
# (console-check --html) as headless Chromium shows it in a window of that size (1200,1500 by
# default), with the flags the checker's browser tests use. The browser is $CHROMIUM, or
# chromium or chromium-browser on PATH (Debian: apt-get install chromium).
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 PAGE.html OUT.png [WIDTH,HEIGHT]" >&2
  exit 2
fi
page=$(realpath "$1")
out=$(realpath -m "$2")
size=${3:-1200,1500}
[ -f "$page" ] || { echo "$0: $1: no such file" >&2; exit 2; }

browser=${CHROMIUM:-}
if [ -z "$browser" ]; then
  browser=$(command -v chromium || command -v chromium-browser || true)
fi
[ -n "$browser" ] || { echo "$0: no browser: set CHROMIUM or install chromium" >&2; exit 2; }

# A fresh profile, removed at the end; no sandbox of Chromium's own only as root, where it
# cannot make one.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile"
       --hide-scrollbars --window-size="$size" --screenshot="$out")
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
rm -f "$out"
"$browser" "${flags[@]}" "file://$page" 2>"$profile/stderr" >/dev/null || {
  cat "$profile/stderr" >&2
  exit 1
}
[ -s "$out" ] || { echo "$0: no screenshot made" >&2; cat "$profile/stderr" >&2; exit 1; }
echo "$out"
