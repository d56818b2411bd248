#!/usr/bin/env bash
# Builds the release preset with its benchmarks, runs every benchmark program and prints one table:
# each case's median and 99th percentile, its goal, its ratio to its raw baseline where it has one, and
# its change since the stored baseline (bench/baseline.json). The table is also written as JSON.
#
#   scripts/bench.sh [--reps N] [--cpu N] [--filter REGEX] [--out FILE] [--save-baseline]
#
# --reps       repetitions of each case (default 5); the table shows their median
# --cpu        the core the programs are pinned to (default 1); drawn frames (Mesa's llvmpipe draws
#              with threads of its own) are not pinned and run under Xvfb
# --filter     a Google Benchmark filter (a regular expression over the case names)
# --out        where the JSON goes (default build/release/bench-results.json)
# --save-baseline  also store the results as bench/baseline.json
#
# Timings on a machine others build on wander: compare ratios from one run (raw_ratio pairs a case with
# its baseline in turns within the same program), and take medians over repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."

reps=5
cpu=1
filter=""
out=build/release/bench-results.json
save=0
while (($#)); do
  case "$1" in
    --reps) reps=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --save-baseline) save=1; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "bench: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
cmake --preset release >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 8)) && jobs=8
cmake --build --preset release -j "$jobs"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
args=(--benchmark_repetitions="$reps" --benchmark_format=json --benchmark_report_aggregates_only=false)
[[ -n "$filter" ]] && args+=(--benchmark_filter="$filter")

mapfile -t programs < <(find build/release/bench -type f -name 'bench_*' -perm -u+x | sort)
run() {  # NAME COMMAND...: runs a program, its JSON into the results folder
  local name=$1
  shift
  if ! "$@" "${args[@]}" >"$results/$name.json" 2>"$results/$name.log"; then
    grep -q "Failed to match any benchmarks" "$results/$name.log" ||
      echo "bench: $name failed: $(tail -n 3 "$results/$name.log" | tr '\n' ' ')" >&2
    rm -f "$results/$name.json"
  fi
  [[ -s "$results/$name.json" ]] || rm -f "$results/$name.json"  # no case matched the filter
}

for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "bench: $name" >&2
  case "$name" in
    bench_render | bench_game_render) run "$name" xvfb-run -a -s '-screen 0 720x1280x24' "$program" ;;
    *) run "$name" taskset -c "$cpu" "$program" ;;
  esac
done

mkdir -p "$(dirname "$out")"
shopt -s nullglob
python3 scripts/bench_report.py bench/goals.json bench/baseline.json "$out" "$results"/*.json
if ((save)); then
  cp "$out" bench/baseline.json
  echo "bench: stored the baseline in bench/baseline.json"
fi
