#!/usr/bin/env bash
# Peak resident memory of a windowed three-enemy fight against a minimal SDL2 program with the same
# renderer (drawing two triangles a frame, and clearing only), all on one virtual display. Usage: bench/rss.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-rel}
disp=:77
Xvfb $disp -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 0.5
peak() { DISPLAY=$disp /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
game=$(peak "$build/brawlix" --scene sandbox --enemies 3 --traps --autoplay --seconds 12 --profile /tmp/brawlix-rss.db)
base=$(peak "$build/bench/bench_minimal_sdl" 12)
clear=$(peak "$build/bench/bench_minimal_sdl" 12 --clear-only)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "peak RSS: game ${game} kB; minimal SDL2 drawing ${base} kB, ratio $(ratio "$game" "$base"); clearing only ${clear} kB, ratio $(ratio "$game" "$clear")"
