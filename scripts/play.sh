#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWLIX_TESTS=OFF -DBRAWLIX_BENCH=OFF >/dev/null
cmake --build "$root/build" --target brawlix
exec "$root/build/brawlix" "$@"
