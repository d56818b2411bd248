#!/usr/bin/env bash
# Regenerates the screenshots in docs/screens/ (PNG under Xvfb, 720 x 1280 unless SIZE says otherwise)
# from the dev build.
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
# SIZE=1280x720 shoot ... takes it on a screen of that size.
# A fresh player would be asked for consent first: the game's consent screen lets the game go unless a
# shot asks for it; a window would show the mediation network's ads over the screens, so the shots use
# the silent simulator unless they ask for the mediation network (a later --set wins).
shoot() {
    local name=$1 frames=$2 size=${SIZE:-720x1280}
    shift 2
    local data
    data=$(mktemp -d)
    XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" XDG_CACHE_HOME="$data" \
        xvfb-run -a -s "-screen 0 ${size}x24" "$TITAN" --frames "$frames" --screenshot "$OUT/$name.png" \
        --set window.width="${size%x*}" --set window.height="${size#*x}" --set debug.privacy_screen_skip=true --set ads.backend=simulator "$@" \
        >"$data/log.txt" 2>&1 || { cat "$data/log.txt" >&2; rm -rf "$data"; return 1; }
    rm -rf "$data"
    echo "$OUT/$name.png"
}

# The game's screens, upright and turned: shoot_screen NAME FRAMES [titan arguments...] takes NAME.png at
# 720 x 1280 and NAME-landscape.png at 1280 x 720, with both splashes off (frames count from the start;
# the game scene's first frame comes at about frame 3 and its main screen at about frame 6).
shoot_screen() {
    local name=$1 frames=$2
    shift 2
    local quick=(--level 1 --set startup.publisher_splash=false --set startup.game_splash=false)
    SIZE=720x1280 shoot "$name" "$frames" "${quick[@]}" "$@"
    SIZE=1280x720 shoot "$name-landscape" "$frames" "${quick[@]}" "$@"
}
# A tap script written for one screenshot.
taps() {
    local file
    file=$(mktemp --suffix=.taps)
    printf '%s\n' "$@" >"$file"
    echo "$file"
}

# The publisher's splash at its height (the splash is 2.5 s, 150 frames).
shot_splash() { shoot startup-splash 70; }
# The loading bar between 55 % and 100 %: the debug waiter holds 25 % for 2 s, the debug sub-loader fills
# the rest over 3 s.
shot_loading() {
    shoot startup-loading 330 --set debug.startup_wait_seconds=2 --set debug.startup_load_seconds=3
}

# The game's own splash: the publisher's logos, then the title over the fading cover.
shot_game_splash() {
    shoot game-splash 75 --level 1 --set startup.publisher_splash=false
    shoot game-splash-reveal 215 --level 1 --set startup.publisher_splash=false
}
shot_main() { shoot_screen main 40; }
# After a won level: every upgrade the coins do not reach is offered for a video.
shot_main_offers() {
    shoot_screen main-offers 200 --set debug.win_level_after_frames=5 --taps "$(taps '130 press PlainButton')"
}
# In play, a human in the hand: the eat button is up.
shot_game() {
    shoot_screen game 700 --taps "$(taps '4 press StartButton' '600 at Human+Animator-HumanShield 0 30')"
}
# Level 1 won by the level-1 script (seed 1 wins at about frame 2700), the coins counted up.
# Turned, the script's aimed taps meet the settlement from further away and it wins later.
shot_level_result() {
    local win=(--level 1 --set startup.publisher_splash=false --set startup.game_splash=false --seed 1
        --taps tests/humans/Level1Win.taps)
    SIZE=720x1280 shoot level-result 3000 "${win[@]}"
    SIZE=1280x720 shoot level-result-landscape 5000 "${win[@]}"
}
shot_location_result() { shoot_screen location-result 60 --set debug.screen=LocationResultScreen; }
shot_defeat() { shoot_screen defeat 60 --set debug.screen=LevelDefeatScreen; }
# The sound switched off.
shot_settings() {
    shoot_screen settings 60 --taps "$(taps '8 press SettingsButton' '14 press Switch')"
}
# A level that cannot be loaded: back on the main screen, which says so.
shot_level_load_failed() { shoot_screen level-load-failed 60 --scene Nowhere; }
shot_loading_screen() { shoot_screen loading-screen 40 --set debug.screen=LoadingScreen; }

# The framework's panels, which the game itself never shows: over the main screen, once the start-up has
# handed over (debug.show_panel; the splash is skipped to get there sooner).
panel() {
    shoot "panel-$1" "$2" --set startup.publisher_splash=false --set startup.game_splash=false \
        --set "debug.show_panel=$3"
}
shot_confirm() { panel confirm 60 ConfirmPopup; }
shot_dialogue() { panel dialogue 60 DialoguePopup; }
shot_notification() { panel notification 60 NotificationPopup; }
# The loading panel's spinner comes after half a second.
shot_loading_panel() { panel loading 140 LoadingPanel; }

# The world's sandbox mid-swing: a tree shedding leaves over the targets, the barrel, the sharks.
shot_sandbox_world() {
    shoot sandbox-world 645 --scene SandboxWorld --taps tests/world/SandboxWorld.taps
}

# The framework's consent dialog over the loading display: offline, so consent is asked; nothing answers.
consent_dialog() { shoot "$1" 40 --set startup.publisher_splash=false --set network.reachability=none; }
# The game's consent screen: offline, so the country check cannot run. The framework's dialog is answered
# "Accept" from a one-line answers file first.
privacy_screen() {
    local answers
    answers=$(mktemp)
    echo '[0]' >"$answers"
    shoot "$1" 60 --set startup.publisher_splash=false --set network.reachability=none \
        --set native_popup.answers_file="$answers" --set debug.privacy_screen_skip=false
    rm -f "$answers"
}
shot_consent_dialog() { consent_dialog consent-dialog; }
shot_consent_dialog_landscape() { SIZE=1280x720 consent_dialog consent-dialog-landscape; }
shot_privacy_screen() { privacy_screen privacy-screen; }
shot_privacy_screen_landscape() { SIZE=1280x720 privacy_screen privacy-screen-landscape; }

# Level 1 once its settlement is out: the tower, the tents, the armory, the spear rack, the mountain and a
# human of every kind.
shot_level1() {
    shoot level1 650 --level 1 --set startup.publisher_splash=false --set startup.game_splash=false \
        --taps "$(taps '4 press StartButton')"
}

# A forest and a sand level of the list as the player meets them, ten seconds in: the humans coming, the
# archers on their towers.
shot_forest_level() {
    shoot forest-level 600 --level 5 --set startup.publisher_splash=false --set startup.game_splash=false \
        --taps "$(taps '4 press StartButton')"
}
shot_sand_level() {
    shoot sand-level 600 --level 8 --set startup.publisher_splash=false --set startup.game_splash=false \
        --taps "$(taps '4 press StartButton')"
}

# The mediation network's ads as the stand-in draws them, opened from the MoPub test menu 2 s into the
# game: an interstitial counting down to its close button, a rewarded video on its way to the reward, the
# banner at the bottom of the game screen, and the rewarded video on a landscape screen. Then the win
# screen's rewarded button played through: its video over the win screen, and the main screen after the
# close button paid the reward.
ADS=(--level 1 --set startup.publisher_splash=false --set startup.game_splash=false --set ads.backend=mediation
    --set debug.mopub_test_press_after_seconds=2)
shot_ad_interstitial() { shoot ad-interstitial 190 "${ADS[@]}" --set "debug.mopub_test_press=show interstitial"; }
shot_ad_rewarded() { shoot ad-rewarded 300 "${ADS[@]}" --set "debug.mopub_test_press=show rewarded video"; }
shot_ad_banner() {
    shoot ad-banner 160 "${ADS[@]}" --set "debug.mopub_test_press=display banner" --taps "$(taps '8 press StartButton')"
}
shot_ad_rewarded_landscape() {
    SIZE=1280x720 shoot ad-rewarded-landscape 300 "${ADS[@]}" --set "debug.mopub_test_press=show rewarded video"
}
shot_ad_rewarded_result() {
    local play
    play=$(taps '130 press RewardButton' '470 press MoPubAdClose')
    shoot ad-rewarded-result 250 "${ADS[@]}" --set debug.screen=LevelResultScreen --taps "$play"
    shoot ad-rewarded-paid 560 "${ADS[@]}" --set debug.screen=LevelResultScreen --taps "$play"
}

ALL=(splash loading game_splash main main_offers game level_result location_result defeat settings level_load_failed loading_screen
    confirm dialogue notification loading_panel sandbox_world level1 forest_level sand_level
    consent_dialog consent_dialog_landscape privacy_screen privacy_screen_landscape ad_interstitial ad_rewarded ad_banner
    ad_rewarded_landscape ad_rewarded_result)
for name in "${@:-${ALL[@]}}"; do
    "shot_$name"
done
