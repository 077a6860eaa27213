#!/usr/bin/env python3
"""Where the main thread's CPU time goes within the timed stretches, from
perf profiles taken next to the stamp logs:

    POMRICK_BENCH_DESKTOP_ONLY=ours POMRICK_BENCH_DESKTOP_LOGS=DIR \\
    POMRICK_BENCH_DESKTOP_WRAP="sh -c 'exec perf record -q -k CLOCK_MONOTONIC \\
        -F 5000 -e cpu-clock --call-graph dwarf,16384 -o \\"\\$POMRICK_XLOG.perf\\" -- \\"\\$0\\"'" \\
        scripts/bench_desktop.sh
    perf_stretches.py DIR first|later|start|map|paint [NAME_PREFIX]

The samples carry CLOCK_MONOTONIC times (-k), the clock of the stamps, so
only those inside a stretch (start-up: exec to first put; a view: Enter to
the first full-screen put; paint: the main window's expose to its first
put) are counted. Prints, per stretch, the CPU time
by library, by innermost function of the program, by any function on the
stack (inclusive), and by leaf. The map stretch is start-up up to the main
window's map request, which the window manager then carries out. perf slows what it watches, page faults
above all: read the shares, and take wall times from timeline.py.
"""

import collections
import glob
import os
import re
import subprocess
import sys

from stamp_log import first_frame, read, screen_of, view_frames

HEADER = re.compile(r"^\s*(\d+)\s+([\d.]+):")
LIBRARY = re.compile(r"\(([^)]*)\)$")


def stretches(lines, kind):
    """(start, end) times of the stretches of a kind."""
    if kind in ("start", "map", "paint"):
        first = first_frame(lines)
        if first is None:
            return []
        window, end = lines[first][1][1], lines[first][2]
        if kind in ("start", "map"):
            start = next(t for k, _, t in lines if k == "exec")
        if kind == "map":
            asked = [t for k, f, t in lines if k == "mapreq" and f[0] == window]
            return [(start, asked[0])] if asked else []
        if kind == "paint":  # from the window's last Expose before its first frame
            start = max(t for k, f, t in lines if k == "expose" and f[0] == window and t <= end)
        return [(start, end)]
    found = [(key, lines[i][2]) for key, i in view_frames(lines, screen_of(lines))]
    return found[:1] if kind == "first" else found[1:]


def samples(perf_data):
    script = subprocess.run(["perf", "script", "-i", perf_data, "-F", "tid,time,ip,sym,dso"],
                            capture_output=True, text=True, check=True).stdout
    found, current = [], None
    for line in script.splitlines():
        match = HEADER.match(line)
        if match:
            current = (int(match.group(1)), round(float(match.group(2)) * 1e9), [])
            found.append(current)
        elif line.strip() and current is not None:
            parts = line.strip().split(None, 1)
            if len(parts) == 2:
                current[2].append(parts[1])
    return found


def main():
    folder, kind = sys.argv[1], sys.argv[2]
    prefix = sys.argv[3] if len(sys.argv) > 3 else ""
    period_ms = 0.2  # -F 5000
    chosen, count, wall = [], 0, 0.0
    for perf_data in sorted(glob.glob(os.path.join(folder, prefix + "*.log.perf"))):
        name = os.path.basename(perf_data)
        if (kind in ("start", "map", "paint")) != name.startswith("start"):
            continue
        spans = stretches(read(perf_data[:-len(".perf")]), kind)
        if not spans:
            continue
        count += len(spans)
        wall += sum(b - a for a, b in spans) / 1e6
        taken = samples(perf_data)
        main_thread = taken[0][0]  # the first sample is the program's own start
        chosen += [s for s in taken if s[0] == main_thread and any(a <= s[1] <= b for a, b in spans)]
    if not count:
        sys.exit("no stretches with profiles found")
    print(f"{count} stretches, {wall / count:.2f} ms wall each (under perf); "
          f"main thread on CPU {len(chosen) * period_ms / count:.2f} ms each")

    def strip(frame):
        return re.sub(r"\s*\(.*\)$", "", frame)

    by_library, innermost, inclusive, leaf = (collections.Counter() for _ in range(4))
    for _, _, frames in chosen:
        if not frames:
            continue
        leaf[frames[0]] += 1
        match = LIBRARY.search(frames[0])
        by_library[os.path.basename(match.group(1)) if match else "?"] += 1
        for function in {strip(f) for f in frames}:
            inclusive[function] += 1
        ours = next((strip(f) for f in frames if "/pomrick)" in f), "(no frame of the program)")
        innermost[ours] += 1
    for title, counter, rows in (("by library", by_library, 12), ("innermost function of the program", innermost, 20),
                                 ("inclusive", inclusive, 60), ("leaf", leaf, 25)):
        print(f"\n{title}")
        for function, n in counter.most_common(rows):
            print(f"  {n * period_ms / count:7.2f} ms {100 * n / len(chosen):5.1f}%  {function[:150]}")


if __name__ == "__main__":
    main()
