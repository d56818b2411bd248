#!/usr/bin/env bash
# Regenerates docs/balance.md: the automatic player and an idle Titan on every level (1-10 the fixed
# list, 11-16 the forest pool, 17-22 the sand pool) and 20 seeds, from the release build.
#   scripts/balance.sh                 the whole report (about 900 games, a few minutes on 8 jobs)
#   LEVELS=4-6 SEEDS=1-5 scripts/balance.sh   a part of it, to stdout only
set -euo pipefail
cd "$(dirname "$0")/.."
TITAN=${TITAN:-build/release/titan}
[ -x "$TITAN" ] || { echo "build $TITAN first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
LEVELS=${LEVELS:-1-22}
SEEDS=${SEEDS:-1-20}
JOBS=${JOBS:-8}
if [ "$LEVELS" = 1-22 ] && [ "$SEEDS" = 1-20 ]; then
    exec "$TITAN" --assets assets bot --levels "$LEVELS" --seeds "$SEEDS" --jobs "$JOBS" --report docs/balance.md
fi
exec "$TITAN" --assets assets bot --levels "$LEVELS" --seeds "$SEEDS" --jobs "$JOBS"
