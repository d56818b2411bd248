#!/usr/bin/env python3
"""Turns Google Benchmark JSON outputs into one table and one JSON file (scripts/bench.sh runs it).

Usage: bench_report.py GOALS BASELINE OUT_JSON RESULT_JSON...

Each case's median and 99th percentile come from its own counters (median_ms, p99_ms) when it reports
them, the median over the repetitions; otherwise from the repetitions' times (the median, and the
slowest as the 99th percentile). A case's ratio to its raw baseline is its raw_ratio counter, or the
ratio of its median to the median of the raw case goals.json pairs it with.
"""
import json
import re
import statistics
import sys


def case_name(name):
    return re.sub(r"/(iterations:\d+|manual_time|real_time|min_time:[\d.]+|repeats:\d+)", "", name)


def load_runs(paths):
    runs = {}
    order = []
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print(f"bench: cannot read {path}: {e}", file=sys.stderr)
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            name = case_name(b["name"])
            if name not in runs:
                order.append(name)
            runs.setdefault(name, []).append(b)
    return runs, order


def to_ms(b, key):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b[key] * unit


def summarise(reps):
    if all("median_ms" in r for r in reps):
        median = statistics.median(r["median_ms"] for r in reps)
        p99 = statistics.median(r.get("p99_ms", r["median_ms"]) for r in reps)
    else:
        times = [to_ms(r, "real_time") for r in reps]
        median, p99 = statistics.median(times), max(times)
    row = {"median_ms": median, "p99_ms": p99, "repetitions": len(reps)}
    if all("raw_ratio" in r for r in reps):
        row["raw_ratio"] = statistics.median(r["raw_ratio"] for r in reps)
    return row


def main():
    goals_path, baseline_path, out_path = sys.argv[1:4]
    runs, order = load_runs(sys.argv[4:])
    with open(goals_path) as f:
        goals = json.load(f)
    try:
        with open(baseline_path) as f:
            baseline = json.load(f).get("cases", {})
    except (OSError, ValueError):
        baseline = {}

    rows = {name: summarise(runs[name]) for name in order}
    for name, row in rows.items():
        for goal in goals.get("cases", []):
            m = re.search(goal["case"], name)
            if not m:
                continue
            if "raw" in goal:
                raw = m.expand(goal["raw"])
                if raw in rows and rows[raw]["median_ms"] > 0:
                    row["raw_ratio"] = row["median_ms"] / rows[raw]["median_ms"]
            bounds = {k: goal[k] for k in ("median_ms", "p99_ms", "raw_ratio") if k in goal}
            if bounds:
                row["goal"] = bounds
                row["met"] = all(k in row and row[k] <= v for k, v in bounds.items())
        if name in baseline and baseline[name].get("median_ms"):
            row["change"] = row["median_ms"] / baseline[name]["median_ms"] - 1

    growth = []
    for g in goals.get("growth", []):
        if g["case"] in rows and g["over"] in rows and rows[g["over"]]["median_ms"] > 0:
            entry = {"case": g["case"], "over": g["over"],
                     "ratio": rows[g["case"]]["median_ms"] / rows[g["over"]]["median_ms"]}
            if "max" in g:
                entry["max"] = g["max"]
                entry["met"] = entry["ratio"] <= g["max"]
            growth.append(entry)

    def goal_text(goal):
        parts = []
        if "median_ms" in goal:
            parts.append(f"med<{goal['median_ms']:g}")
        if "p99_ms" in goal:
            parts.append(f"p99<{goal['p99_ms']:g}")
        if "raw_ratio" in goal:
            parts.append(f"raw<{goal['raw_ratio']:g}x")
        return " ".join(parts)

    width = max([len(n) for n in rows] + [4])
    print(f"{'case':<{width}}  {'median ms':>10}  {'p99 ms':>10}  {'goal':<20} {'met':<4} {'raw ratio':>9}  {'vs baseline':>11}")
    for name, row in rows.items():
        goal = goal_text(row.get("goal", {}))
        met = "" if "met" not in row else ("yes" if row["met"] else "NO")
        ratio = f"{row['raw_ratio']:.3f}" if "raw_ratio" in row else ""
        change = f"{row['change'] * 100:+.1f} %" if "change" in row else ""
        print(f"{name:<{width}}  {row['median_ms']:>10.4f}  {row['p99_ms']:>10.4f}  {goal:<20} {met:<4} {ratio:>9}  {change:>11}")
    if growth:
        print()
        print("growth (median of a crowd over the median of the next smaller one):")
        for g in growth:
            met = "" if "met" not in g else ("  yes" if g["met"] else "  NO") + f" (at most {g['max']:g})"
            print(f"  {g['case']} / {g['over']}: {g['ratio']:.2f}{met}")

    with open(out_path, "w") as f:
        json.dump({"cases": rows, "growth": growth}, f, indent=1, sort_keys=True)
    print(f"\nbench: wrote {out_path}")


if __name__ == "__main__":
    main()
