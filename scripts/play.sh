#!/usr/bin/env bash
# Sets up the machine, builds the optimised game and runs it. Arguments go to the game
# (for example --headless --frames 600, or --screenshot out.png --frames 120).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target titan
exec ./build/release/titan "$@"
