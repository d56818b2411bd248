#!/usr/bin/env bash
# Re-records the replay that the dev build's tests play back (tests/fixtures/replays/), with the release
# build: a game of the automatic player on level 2. Run it when the game's play changes on purpose (level
# data, templates, physics) and say why in the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
TITAN=${TITAN:-build/release/titan}
[ -x "$TITAN" ] || { echo "build $TITAN first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p tests/fixtures/replays
HOME="$data" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" XDG_CACHE_HOME="$data" \
    "$TITAN" --assets assets bot --level 2 --seed 5 --record tests/fixtures/replays/Level2-release.replay 2>/dev/null \
    | grep bot-result
