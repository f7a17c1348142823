#!/usr/bin/env bash
# Time from process start to the first drawn frame of the splash, in a real (offscreen or X)
# window: the median of N runs, read from the game's own log line (measured from the kernel's
# start time of the process, so the libraries' loading counts). Then the same for a headless
# run of one frame, timed from outside from exec to exit (so an upper bound).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
bin="${SKYPARK_BIN:-$here/build/skypark}"  # another build to compare with
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
median() {
  sort -n | awk -v what="$1" '{a[NR]=$1} END {print what ": median " a[int((NR+1)/2)] " ms over " NR " runs (min " a[1] ", max " a[NR] ")"}'
}
for i in $(seq "$runs"); do
  "$bin" --data-dir "$tmp/d$i" --frames 2 2>/dev/null || true
  grep -o 'First frame drawn [0-9]* ms' "$tmp/d$i/skypark.log" | grep -o '[0-9]*'
done | median "first drawn frame"
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" --headless --data-dir "$tmp/h$i" --frames 1 2>/dev/null || true
  echo $((($(date +%s%N) - start) / 1000000))
done | median "headless, one frame, exec to exit"
