#!/usr/bin/env bash
# Builds and runs the headless demo; its output goes to Saved/Demo (or the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-Saved/Demo}"
cmake --preset default >/dev/null
cmake --build --preset default --target QuivaraDemo QuivaraPanelShots
mkdir -p "$out"
build/default/Binaries/QuivaraDemo --out "$out"
# Pictures of the portal panel's four pages (HTML always, PNG when a headless browser is installed).
build/default/Binaries/QuivaraPanelShots --out "$out/Panel"
