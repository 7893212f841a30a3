#!/usr/bin/env bash
# Fuzzes the data-file JSON helpers and the music phrase parser with libFuzzer (clang needed).
#   bash scripts/fuzz.sh [SECONDS]      (default 60 s per target)
# Findings land in build-fuzz/; copy a reproducer into tests/data/fuzz/<target>/ so the unit
# tests keep it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
clang++ "${flags[@]}" tests/fuzz/JsonFieldsFuzz.cpp content/JsonFields.cpp engine/platform/Resources.cpp \
  -lfmt -o "$out/json_fields_fuzz"
clang++ "${flags[@]}" tests/fuzz/PhraseFuzz.cpp engine/audio/Sequencer.cpp engine/audio/Synth.cpp \
  engine/audio/AudioClip.cpp engine/core/Random.cpp engine/core/Log.cpp -lspdlog -lfmt -o "$out/phrase_fuzz"
for target in tuning:json_fields_fuzz phrases:phrase_fuzz; do
  corpus="tests/data/fuzz/${target%%:*}"
  work="$out/corpus-${target%%:*}"
  mkdir -p "$work"
  (cd "$out" && "./${target##*:}" -max_total_time="$seconds" -max_len=4096 -timeout=5 "../$work" "../$corpus")
done
