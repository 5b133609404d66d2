#!/usr/bin/env bash
# Configures, builds everything and runs the tests (default preset, warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DQV_WERROR=ON >/dev/null
cmake --build --preset default
ctest --preset default "$@"
