#!/usr/bin/env bash
# Configures, builds everything and runs the tests (default preset, warnings as errors), inside a
# private D-Bus session with a throwaway keyring for the tests of the token's protected storage.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DQV_WERROR=ON >/dev/null
cmake --build --preset default
tools/keyring-session.sh ctest --preset default "$@"
