#!/usr/bin/env bash
# Builds and runs the headless demo; its output goes to Saved/Demo (or the folder given as the first argument).
# First the road of one import (the local portal, the panel from the Tools menu, Connect, the Hero and
# the Horse imported) in a private keyring session, then the samples played, then the panel's pages.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-Saved/Demo}"
cmake --preset default >/dev/null
cmake --build --preset default --target QuivaraDemo QuivaraPanelShots QuivaraRoad
mkdir -p "$out"
tools/keyring-session.sh build/default/Binaries/QuivaraRoad --out "$out/Road"
build/default/Binaries/QuivaraDemo --out "$out"
# Pictures of the portal panel's four pages (HTML always, PNG when a headless browser is installed).
build/default/Binaries/QuivaraPanelShots --out "$out/Panel"
