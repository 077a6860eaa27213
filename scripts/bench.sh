#!/usr/bin/env bash
# Builds the painting benchmarks in their own optimised tree, runs them, keeps
# the raw figures in build/bench.json and prints the ratios that matter: how
# close painting comes to storing one colour into the same pixels (the
# same-pixel floor), how far it is ahead of a naive QPainter port, and that a
# count past a screenful costs nothing more; and how resident memory grows
# over a thousand display cycles.
#
#   scripts/bench.sh [extra Google Benchmark flags, e.g. --benchmark_filter=ours]
set -euo pipefail

cd "$(dirname "$0")/.."

scripts/install-deps.sh bench

# The bench preset: build-bench/, apart from build/ so that the benchmarks
# never change the tree the tests use, hardened as the program users get.
cmake --preset bench >/dev/null
cmake --build --preset bench --target pomrick_bench pomrick_soak_rss

mkdir -p build
json=build/bench.json
# Medians of nine repetitions, each of which runs every case in a random
# order: the machine is shared, and a slow spell then lands on all cases
# alike instead of on whichever ran during it.
build-bench/bench/pomrick_bench \
    --benchmark_out="$json" --benchmark_out_format=json \
    --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    "$@"

soak=build/soak-rss.json
build-bench/bench/pomrick_soak_rss > "$soak"

python3 - "$json" "$soak" <<'PY'
import json
import sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]

to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
median = {}   # run name -> median real time in ns
cells = {}    # run name -> cells painted
for run in runs:
    if run.get("error_occurred"):
        print(f"{run['run_name']}: {run.get('error_message', 'failed')}")
        continue
    if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
        continue
    name = run.get("run_name", run["name"])
    median[name] = run["real_time"] * to_ns[run["time_unit"]]
    cells[name] = run.get("cells")

def ratio(a, b):
    if a in median and b in median and median[b] > 0:
        return median[a] / median[b]
    return None

def verdict(ok):
    return "" if ok is None else ("ok" if ok else "MISSED")

# Every ratio with a target, kept in build/bench.json beside the raw figures.
targets = []

def show(label, value, target, ok):
    figure = "  n/a" if value is None else f"{value:7.2f}x"
    print(f"  {label:<28}{figure:>10}   target {target:<14}{verdict(ok)}")
    targets.append({"measure": (section + ": " + label).strip(": "), "ratio": value, "target": target, "met": ok})

def info(label, value):
    figure = "  n/a" if value is None else f"{value:7.2f}x"
    print(f"  {label:<28}{figure:>10}   (informational)")

section = ""
print()
print("Painting 32767 golden hamsters (medians of the repetitions)")
for size in ("1024/768", "1920/1080", "3840/2160"):
    print(f" {size.replace('/', 'x')}")
    section = "painting 32767 at " + size.replace("/", "x")
    r = ratio(f"BM_paint_ours/{size}", f"BM_paint_same_pixels/{size}")
    show("ours / same-pixel floor", r, "<= 1.2x", None if r is None else r <= 1.2)
    r = ratio(f"BM_paint_naive/{size}", f"BM_paint_ours/{size}")
    show("naive / ours", r, ">= 20x", None if r is None else r >= 20)
    info("ours / floor", ratio(f"BM_paint_ours/{size}", f"BM_paint_floor/{size}"))
    info("reference / ours", ratio(f"BM_paint_reference/{size}", f"BM_paint_ours/{size}"))
    info("portable / ours", ratio(f"BM_paint_ours_portable/{size}", f"BM_paint_ours/{size}"))

# Time should follow the cells that reach the screen, not the count asked
# for: at 1920x1080 a screenful is 1269 cells, so from 2000 on it is flat.
# Below a screenful it grows somewhat faster than the cells do, as the rows
# painted outgrow the caches.
print()
print("Ours by count at 1920x1080")
section = "painting by count at 1920x1080"
name = "BM_paint_ours_count/{}".format
r = ratio(name(32767), name(2000))
show("N=32767 / N=2000", r, "~1.00x (flat)", None if r is None else abs(r - 1) <= 0.15)
for a, b in ((1000, 100), (2000, 1000)):
    r = ratio(name(a), name(b))
    ca, cb = cells.get(name(a)), cells.get(name(b))
    expected = f"; cells {ca / cb:.2f}x" if ca and cb else ""
    figure = "  n/a" if r is None else f"{r:7.2f}x"
    print(f"  {'N=' + str(a) + ' / N=' + str(b):<28}{figure:>10}   (informational{expected})")
print("  (cells painted: "
      + ", ".join(f"N={n}: {int(cells.get(name(n)) or 0)}" for n in (100, 1000, 2000, 32767))
      + ")")

with open(sys.argv[2]) as f:
    soak = json.load(f)
print()
print("Resident memory over 1000 display cycles")
print(f"  after 1: {soak['rss_after_1_kib']} KiB, after 1000: {soak['rss_after_1000_kib']} KiB")
print(f"  {'after 1000 / after 1':<28}{soak['ratio']:9.4f}x   target {'< 1.05x':<14}{verdict(soak['ratio'] < 1.05)}")
targets.append({"measure": "resident memory: after 1000 displays / after 1", "ratio": soak["ratio"],
                "target": "< 1.05x", "met": soak["ratio"] < 1.05})

with open(sys.argv[1]) as f:
    everything = json.load(f)
everything["pomrick_targets"] = targets
with open(sys.argv[1], "w") as f:
    json.dump(everything, f, indent=1)
PY

# Then the desktop figures on a private X server: key press to full-screen
# canvas and start-up, against bare Qt programs (build/bench-desktop.json);
# their ratios join the others in build/bench.json.
scripts/bench_desktop.sh
python3 - "$json" build/bench-desktop.json <<'PY'
import json
import os
import sys

if not os.path.exists(sys.argv[2]):
    sys.exit(0)  # no X server here: skipped, as it said
with open(sys.argv[1]) as f:
    everything = json.load(f)
with open(sys.argv[2]) as f:
    desktop = json.load(f)
names = {"click_first": "click to canvas, first view", "click_later": "click to canvas, later views",
         "startup_mapped": "start-up to window mapped", "startup_time": "start-up to first frame",
         "startup_rss": "peak RSS at first frame"}
for key, name in names.items():
    figure = desktop.get(key) or {}
    everything.setdefault("pomrick_targets", []).append(
        {"measure": "desktop: " + name, "ratio": figure.get("ratio"), "paired_ratio": figure.get("paired_ratio"),
         "target": "informational" if figure.get("target") is None else f"<= {figure.get('target')}x",
         "met": figure.get("ok")})
for key, name in {"exit_bus": "exit after Escape, session bus",
                  "exit_no_bus": "exit after Escape, no session bus"}.items():
    figure = desktop.get(key) or {}
    everything.setdefault("pomrick_targets", []).append(
        {"measure": "desktop: " + name, "ms": (figure.get("ours") or {}).get("median"),
         "max_ms": (figure.get("ours") or {}).get("max"),
         "target": None if figure.get("limit") is None else f"every one <= {figure.get('limit')} ms",
         "met": figure.get("ok")})
with open(sys.argv[1], "w") as f:
    json.dump(everything, f, indent=1)
PY
