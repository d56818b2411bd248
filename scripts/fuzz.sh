#!/usr/bin/env bash
# Fuzzes every reader of outside bytes: builds the fuzz targets (clang 14 + libFuzzer, under ASan and
# UBSan) and runs each for SECONDS seconds on a corpus seeded from the repository's own files.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
#
# Several targets run at once (FUZZ_JOBS, default 6). FUZZ_FORK=N gives each target N worker processes,
# FUZZ_RUNS=N stops a target after N executions, FUZZ_MAX_LEN caps an input (default 8192 bytes),
# FUZZ_NO_BUILD=1 skips the build (for runs started side by side). The corpus grows in
# build/fuzz/corpus/<target>;
# anything found (crash-*, leak-*, oom-*, timeout-*) lands in build/fuzz/findings/<target>/ and the
# script fails. Turn each finding into a regression test of the normal suite. The execution counts are
# printed at the end and kept in build/fuzz/results.txt (docs/hardening.md records a long run's).
#
# A new target: fuzz/fuzz_<name>.cpp, its name in fuzz/CMakeLists.txt, and a seeds line below (hand-made
# seeds, replies a server might send, live in fuzz/seeds/).
set -euo pipefail

cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_EACH=${1:-60}
shift || true
JOBS=${FUZZ_JOBS:-6}

if [[ -z ${FUZZ_NO_BUILD:-} ]]; then
  scripts/setup.sh fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"
fi

# Seed files of each target, as globs from the repository root.
declare -A SEEDS=(
  [fuzz_scene]="assets/scenes/*.json tests/fixtures/data/*/scenes/*.json"
  [fuzz_template]="assets/templates/*/*.json assets/templates/*.json"
  [fuzz_save]="tests/fixtures/saves/*.dat"
  [fuzz_settings]="assets/settings.example.json tests/fixtures/remote/*.json"
  [fuzz_taps]="tests/*/*.taps"
  [fuzz_animator]="assets/animators/*.json"
  [fuzz_privacy]="fuzz/seeds/any-reply/* fuzz/seeds/privacy/* assets/i18n/*.json"
  [fuzz_analytics]="fuzz/seeds/any-reply/* fuzz/seeds/analytics/* tests/fixtures/remote/*.json"
  [fuzz_mopub]="fuzz/seeds/any-reply/* fuzz/seeds/mopub/* assets/services/mopub/*.json assets/data/ads/MoPub*.json"
  [fuzz_replay]="fuzz/seeds/replay/* tests/fixtures/replays/*.replay"
)

TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
  TARGETS=(fuzz_scene fuzz_template fuzz_save fuzz_settings fuzz_taps fuzz_animator fuzz_privacy fuzz_analytics
    fuzz_mopub fuzz_replay)
fi

OUT=build/fuzz
mkdir -p "$OUT/logs"
run_one() {
  local target=$1
  local corpus=$OUT/corpus/$target findings=$OUT/findings/$target
  mkdir -p "$corpus" "$findings"
  # shellcheck disable=SC2086
  for seed in ${SEEDS[$target]}; do
    [[ -f $seed ]] && cp "$seed" "$corpus/seed-$(echo "$seed" | tr '/' '_')"
  done
  local extra=()
  ((${FUZZ_FORK:-1} > 1)) && extra+=(-fork="$FUZZ_FORK")
  [[ -n ${FUZZ_RUNS:-} ]] && extra+=(-runs="$FUZZ_RUNS")
  # Memory is bounded (-rss_limit_mb, -malloc_limit_mb) so a reader that grows without end is a finding.
  "$OUT/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len="${FUZZ_MAX_LEN:-8192}" -print_final_stats=1 -artifact_prefix="$findings/" "${extra[@]}" \
    "$corpus" >"$OUT/logs/$target.log" 2>&1
}

failed=0
pids=()
for target in "${TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= JOBS)); do sleep 1; done
  echo "fuzz: $target for ${SECONDS_EACH}s"
  run_one "$target" &
  pids+=("$!")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz: ${TARGETS[$i]} stopped on a finding (see $OUT/logs/${TARGETS[$i]}.log)"; failed=1; }
done

{
  echo "# $(date -u +%F) ${SECONDS_EACH}s each"
  for target in "${TARGETS[@]}"; do
    execs=$(grep 'stat::number_of_executed_units:' "$OUT/logs/$target.log" | awk '{print $2}' | tail -1)
    # Workers of a forked run report their sum on lines "#N: cov: ..."
    [[ -n $execs ]] || execs=$(grep -o '^#[0-9]*:' "$OUT/logs/$target.log" | tr -d '#:' | tail -1)
    rss=$(grep 'stat::peak_rss_mb:' "$OUT/logs/$target.log" | awk '{print $2}' | tail -1)
    found=$(find "$OUT/findings/$target" -type f | wc -l)
    printf '%-15s %12s executions  peak %5s MB  findings %s  (%s)\n' "$target" "${execs:-?}" "${rss:-?}" "$found" \
      "${FUZZ_FORK:-1} worker(s), inputs up to ${FUZZ_MAX_LEN:-8192} bytes"
    ((found == 0)) || failed=1
  done
} | tee -a "$OUT/results.txt"
exit $failed
