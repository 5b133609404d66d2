#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, coverage-instrumented libraries) in
# build/fuzz and runs each for its share of the given time (a third each, about a minute in all by
# default) over its seed corpus: the collider preset readers (the runtime node's, then the
# editor's; tests/fixtures/presets and the samples' presets) and the portal's list answer
# (tests/fixtures/portal). Findings go to build/fuzz/findings.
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
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target QVColliderPresetFuzz QVCollidersFileFuzz QVCharacterListFuzz -j4

corpus="$build/corpus/presets"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
cp tests/fixtures/presets/*.json "$corpus"/
cp samples/*/*_colliders.json "$corpus"/ 2>/dev/null || true

lists="$build/corpus/lists"
mkdir -p "$lists"
cp tests/fixtures/portal/*.json "$lists"/

each=$(( (seconds + 2) / 3 ))
for run in "QVColliderPresetFuzz:$corpus" "QVCollidersFileFuzz:$corpus" "QVCharacterListFuzz:$lists"; do
	target="${run%%:*}"
	"$build/Binaries/$target" "${run#*:}" \
		-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
		-artifact_prefix="$findings/$target-" -print_final_stats=1 2>&1 | tail -n 25
done
