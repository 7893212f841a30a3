#!/usr/bin/env bash
# Start-up times, each program run one after the other ROUNDS times (medians, then the ratio):
#   - windowed cold start to the first presented frame: the game's first scene against the minimal
#     SDL2 program with the same renderer (bench_minimal_sdl --first-frame), on one virtual display;
#   - a fight started from the command line, to its first frame, against the same baseline;
#   - headless start of each scene to its first frame against the empty scene.
# Wall time runs from just before the exec to the first frame's stamp; CPU time is the process's
# (every thread) at that stamp. Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build-rel}
rounds=${2:-7}
game="$build/brawlix"
minimal="$build/bench/bench_minimal_sdl"
profile=$(mktemp -d)/startup.db

for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$(dirname "$profile")"' EXIT
sleep 0.5

# Runs a program that prints "first frame: <realtime ns> <cpu ns>" and echoes "<wall ms> <cpu ms>".
stamp() {
  local t0 out line
  t0=${EPOCHREALTIME/./}
  out=$(DISPLAY=$disp "$@" 2>/dev/null || true)
  line=$(grep -m1 '^first frame:' <<<"$out") || { echo "no first-frame stamp from: $*" >&2; exit 1; }
  set -- $line
  awk -v t0="$t0" -v w="$3" -v c="$4" 'BEGIN {printf "%.1f %.1f\n", (w / 1000 - t0) / 1000, c / 1e6}'
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }

# Measures each command ROUNDS times, interleaved so a busy neighbour hits them alike; the first
# command is the baseline. Prints one line per command: medians and ratios to the baseline.
compare() {
  local title=$1
  shift
  local -a names cmds
  while [ $# -gt 0 ]; do
    names+=("$1")
    cmds+=("$2")
    shift 2
  done
  local dir
  dir=$(mktemp -d)
  for i in "${!cmds[@]}"; do eval "stamp ${cmds[$i]}" >/dev/null; done  # warm the file cache
  for _ in $(seq "$rounds"); do
    for i in "${!cmds[@]}"; do eval "stamp ${cmds[$i]}" >>"$dir/$i"; done
  done
  echo "$title (medians of $rounds)"
  local bw bc w c
  for i in "${!cmds[@]}"; do
    w=$(cut -d' ' -f1 "$dir/$i" | median)
    c=$(cut -d' ' -f2 "$dir/$i" | median)
    if [ "$i" = 0 ]; then
      bw=$w bc=$c
      printf '  %-28s wall %7.1f ms  cpu %7.1f ms\n' "${names[$i]}" "$w" "$c"
    else
      printf '  %-28s wall %7.1f ms  cpu %7.1f ms  ratio wall %s cpu %s\n' "${names[$i]}" "$w" "$c" \
        "$(ratio "$w" "$bw")" "$(ratio "$c" "$bc")"
    fi
  done
  rm -rf "$dir"
}

first=$("$game" --help | grep -q -- '--mode' && echo yes || echo no)
compare "windowed cold start to the first presented frame" \
  "minimal SDL2" "$minimal --first-frame" \
  "game (first scene)" "$game --first-frame --profile $profile"
if [ "$first" = yes ]; then
  compare "windowed start to the first frame of a fight" \
    "minimal SDL2" "$minimal --first-frame" \
    "story 1-1" "$game --first-frame --profile $profile --mode story --chapter 1 --level 1"
fi
args=()
for s in ${SCENES:-Menu Ingame sandbox ui-demo fx-demo render-demo weapons-demo skins-demo}; do
  "$game" --headless --seconds 0 --scene "$s" >/dev/null 2>&1 && args+=("$s" "$game --headless --first-frame --scene $s")
done
compare "headless start to the first frame" "empty scene" "$game --headless --first-frame --scene empty" "${args[@]}"
