#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang): the data files, the service and drive scripts, the store's
# ledger, the command line and the profile's stored strings.
#   bash scripts/fuzz.sh [SECONDS] [-j JOBS] [--runs N] [TARGET...]
# SECONDS per target (default 60), JOBS targets at once (default 1), all targets unless named;
# --runs N stops each target after N executions instead of after SECONDS. FUZZ_BUILD names another
# build folder (a long run keeps its own while the code changes); --no-build runs what is there.
# Each target starts from its seeds (tests/fuzz/corpus/<target>/, the shipped files) and its kept
# findings (tests/data/fuzz/<target>/); what it learns stays in build-fuzz/corpus/<target>/.
# A crash is saved in build-fuzz/findings/<target>/ and fails the run: fix it, then copy the input
# into tests/data/fuzz/<target>/ so the unit tests replay it (FuzzReplay.*).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
jobs=1
runs=-1
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --runs) runs="$2"; seconds=0; shift 2 ;;
    --no-build) build=0; shift ;;
    *[!0-9]*) targets+=("$1"); shift ;;
    *) seconds="$1"; shift ;;
  esac
done
# The largest input worth mutating per target: the shipped file it is seeded from fits.
declare -A maxLen=([json_fields]=4096 [phrases]=4096 [tuning]=4096 [skins]=8192 [chapter]=8192 [survival]=8192
  [shop]=8192 [remote]=4096 [service_settings]=4096 [service_script]=4096 [ledger]=4096 [drive]=4096
  [command_line]=1024 [profile]=512)
all=(json_fields phrases tuning skins chapter survival shop remote service_settings service_script ledger drive
  command_line profile)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -n "${maxLen[$t]:-}" ] || { echo "fuzz.sh: no target '$t' (${all[*]})" >&2; exit 2; }
done

out="${FUZZ_BUILD:-$root/build-fuzz}"
if [ "$build" = 1 ]; then
  mkdir -p "$out"
  if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DBRAWLIX_FUZZ=ON -DBRAWLIX_TESTS=OFF -DBRAWLIX_BENCH=OFF &&
    cmake --build "$out" -j "${BUILD_JOBS:-6}" --target "${targets[@]/#/fuzz_}"; } >"$out/build.log" 2>&1; then
    tail -40 "$out/build.log" >&2
    echo "fuzz.sh: the fuzz targets do not build (all of it in $out/build.log)" >&2
    exit 1
  fi
fi

run_one() {
  local t=$1 seconds=$2 len=$3 out=$4 root=$5 runs=$6
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs" "$root/tests/data/fuzz/$t"
  # Logs of the readers (one line per refused input) would cost more than the reading.
  if "$out/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -runs="$runs" -max_len="$len" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
    "$out/corpus/$t" "$root/tests/fuzz/corpus/$t" "$root/tests/data/fuzz/$t" >"$out/logs/$t.log" 2>&1; then
    status=ok
  else
    status="FAILED (see $out/logs/$t.log and $out/findings/$t/)"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$t.log" | tail -1)
  printf '%-18s %12s executions  %s\n' "$t" "${runs:-?}" "$status"
  [ "$status" = ok ]
}
export -f run_one
printf '%s\n' "${targets[@]}" | while read -r t; do echo "$t $seconds ${maxLen[$t]} $out $root $runs"; done |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _
