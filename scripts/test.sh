#!/usr/bin/env bash
# Sets up the machine, builds the test build (sanitizers on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset dev -j "$jobs" "$@"
