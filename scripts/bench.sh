#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs the game's performance figures: start-up against a
# minimal SDL2 program, the fight's fixed step and frame, the heaviest story levels' steps, the
# menu's frame and draw submission, peak memory. The machine should be quiet; every figure is a median or a ratio measured in one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${JOBS:-$(nproc)}
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWLIX_TESTS=ON -DBRAWLIX_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

echo "== Start-up"
bash "$root/bench/startup.sh" "$build" "${ROUNDS:-7}"
echo "== Fight"
"$build/bench/bench_game_fight"
echo "== Heaviest story levels"
"$build/bench/bench_game_levels"
echo "== Menu"
"$build/bench/bench_game_menu"
echo "== Peak memory"
bash "$root/bench/rss.sh" "$build"
