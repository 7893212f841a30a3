#!/usr/bin/env bash
# Plays a fixed set of seeded headless runs and prints one line each: the run's options, a tab,
# its summary without the wall-clock figure. Two builds that behave alike print the same lines,
# so a refactoring can be checked with: diff <(seeded-runs.sh old) <(seeded-runs.sh new).
# Usage: scripts/seeded-runs.sh BUILD_DIR [SANDBOX_SEEDS]
set -euo pipefail
build=${1:?usage: seeded-runs.sh BUILD_DIR [SANDBOX_SEEDS]}
seeds=${2:-40}
game="$build/brawlix"
run() {
  local summary
  summary=$("$game" --headless "$@" | sed -E 's/"wallSeconds":[0-9.]+,//')
  printf '%s\t%s\n' "$*" "$summary"
}
for enemies in 1 2 3; do
  for ((seed = 1; seed <= seeds; seed++)); do
    traps=()
    ((seed % 2)) && traps=(--traps)
    run --scene sandbox --enemies "$enemies" "${traps[@]}" --autoplay --seed "$seed" --seconds 40
  done
done
levels=(20 22 24)
for chapter in 1 2 3; do
  for ((level = 1; level <= levels[chapter - 1]; level++)); do
    run --mode story --chapter "$chapter" --level "$level" --autoplay --seed $((chapter * 100 + level)) --seconds 120
  done
done
for ((seed = 1; seed <= 30; seed++)); do
  run --mode survival --autoplay --seed "$seed" --seconds 150
done
