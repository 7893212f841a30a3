#!/usr/bin/env bash
# Start-up times, each program run one after the other ROUNDS times (medians, then the ratio):
#   - windowed cold start to the first presented frame: the game's first scene against the minimal
#     SDL2 program with the same renderer (bench_minimal_sdl --first-frame), and against the same
#     window only cleared and presented (--clear-only), on one virtual display; with the exit, from
#     that frame to the process being gone (the game quits as a closed window does);
#   - a fight started from the command line, to its first frame, against the same baseline;
#   - headless start of each scene to its first frame against the empty scene.
# Wall time runs from just before the exec to the first frame's stamp; CPU time is the process's
# (every thread) at that stamp. Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]; PIN="taskset -c 2,3"
# runs every program on those cores (a shared machine's neighbours then disturb both sides alike);
# OTHER_BUILD=DIR adds that build's game to the windowed start, measured in the same rounds.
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

# Runs a program that prints "first frame: <realtime ns> <cpu ns>" and quits, and echoes
# "<wall ms> <cpu ms> <exit ms>": the exit from that stamp to the process being gone.
stamp() {
  local t0 t1 out line
  t0=${EPOCHREALTIME/./}
  out=$(DISPLAY=$disp $PIN "$@" 2>/dev/null || true)
  t1=${EPOCHREALTIME/./}
  line=$(grep -m1 '^first frame:' <<<"$out") || { echo "no first-frame stamp from: $*" >&2; exit 1; }
  set -- $line
  awk -v t0="$t0" -v t1="$t1" -v w="$3" -v c="$4" \
    'BEGIN {printf "%.1f %.1f %.1f\n", (w / 1000 - t0) / 1000, c / 1e6, (t1 - w / 1000) / 1000}'
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }

# Measures each command ROUNDS times, interleaved so a busy neighbour hits them alike; the first
# BASES commands (1 unless set) are baselines. Prints one line per command: medians of wall, CPU
# and exit time, and the ratios of wall and CPU to each baseline.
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
  local -a bw bc
  local w c x i b r
  for i in "${!cmds[@]}"; do
    w=$(cut -d' ' -f1 "$dir/$i" | median)
    c=$(cut -d' ' -f2 "$dir/$i" | median)
    x=$(cut -d' ' -f3 "$dir/$i" | median)
    r=""
    if [ "$i" -lt "${BASES:-1}" ]; then
      bw+=("$w") bc+=("$c")
    else
      for b in "${!bw[@]}"; do r+="  /${names[$b]}: wall $(ratio "$w" "${bw[$b]}") cpu $(ratio "$c" "${bc[$b]}")"; done
    fi
    printf '  %-24s wall %6.1f ms  cpu %6.1f ms  exit %5.1f ms%s\n' "${names[$i]}" "$w" "$c" "$x" "$r"
  done
  rm -rf "$dir"
}

first=$("$game" --help | grep -q -- '--mode' && echo yes || echo no)
# Two baselines: a window that is only cleared and presented, and one that also draws the two
# kinds of triangle the game draws (so its GL driver compiles its shaders, as the game's must).
BASES=2 compare "windowed cold start to the first presented frame" \
  "clear only" "$minimal --clear-only --first-frame" \
  "minimal SDL2" "$minimal --first-frame" \
  "game (first scene)" "$game --first-frame --profile $profile" \
  ${OTHER_BUILD:+"game of $OTHER_BUILD" "$OTHER_BUILD/brawlix --first-frame --profile $profile.other"}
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
