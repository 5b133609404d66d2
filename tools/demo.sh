#!/usr/bin/env bash
# Builds and runs the headless demo; its output goes to Saved/Demo (or the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-Saved/Demo}"
cmake --preset default >/dev/null
cmake --build --preset default --target QuivaraDemo
mkdir -p "$out"
build/default/Binaries/QuivaraDemo --out "$out"
