#!/usr/bin/env python3
"""Where the time of a timed stretch goes, from the stamp logs that
scripts/bench_desktop.sh keeps with POMRICK_BENCH_DESKTOP_LOGS=DIR:

    timeline.py DIR            all sides and kinds found in DIR
    timeline.py DIR view-ours  only logs whose names start so

For each stretch (start-up: exec to the first put into an exposed window; a view: the Enter press
to the first full-screen put) it finds the window that was put, and any
other window created on the way, and prints the median time of each step
after the start, over all stretches of a kind: when the window was created,
asked to be mapped, reported mapped and exposed, put, and the put sent. The gap
between asking for a map and the MapNotify is the X server's and the window
manager's; the other gaps are the program's own, less the time it spent
waiting for replies from the server, which is shown too.
"""

import glob
import os
import statistics
import sys

from stamp_log import first_frame, read, screen_of, view_frames


WAITED = "waiting for replies from the server, in all"


def stretches(lines, startup):
    """(start, index of the put that ends it) for each stretch."""
    if startup:
        exec_t = next((t for kind, _, t in lines if kind == "exec"), None)
        first = first_frame(lines)
        return [] if exec_t is None or first is None else [(exec_t, first)]
    screen = screen_of(lines)
    return view_frames(lines, screen) if screen else []


def steps(lines, start, end):
    """Milestones of one stretch, in ms after its start."""
    window = lines[end][1][1]
    marks = {}

    def mark(name, t):
        marks.setdefault(name, (t - start) / 1e6)

    for kind, fields, t in lines:
        if t < start:
            continue
        if t > lines[end][2]:
            break
        if kind == "create" and fields[0] == window:
            mark("put window: created", t)
        elif kind == "create":
            mark(f"other window {fields[1]}x{fields[2]}: created", t)
        elif kind == "mapreq" and fields[0] == window:
            mark("put window: map asked", t)
        elif kind == "map" and fields[0] == window:
            mark("put window: mapped (MapNotify)", t)
        elif kind == "expose" and fields[0] == window:
            mark("put window: exposed", t)
    # Round trips: how long the program sat waiting for the server.
    waited = sum(int(fields[0]) for kind, fields, t in lines if kind == "reply" and start <= t <= lines[end][2])
    marks[WAITED] = waited / 1e6
    mark("put", lines[end][2])
    for kind, _, t in lines[end + 1:]:
        if kind == "sent":
            mark("sent", t)
            break
    return marks


def main():
    folder = sys.argv[1]
    prefix = sys.argv[2] if len(sys.argv) > 2 else ""
    groups = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.log"))):
        name = os.path.basename(path)
        if not name.startswith(prefix) or name.startswith("warm") or not name[:5] in ("start", "view-"):
            continue
        side = name.rsplit("-", 1)[0]
        lines = read(path)
        found = stretches(lines, name.startswith("start"))
        for n, (start, end) in enumerate(found):
            kind = side if side.startswith("start") else f"{side} {'first' if n == 0 else 'later'}"
            groups.setdefault(kind, []).append(steps(lines, start, end))
    for kind in sorted(groups):
        runs = groups[kind]
        print(f"{kind}: {len(runs)} stretches; median ms after the start")
        names = sorted({name for marks in runs for name in marks} - {WAITED},
                       key=lambda name: statistics.median(m[name] for m in runs if name in m)) + [WAITED]
        for name in names:
            values = [m[name] for m in runs if name in m]
            print(f"  {statistics.median(values):8.2f}  {name}"
                  + ("" if len(values) == len(runs) else f"  (in {len(values)} of them)"))
        print()


if __name__ == "__main__":
    main()
