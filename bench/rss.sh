#!/usr/bin/env bash
# Peak resident memory of the windowed menu and of a windowed three-enemy fight against a minimal
# SDL2 program with the same renderer (drawing two triangles a frame, and clearing only), all on
# one virtual display. Usage: bench/rss.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-rel}
for n in $(seq 200 240); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb $disp -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 0.5
peak() { DISPLAY=$disp /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
profile=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$profile"' EXIT
menu=$(peak "$build/brawlix" --seconds 12 --profile "$profile/p.db")
game=$(peak "$build/brawlix" --scene sandbox --enemies 3 --traps --autoplay --seconds 12 --profile "$profile/p.db")
base=$(peak "$build/bench/bench_minimal_sdl" 12)
clear=$(peak "$build/bench/bench_minimal_sdl" 12 --clear-only)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "peak RSS: minimal SDL2 drawing ${base} kB (clearing only ${clear} kB)"
echo "  menu  ${menu} kB, ratio $(ratio "$menu" "$base") (to clearing only $(ratio "$menu" "$clear"))"
echo "  fight ${game} kB, ratio $(ratio "$game" "$base") (to clearing only $(ratio "$game" "$clear"))"
