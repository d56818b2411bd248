#!/usr/bin/env bash
# Soak run: a player plays level after level on one data folder while the program is killed (SIGKILL)
# and restarted at random moments; after every kill the saves must load and progress never go back.
# Run it on the sanitized build (the default) so that any ASan or UBSan report fails it too.
#
#   scripts/soak.sh [--levels N] [--runs N] [--seed S] [--player bot|debug-win|CMD] [--kill-within S]
#                   [--titan PATH] [--assets DIR]
#
#   --levels N   stop once the player has won N levels (default 20)
#   --runs N     most player starts (default 25 x levels); each is killed at a random moment,
#                every fifth one asked to quit (SIGTERM) instead
#   --seed S     seed of the kill moments and of the player's runs (default: random, printed)
#   --player P   who plays: "bot" (default) the automatic player, level after level as the saves go
#                (titan bot --games 0); "debug-win" the game winning each level 40 frames after it
#                loads and then waiting on the result screen (--set debug.win_level_after_frames, one
#                level a run, quicker: the CI form); or a command, run by bash with TITAN, ASSETS and
#                SOAK_SEED set and the data folder in XDG_DATA_HOME
#   --kill-within S  each run is stopped at a random moment 0.05 to S seconds after its start (default 3)
#   --titan PATH the program (default build/dev/titan), --assets DIR its data files (default assets)
#
# The short form runs in CI as the ctest "soak_short"; the long form by hand, figures in
# docs/hardening.md.
set -euo pipefail

cd "$(dirname "$0")/.."
LEVELS=20
RUNS=
SEED=$((RANDOM * 32768 + RANDOM))
TITAN=build/dev/titan
ASSETS=assets
PLAYER=bot
KILL_WITHIN=3
while (($#)); do
  case $1 in
    --levels) LEVELS=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --player) PLAYER=$2; shift 2 ;;
    --kill-within) KILL_WITHIN=$2; shift 2 ;;
    --titan) TITAN=$2; shift 2 ;;
    --assets) ASSETS=$2; shift 2 ;;
    *) echo "soak: unknown argument $1" >&2; exit 2 ;;
  esac
done
RUNS=${RUNS:-$((LEVELS * 25))}
case $PLAYER in
  bot) PLAYER='exec "$TITAN" --assets "$ASSETS" --seed "$SOAK_SEED" bot --games 0' ;;
  debug-win) PLAYER='exec "$TITAN" --headless --assets "$ASSETS" --seed "$SOAK_SEED" --frames 100000000 --set debug.win_level_after_frames=40' ;;
esac
[[ $KILL_WITHIN =~ ^[0-9]+$ ]] && ((KILL_WITHIN >= 1)) || { echo "soak: --kill-within takes whole seconds >= 1" >&2; exit 2; }
[[ -x $TITAN ]] || { echo "soak: no program at $TITAN (build it first)" >&2; exit 2; }

HOME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/titan-soak-XXXXXX")
trap 'rm -rf "$HOME_DIR"' EXIT
export XDG_DATA_HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR XDG_CACHE_HOME=$HOME_DIR
export TITAN ASSETS
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/lsan.supp}
RANDOM=$((SEED % 32768))
echo "soak: seed $SEED, up to $LEVELS levels in $RUNS runs, data in $HOME_DIR"

fail() {
  echo "soak: FAILED: $*" >&2
  echo "--- last player output:" >&2
  tail -20 "$HOME_DIR/player.log" >&2 || true
  exit 1
}

sanitizer_report() {
  grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$1" >/dev/null
}

# Starts the program on the data folder as a player would and reads where it stands; the saves must
# load as they are (a save moved aside means one was damaged).
level_now() {
  local out=$HOME_DIR/check.log
  "$TITAN" --headless --assets "$ASSETS" --seed 1 --frames 10 >"$out" 2>&1 || fail "the check run failed: $(tail -3 "$out")"
  sanitizer_report "$out" && fail "sanitizer report in the check run: $(grep -m3 -E 'Sanitizer|runtime error' "$out")"
  grep -E "Saves: .*(moved aside|kept as)|Preferences: the store .* is damaged" "$out" >/dev/null &&
    fail "a save did not survive: $(grep -m1 -E 'Saves:|Preferences:' "$out")"
  tail -1 "$out" | sed -n 's/.*"level":\([0-9]*\).*/\1/p'
}

start_level=$(level_now)
[[ -n $start_level ]] || fail "no level in the summary"
level=$start_level
kills=0 quits=0 went_back=0
started=$(date +%s)
for ((run = 1; run <= RUNS; run++)); do
  SOAK_SEED=$((SEED + run)) bash -c "$PLAYER" >"$HOME_DIR/player.log" 2>&1 &
  pid=$!
  # Anywhere from the start-up to a few levels in: 0.05 to KILL_WITHIN s.
  sleep "$(printf '%d.%03d' $((RANDOM % KILL_WITHIN)) $((50 + RANDOM % 950)))"
  if ((run % 5 == 0)); then
    kill -TERM "$pid" 2>/dev/null || true
    quits=$((quits + 1))
  else
    kill -KILL "$pid" 2>/dev/null || true
    kills=$((kills + 1))
  fi
  wait "$pid" 2>/dev/null || true
  sanitizer_report "$HOME_DIR/player.log" && fail "sanitizer report: $(grep -m3 -E 'Sanitizer|runtime error' "$HOME_DIR/player.log")"
  now=$(level_now)
  [[ -n $now ]] || fail "no level in the summary after run $run"
  ((now >= level)) || fail "progress went back from level $level to $now after run $run"
  level=$now
  if ((level - start_level >= LEVELS)); then
    break
  fi
done
elapsed=$(($(date +%s) - started))
won=$((level - start_level))
echo "soak: $won levels won in $((run > RUNS ? RUNS : run)) runs ($kills killed, $quits asked to quit), ${elapsed}s; saves loaded after every one, progress never went back"
((won >= LEVELS)) || fail "only $won of $LEVELS levels won in $RUNS runs"
