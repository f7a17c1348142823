#!/usr/bin/env bash
# Time from process start to the first drawn frame of the splash, in a real (offscreen or X)
# window: the median of N runs, read from the game's own log line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
bin="$here/build/skypark"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for i in $(seq "$runs"); do
  "$bin" --data-dir "$tmp/d$i" --frames 2 2>/dev/null || true
  grep -o 'First frame drawn [0-9]* ms' "$tmp/d$i/skypark.log" | grep -o '[0-9]*'
done | sort -n | awk '{a[NR]=$1} END {print "first drawn frame: median " a[int((NR+1)/2)] " ms over " NR " runs (min " a[1] ", max " a[NR] ")"}'
