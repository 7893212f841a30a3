#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, then again with
# AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes every input reader for a few seconds, then
# builds the browser version and plays it in headless Chromium. Fails on any failure or sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${JOBS:-$(nproc)}

run_suite() {
  local dir=$1
  # Tests that open a window get a virtual display.
  xvfb-run -a ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Release build and tests"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWLIX_TESTS=ON -DBRAWLIX_BENCH=ON >/dev/null
cmake --build "$root/build-test" -j "$jobs"
run_suite "$root/build-test"

echo "== Sanitizer build and tests"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAWLIX_SANITIZE=ON -DBRAWLIX_TESTS=ON -DBRAWLIX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
run_suite "$root/build-asan"

# Every reader of outside input under libFuzzer for a short while (the kept findings are replayed
# by the suites above); a crash fails the run. README: the longer run.
echo "== Fuzz targets, ${FUZZ_SECONDS:-10} s each"
BUILD_JOBS=$jobs bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-10}" -j "$jobs"

# The phone build: the same game as WebAssembly, played in headless Chromium by touch.
echo "== Browser build and check"
JOBS=$jobs bash "$root/scripts/test-web.sh"
echo "All tests passed (Release, sanitizers, fuzz targets and the browser)."
