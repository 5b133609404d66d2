#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, coverage-instrumented libraries) in
# build/fuzz and runs the collider preset fuzzers (the runtime node's reader, then the editor's) for
# about a minute each over the seed corpus
# (tests/fixtures/presets and the samples' presets). Findings are written to build/fuzz/findings.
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
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target QVColliderPresetFuzz QVCollidersFileFuzz -j4

corpus="$build/corpus/presets"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cp tests/fixtures/presets/*.json "$corpus"/
cp samples/*/*_colliders.json "$corpus"/ 2>/dev/null || true

for target in QVColliderPresetFuzz QVCollidersFileFuzz; do
	"$build/Binaries/$target" "$corpus" \
		-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
		-artifact_prefix="$findings/$target-" -print_final_stats=1 2>&1 | tail -n 25
done
