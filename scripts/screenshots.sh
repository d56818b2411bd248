#!/usr/bin/env bash
# Regenerates the screenshots in docs/screens/ (PNG, 720 x 1280, under Xvfb) from the dev build.
#   scripts/screenshots.sh            every screen
#   scripts/screenshots.sh splash     only the named ones (the function names below, without shot_)
# One function per screen: add yours next to the others and to the list at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
TITAN=${TITAN:-build/dev/titan}
OUT=docs/screens
mkdir -p "$OUT"
[ -x "$TITAN" ] || { echo "build $TITAN first (cmake --build --preset dev)" >&2; exit 1; }
# Leak checks are the tests' work; the GL driver's own leaks would only fail a picture here.
export ASAN_OPTIONS=detect_leaks=0

# shoot NAME FRAMES [titan arguments...]: a fresh data folder each time, so no save changes the picture.
shoot() {
    local name=$1 frames=$2
    shift 2
    local data
    data=$(mktemp -d)
    XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" XDG_CACHE_HOME="$data" \
        xvfb-run -a -s '-screen 0 720x1280x24' "$TITAN" --frames "$frames" --screenshot "$OUT/$name.png" "$@" \
        >"$data/log.txt" 2>&1 || { cat "$data/log.txt" >&2; rm -rf "$data"; return 1; }
    rm -rf "$data"
    echo "$OUT/$name.png"
}

# The publisher's splash at its height (the splash is 2.5 s, 150 frames).
shot_splash() { shoot startup-splash 70; }
# The loading bar between 55 % and 100 %: the debug waiter holds 25 % for 2 s, the debug sub-loader fills
# the rest over 3 s.
shot_loading() {
    shoot startup-loading 330 --set debug.startup_wait_seconds=2 --set debug.startup_load_seconds=3
}

# The framework's panels, which the game itself never shows: over the main screen, once the start-up has
# handed over (debug.show_panel; the splash is skipped to get there sooner).
panel() { shoot "panel-$1" "$2" --set startup.publisher_splash=false --set "debug.show_panel=$3"; }
shot_confirm() { panel confirm 60 ConfirmPopup; }
shot_dialogue() { panel dialogue 60 DialoguePopup; }
shot_notification() { panel notification 60 NotificationPopup; }
# The loading panel's spinner comes after half a second.
shot_loading_panel() { panel loading 140 LoadingPanel; }

# The world's sandbox mid-swing: a tree shedding leaves over the targets, the barrel, the sharks.
shot_sandbox_world() {
    shoot sandbox-world 645 --scene SandboxWorld --taps tests/world/SandboxWorld.taps
}

# A forest and a sand level of the list as the player meets them, ten seconds in: the humans coming, the
# archers on their towers.
shot_forest_level() { shoot forest-level 600 --level 5 --set startup.publisher_splash=false; }
shot_sand_level() { shoot sand-level 600 --level 8 --set startup.publisher_splash=false; }

ALL=(splash loading confirm dialogue notification loading_panel sandbox_world forest_level sand_level)
for name in "${@:-${ALL[@]}}"; do
    "shot_$name"
done
