#!/usr/bin/env bash
# How many cores a windowed level run keeps busy, and the frame rate it makes: the game's CPU
# time (user + system, every thread) over its wall time, for a level under the autopilot at each
# quality, at render scale 1 (a budget no frame reaches), in an offscreen window or under Xvfb.
#
#   bench/cores.sh [FRAMES]                 the build in build/ (default 1200 frames)
#   SKYPARK_BIN=GAME                        another game binary
#   SKYPARK_BASE_BIN=GAME                   and a second one, run side by side with it
#   CORES_WHERE=xvfb                        under Xvfb (GLX) instead of offscreen (EGL)
#   CORES_LEVELS="1 8 15" CORES_QUALITIES="0 1 2" LP_NUM_THREADS=2
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-1200}"
bins=("${SKYPARK_BIN:-$here/build/skypark}")
[ -n "${SKYPARK_BASE_BIN:-}" ] && bins+=("$SKYPARK_BASE_BIN")
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

run() {
  local bin="$1" level="$2" quality="$3" d="$tmp/$RANDOM$RANDOM"
  printf '{"set": {"Graphics": %d, "Level": %d, "UnlockedLevel": %d}}\n' "$quality" "$level" "$level" |
    "$bin" --headless --data-dir "$d" --script - >/dev/null 2>&1
  local game=("$bin" --data-dir "$d" --scene "Game Play" --autopilot --frames "$frames")
  # Builds that choose a render scale hold it at 1 under a budget no frame reaches.
  if "$bin" --help | grep -q -- --frame-budget; then game+=(--frame-budget 1000); fi
  local timed=(/usr/bin/time -f '%e %U %S' -o "$d/time")
  if [ "${CORES_WHERE:-offscreen}" = xvfb ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" "${timed[@]}" "${game[@]}" >/dev/null 2>&1 || true
  else
    env -u DISPLAY -u WAYLAND_DISPLAY "${timed[@]}" "${game[@]}" >/dev/null 2>&1 || true
  fi
  awk -v f="$frames" '{printf "%.2f cores, %.1f fps", ($2 + $3) / $1, f / $1}' "$d/time"
}

header="| level | quality |"
rule="|---|---|"
for bin in "${bins[@]}"; do header+=" $bin |"; rule+="---|"; done
echo "$header"
echo "$rule"
for level in ${CORES_LEVELS:-1 8 15}; do
  for quality in ${CORES_QUALITIES:-0 1 2}; do
    line="| $level | $quality |"
    for bin in "${bins[@]}"; do line+=" $(run "$bin" "$level" "$quality") |"; done
    echo "$line"
  done
done
echo "load: $(uptime | sed 's/.*load average/load average/'), LP_NUM_THREADS=${LP_NUM_THREADS:-all}"
