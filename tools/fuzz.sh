#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, coverage-instrumented libraries) in
# build/fuzz and runs each for the given time (half of it each, about a minute in all by default)
# over its seed corpus: the collider preset reader (tests/fixtures/presets and the samples'
# presets) and the portal's list answer (tests/fixtures/portal). Findings go to build/fuzz/findings.
#
#   tools/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
	-DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DQV_BUILD_FUZZ=ON -DQV_BUILD_BENCH=OFF \
	-DQV_SANITIZE=address \
	-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
# Build-time tools (the reflection generator) run instrumented too; their leaks at exit are not findings.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target QVColliderPresetFuzz QVCharacterListFuzz -j4

corpus="$build/corpus/presets"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cp tests/fixtures/presets/*.json "$corpus"/
cp samples/*/*_colliders.json "$corpus"/ 2>/dev/null || true

each=$(( (seconds + 1) / 2 ))
"$build/Binaries/QVColliderPresetFuzz" "$corpus" \
	-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
	-artifact_prefix="$findings/" -print_final_stats=1 2>&1 | tail -n 25

lists="$build/corpus/lists"
mkdir -p "$lists"
cp tests/fixtures/portal/*.json "$lists"/
"$build/Binaries/QVCharacterListFuzz" "$lists" \
	-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
	-artifact_prefix="$findings/" -print_final_stats=1 2>&1 | tail -n 25
