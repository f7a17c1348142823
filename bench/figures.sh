#!/usr/bin/env bash
# Every performance figure of the game as one markdown table: start-up, a headless level run,
# peak memory (headless, windowed offscreen and under Xvfb, and the bare GL window the driver
# costs by itself; offscreen at Medium and High too), and the gameplay frame at each quality
# level with 15 and 2 rasteriser threads at render scale 1, on desktop GL and on an OpenGL ES 3.0
# context. With SKYPARK_BASE_BUILD set, the same figures of another build side by side, with the
# ratio current / base. Then, for a build whose benchmark has BM_GovernedFrame, a second table:
# levels 1, 8 and 15 at each quality with the render scale governor, at two threads and a 22 ms
# budget, at all threads and 16.7 ms, and windowed under Xvfb at two threads and 16.7 ms (median
# and 99th percentile frame interval, and the scale it settled at). Last, the web build's
# download, start and frame in headless Chromium (web/test/figures.js), when build-web/ is there.
#
#   bench/figures.sh                       the build in build/
#   bench/figures.sh --record              also add the table, dated, to docs/performance.md
#   SKYPARK_BUILD=DIR bench/figures.sh     another build directory
#   SKYPARK_BASE_BUILD=DIR                 compare with that build directory (DIR/skypark,
#                                          DIR/bench/gameplay_render_bench)
#   SKYPARK_BASE_BUILD=GAME SKYPARK_BASE_RENDER_BENCH=BENCH
#                                          or with those two binaries
#   SKYPARK_FIGURES_QUICK=1                skip the gameplay frame medians (the slow part)
#   SKYPARK_WEB_BUILD=DIR                  the web build to measure (default build-web/, when
#                                          there; SKYPARK_WEB_BUILD=none skips it)
#
# Wall-clock figures move with the machine's load; `uptime` is printed with the table.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYPARK_BUILD:-$here/build}"
frames=2000
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
record=0
case "${1:-}" in
  --record) record=1 ;;
  "") ;;
  *) echo "usage: bench/figures.sh [--record]" >&2; exit 2 ;;
esac

need() { [ -x "$1" ] || { echo "figures: $1 is missing (build it first)" >&2; exit 2; }; }

# The game binary and the render benchmark of a build directory, or of two named binaries.
game_of() { if [ -d "$1" ]; then echo "$1/skypark"; else echo "$1"; fi; }
render_bench_of() {
  if [ -d "$1" ]; then echo "$1/bench/gameplay_render_bench"; else echo "${SKYPARK_BASE_RENDER_BENCH:-}"; fi
}

# Milliseconds from process start to the first drawn frame of the splash: bench/startup.sh's
# median of 5 runs.
first_drawn_frame() {
  SKYPARK_BIN="$1" "$here/bench/startup.sh" 5 | grep -o 'first drawn frame: median [0-9]*' | grep -o '[0-9]*$' || echo "-"
}

# Wall-clock seconds and peak resident KiB of one command, as "seconds kib", headless, in an
# offscreen window (SDL's offscreen driver, EGL) or under Xvfb (GLX); time measures the game
# alone, not the X server.
measure() {
  local where="$1"
  shift
  local timed=(/usr/bin/time -f '%e %M' -o "$tmp/time")
  case "$where" in
    headless) "${timed[@]}" "$@" ;;
    offscreen) env -u DISPLAY -u WAYLAND_DISPLAY "${timed[@]}" "$@" ;;
    xvfb) xvfb-run -a -s "-screen 0 1280x720x24" "${timed[@]}" "$@" ;;
  esac >/dev/null 2>&1 || true
  tail -1 "$tmp/time"
}

# Level 1 (a fresh data directory plays it) under the autopilot for N frames, at quality Low or
# the one given.
level_run() {
  local where="$1" game="$2" n="$3" quality="${4:-}"
  local d="$tmp/run"
  rm -rf "$d"
  if [ -n "$quality" ]; then
    echo "{\"set\": {\"Graphics\": $quality}}" | "$game" --headless --data-dir "$d" --script - >/dev/null 2>&1
  fi
  local headless=()
  [ "$where" = headless ] && headless=(--headless)
  measure "$where" "$game" "${headless[@]}" --data-dir "$d" --scene "Game Play" --autopilot --frames "$n"
}

# One figure per line: key, value.
figures_of() {
  local game="$1" bench="$2"
  need "$game"
  echo "first_frame $(first_drawn_frame "$game")"
  local run
  run=($(level_run headless "$game" "$frames"))
  echo "headless_wall ${run[0]}"
  echo "headless_peak ${run[1]}"
  run=($(level_run headless "$game" 1))
  echo "headless_first ${run[0]}"
  run=($(level_run offscreen "$game" "$frames"))
  echo "offscreen_peak ${run[1]}"
  for quality in 1 2; do
    run=($(level_run offscreen "$game" "$frames" $quality))
    echo "offscreen_peak_q$quality ${run[1]}"
  done
  if command -v xvfb-run >/dev/null; then
    run=($(level_run xvfb "$game" "$frames"))
    echo "xvfb_peak ${run[1]}"
  fi
  if [ -z "${SKYPARK_FIGURES_QUICK:-}" ] && [ -n "$bench" ]; then
    need "$bench"
    # Level 1 only, where the benchmark also runs other levels (named arguments).
    local only=()
    if "$bench" --benchmark_list_tests 2>/dev/null | grep -q 'level:'; then
      only=(--benchmark_filter=BM_GamePlayFrame/level:1/)
    fi
    # Then on an OpenGL ES 3.0 context: rows only from a benchmark whose label says it ran on one
    # (an older build's draws on desktop GL whatever it is told).
    for gl in desktop es; do
      for threads in 15 2; do
        SKYPARK_GL=$gl MESA_GLES_VERSION_OVERRIDE=3.0 LP_NUM_THREADS=$threads \
          "$bench" --benchmark_format=json "${only[@]}" 2>/dev/null |
          GL=$gl THREADS=$threads python3 -c '
import json, os, re, sys
es = os.environ["GL"] == "es"
for b in json.load(sys.stdin)["benchmarks"]:
    if es and not b.get("label", "").startswith("OpenGL ES"): continue
    q = re.search(r"quality:(\d)", b["name"]) or re.match(r"[^/]+/(\d)", b["name"])
    key = "frame%s_q%s_t%s" % ("_es" if es else "", q.group(1), os.environ["THREADS"])
    print("%s %.1f" % (key, b["median_ms"]))
    if "p99_ms" in b: print("%s_p99 %.1f" % (key, b["p99_ms"]))' || true
      done
    done
  fi
}

# The bare window twice: clearing only, and drawing one flat triangle a frame (--draw), since
# llvmpipe pages in its compiler, LLVM, only at the first draw of any program.
bare_of() {
  need "$build/bench/bare_window"
  local kib draw
  for draw in "" --draw; do
    local suffix=${draw:+_draw}
    kib=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/bench/bare_window" "$frames" $draw | grep -o 'peak resident [0-9]*' | grep -o '[0-9]*')
    echo "bare_offscreen$suffix $kib"
    if command -v xvfb-run >/dev/null; then
      kib=$(xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/bare_window" "$frames" $draw | grep -o 'peak resident [0-9]*' | grep -o '[0-9]*')
      echo "bare_xvfb$suffix $kib"
    fi
  done
}

# The governed frame: one line per run, "where level quality median p99 scale".
governed_of() {
  local bench="$1"
  [ -z "${SKYPARK_FIGURES_QUICK:-}" ] && [ -x "$bench" ] || return 0
  "$bench" --benchmark_list_tests 2>/dev/null | grep -q BM_GovernedFrame || return 0
  local parse='
import json, os, re, sys
for b in json.load(sys.stdin)["benchmarks"]:
    m = re.search(r"level:(\d+)/quality:(\d)", b["name"])
    print(os.environ["WHERE"], m.group(1), m.group(2), "%.1f %.1f %.2f" % (b["median_ms"], b["p99_ms"], b["scale"]))'
  LP_NUM_THREADS=2 env -u DISPLAY -u WAYLAND_DISPLAY "$bench" --benchmark_format=json \
    --benchmark_filter='BM_GovernedFrame/.*/budget_us:22000' 2>/dev/null | WHERE=t2_22 python3 -c "$parse" || true
  env -u DISPLAY -u WAYLAND_DISPLAY "$bench" --benchmark_format=json \
    --benchmark_filter='BM_GovernedFrame/.*/budget_us:16667' 2>/dev/null | WHERE=all_16 python3 -c "$parse" || true
  if command -v xvfb-run >/dev/null; then
    LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" "$bench" --benchmark_format=json \
      --benchmark_filter='BM_GovernedFrame/.*/budget_us:16667' 2>/dev/null | WHERE=xvfb_t2_16 python3 -c "$parse" || true
  fi
}

bare_of >"$tmp/bare"
figures_of "$(game_of "$build")" "$(render_bench_of "$build")" >"$tmp/current"
governed_of "$(render_bench_of "$build")" >"$tmp/governed"
base="${SKYPARK_BASE_BUILD:-}"
if [ -n "$base" ]; then
  figures_of "$(game_of "$base")" "$(render_bench_of "$base")" >"$tmp/base"
else
  : >"$tmp/base"
fi

python3 - "$tmp/bare" "$tmp/current" "$tmp/base" "$frames" "$tmp/governed" >"$tmp/table" <<'EOF'
import sys
def read(path):
    out = {}
    for line in open(path):
        k, _, v = line.strip().partition(" ")
        try: out[k] = float(v)
        except ValueError: pass
    return out
bare, cur, base, frames = read(sys.argv[1]), read(sys.argv[2]), read(sys.argv[3]), sys.argv[4]
mb = lambda kib: kib / 1024.0
for d in (cur, base):
    for mode in ("offscreen", "xvfb"):
        for kind in ("", "_draw"):
            if f"{mode}_peak" in d and f"bare_{mode}{kind}" in bare:
                d[f"{mode}_share{kind}"] = d[f"{mode}_peak"] - bare[f"bare_{mode}{kind}"]
    for q in (1, 2):
        if f"offscreen_peak_q{q}" in d and "bare_offscreen_draw" in bare:
            d[f"offscreen_share_draw_q{q}"] = d[f"offscreen_peak_q{q}"] - bare["bare_offscreen_draw"]
    for t in (15, 2):
        if f"frame_q1_t{t}" in d and f"frame_q2_t{t}" in d:
            d[f"high_over_medium_t{t}"] = d[f"frame_q2_t{t}"] / d[f"frame_q1_t{t}"]
names = {0: "Low", 1: "Medium", 2: "High"}
rows = [
    ("first drawn frame (median of 5)", "first_frame", "ms", 1),
    ("headless level 1, %s frames: wall time" % frames, "headless_wall", "s", 1),
    ("headless start to the first frame (--frames 1): wall time", "headless_first", "s", 1),
    ("headless peak memory, %s frames of level 1" % frames, "headless_peak", "MiB", mb),
    ("windowed peak memory, offscreen (EGL)", "offscreen_peak", "MiB", mb),
    ("  the game's own share above a bare window drawing one triangle", "offscreen_share_draw", "MiB", mb),
    ("  the game's own share above a bare window that only clears", "offscreen_share", "MiB", mb),
    ("windowed peak memory, offscreen, Medium", "offscreen_peak_q1", "MiB", mb),
    ("  the game's own share above a bare window drawing one triangle", "offscreen_share_draw_q1", "MiB", mb),
    ("windowed peak memory, offscreen, High", "offscreen_peak_q2", "MiB", mb),
    ("  the game's own share above a bare window drawing one triangle", "offscreen_share_draw_q2", "MiB", mb),
    ("windowed peak memory, Xvfb (GLX)", "xvfb_peak", "MiB", mb),
    ("  the game's own share above a bare window drawing one triangle", "xvfb_share_draw", "MiB", mb),
    ("  the game's own share above a bare window that only clears", "xvfb_share", "MiB", mb),
]
for t in (15, 2):
    for q in (0, 1, 2):
        rows.append((f"gameplay frame, {names[q]}, {t} threads (median of 300)", f"frame_q{q}_t{t}", "ms", 1))
        rows.append(("  the same on an OpenGL ES 3.0 context", f"frame_es_q{q}_t{t}", "ms", 1))
    rows.append((f"  High / Medium, {t} threads", f"high_over_medium_t{t}", "", 1))
def fmt(v, unit, scale):
    if v is None: return "-"
    v = scale(v) if callable(scale) else v
    if unit == "": return f"{v:.2f}"
    return f"{v:.2f} s" if unit == "s" else f"{v:.1f} {unit}"
if base:
    print("| figure | current | base | current / base |")
    print("|---|---|---|---|")
else:
    print("| figure | current |")
    print("|---|---|")
for label, key, unit, scale in rows:
    if key not in cur and key not in base: continue
    c, b = cur.get(key), base.get(key)
    line = f"| {label} | {fmt(c, unit, scale)} |"
    if base:
        ratio = f"{c / b:.2f}" if c is not None and b else "-"
        line += f" {fmt(b, unit, scale)} | {ratio} |"
    print(line)
print()
print("bare GL window, %s frames (the driver's own share): offscreen %s, Xvfb %s; drawing one triangle a frame: offscreen %s, Xvfb %s" % (
    frames, fmt(bare.get("bare_offscreen"), "MiB", mb), fmt(bare.get("bare_xvfb"), "MiB", mb),
    fmt(bare.get("bare_offscreen_draw"), "MiB", mb), fmt(bare.get("bare_xvfb_draw"), "MiB", mb)))
governed = {}
for line in open(sys.argv[5]):
    where, level, q, median, p99, scale = line.split()
    governed[(where, int(level), int(q))] = (float(median), float(p99), float(scale))
if governed:
    print()
    print("The frame with the render scale governor (600 frames after 5 s to settle, paced as a windowed run; "
          "median / 99th percentile interval, the scale it settled at):")
    print()
    print("| level | quality | 2 threads, 22 ms budget | all threads, 16.7 ms | Xvfb window, 2 threads, 16.7 ms |")
    print("|---|---|---|---|---|")
    for level in sorted({k[1] for k in governed}):
        for q in (0, 1, 2):
            cells = []
            for where in ("t2_22", "all_16", "xvfb_t2_16"):
                g = governed.get((where, level, q))
                if g is None: cells.append("-"); continue
                fps = f", {1000.0 / g[0]:.0f} fps" if where.startswith("xvfb") else ""
                cells.append(f"{g[0]:.1f} / {g[1]:.1f} ms at {g[2]:.2f}{fps}")
            print(f"| {level} | {names[q]} | " + " | ".join(cells) + " |")
EOF
# The web build in headless Chromium (web/test/figures.js), beside the native frame at the same
# 1280x720 size (the gameplay frame above, Low quality, as the page plays by default).
web="${SKYPARK_WEB_BUILD:-$here/build-web}"
if [ "$web" != none ] && [ -f "$web/skypark.wasm" ] && [ -d "$here/web/test/node_modules" ]; then
  node "$here/web/test/figures.js" "$web" 300 1280x720 >"$tmp/web" 2>"$tmp/web.err" || cat "$tmp/web.err" >&2
  python3 - "$tmp/web" "$tmp/current" >>"$tmp/table" <<'PY'
import sys
def read(path):
    out = {}
    for line in open(path):
        k, _, v = line.strip().partition(" ")
        try: out[k] = float(v)
        except ValueError: pass
    return out
web, native = read(sys.argv[1]), read(sys.argv[2])
if web:
    mib = lambda b: "%.2f MiB" % (b / 1048576) if b else "-"
    ms = lambda v: "-" if v is None else "%.1f ms" % v
    print()
    print("| web build (headless Chromium, SwiftShader WebGL) | |")
    print("|---|---|")
    print("| download: raw / gzip / brotli | %s / %s / %s |" % (mib(web.get("web_raw_bytes")), mib(web.get("web_gz_bytes")), mib(web.get("web_br_bytes"))))
    print("| navigation to the first drawn frame | %s |" % ms(web.get("web_first_frame_ms")))
    print("| navigation to the main menu | %s |" % ms(web.get("web_menu_ms")))
    print("| level 1 frame at 1280x720 (the game's callback): median / p99 of 300 | %s / %s |" % (ms(web.get("web_frame_median_ms")), ms(web.get("web_frame_p99_ms"))))
    print("| level 1 at 1280x720, one animation frame to the next: median / p99 | %s / %s |" % (ms(web.get("web_paced_median_ms")), ms(web.get("web_paced_p99_ms"))))
    print("| native level 1 frame at 1280x720, Low, 15 threads (finished on the GPU): median / p99 of 300 | %s / %s |" % (ms(native.get("frame_q0_t15")), ms(native.get("frame_q0_t15_p99"))))
PY
fi
load="$(uptime | sed 's/.*load average/load average/')"
echo "load: $load" >>"$tmp/table"
cat "$tmp/table"

# The dated table goes on top of the runs in docs/performance.md.
if [ "$record" = 1 ]; then
  commit="$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  python3 - "$here/docs/performance.md" "$tmp/table" "$(date '+%Y-%m-%d %H:%M'), commit $commit${base:+, against $base}" <<'EOF'
import sys
doc, table, heading = sys.argv[1], open(sys.argv[2]).read().strip(), sys.argv[3]
marker = "<!-- figures.sh --record adds its tables here -->"
text = open(doc).read()
if marker not in text:
    sys.exit(f"figures: {doc} has lost its marker line; put back: {marker}")
text = text.replace(marker, f"{marker}\n\n### {heading}\n\n{table}", 1)
open(doc, "w").write(text)
EOF
  echo "figures: recorded in docs/performance.md"
fi
