#!/usr/bin/env python3
"""Drives the program and its bare baselines on the X display in DISPLAY and
times them from the lines the preloaded stamp library writes (xcb_stamp.cpp).

Start-up: from the exec (pomrick_exec_stamp) until the first image put into
the main window after its Expose, the first frame a user can see, is sent to
the X server; memory is the peak resident set at that put.

Click to canvas: from the Enter key press reaching the program until its
first put that covers the whole screen is sent. The first view of each
process is kept apart from the later ones.

Process runs of ours and of the baseline alternate (ABBA), and figures are
medians over runs, so a noisy moment on a shared machine moves both sides or
only one sample.

    drive_desktop.py --out FILE.json --bin BENCH_BIN_DIR --program POMRICK
                     [--startup-runs N] [--view-runs N] [--views N]
"""

import argparse
import json
import os
import shlex
import signal
import statistics
import subprocess
import sys
import time

from stamp_log import first_frame, read as read_log, sent_after, view_frames

SETTLE = 0.15         # the log quiet this long: the program has done its drawing
STEP_LIMIT = 10.0     # longest wait for any one thing the program should do
# Start-up is held to the main window being mapped; its first frame, which
# comes after the first paint, is reported beside it with no target.
TARGETS = {"click_first": 1.2, "click_later": 1.2, "startup_mapped": 1.05, "startup_time": None, "startup_rss": 1.05}
# The program ends this soon after its last window has gone, in any session.
EXIT_LIMIT_MS = 200


def log(*words):
    print("bench_desktop:", *words, file=sys.stderr, flush=True)


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True)
    width, height = out.stdout.split()
    return int(width), int(height)


def xdotool(*words):
    subprocess.run(["xdotool", *words], check=True, timeout=STEP_LIMIT)


def read_memory(path):
    with open(path) as f:
        for line in f:
            if line.startswith("rss "):
                _, hwm, rss = line.split()
                return int(hwm), int(rss)
    return None, None


class Run:
    """One process of a program under test, with its stamp log."""

    def __init__(self, args, program, name, session_bus=True):
        self.path = os.path.join(args.work, f"{name}.log")
        self.out_path = os.path.join(args.work, f"{name}.out")
        for p in (self.path, self.out_path):
            if os.path.exists(p):
                os.remove(p)
        env = dict(os.environ, POMRICK_XLOG=self.path, QT_QPA_PLATFORM="xcb",
                   LD_PRELOAD=os.path.join(args.bin, "libpomrick_xcb_stamp.so"))
        if not session_bus:
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.out = open(self.out_path, "w")
        command = [os.path.join(args.bin, "pomrick_exec_stamp"), *shlex.split(args.wrap), program]
        self.process = subprocess.Popen(command,
                                        env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)

    def size(self):
        try:
            return os.path.getsize(self.path)
        except FileNotFoundError:
            return 0

    def puts(self):
        return [entry for entry in read_log(self.path) if entry[0] == "put"]

    def wait_for(self, test, what):
        end = time.monotonic() + STEP_LIMIT
        while time.monotonic() < end:
            if test():
                return
            if self.process.poll() is not None:
                raise RuntimeError(f"the program ended (status {self.process.returncode}) while waiting for {what}")
            time.sleep(0.003)
        raise RuntimeError(f"timed out waiting for {what}")

    def settle(self):
        """Waits until the log has been quiet for SETTLE seconds."""
        size, since = self.size(), time.monotonic()
        end = since + STEP_LIMIT
        while time.monotonic() < end:
            time.sleep(0.01)
            now = self.size()
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= SETTLE:
                return
        raise RuntimeError("the program kept drawing")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.out.close()

    def quit_by_escape(self):
        xdotool("key", "Escape")
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            log("the program did not end on Escape; stopped")
        self.stop()


def startup_sample(args, program, name):
    run = Run(args, program, name)
    try:
        run.wait_for(lambda: first_frame(read_log(run.path)) is not None, "the first frame")
        run.settle()
    finally:
        run.stop()
    lines = read_log(run.path)
    exec_t = next(t for kind, _, t in lines if kind == "exec")
    first = first_frame(lines)
    hwm, rss = read_memory(run.path)
    window = lines[first][1][1]
    mapped = next(t for kind, fields, t in lines if kind == "map" and fields[0] == window)
    return {"ms": (sent_after(lines, first) - exec_t) / 1e6, "mapped_ms": (mapped - exec_t) / 1e6,
            "hwm_kib": hwm, "rss_kib": rss,
            "first_put": lines[first][1][2:4]}


def exit_sample(args, name, session_bus):
    """Ours started and drawn, then Escape, which ends it from its main
    window: the time from the key press reaching the program until the
    process has ended, in a session with a session bus or without one."""
    run = Run(args, args.program, name, session_bus)
    try:
        run.wait_for(lambda: first_frame(read_log(run.path)) is not None, "the first frame")
        run.settle()
        keys = sum(1 for kind, _, _ in read_log(run.path) if kind == "key")
        xdotool("key", "Escape")
        run.process.wait(STEP_LIMIT)
        ended = time.monotonic_ns()
    finally:
        run.stop()
    pressed = [t for kind, _, t in read_log(run.path) if kind == "key"]
    if len(pressed) <= keys:
        raise RuntimeError("the program ended without the Escape key reaching it")
    return (ended - pressed[keys]) / 1e6


def enter_figures(run):
    """What makes ours able to show hamsters: 160 cm, 50 kg, 25 % and Enter,
    then the focus along the tab order (woman, under 30, golden, calculate)
    onto the view button. Enter on a focused button clicks it at once; its
    access key would go through Qt's click animation first."""
    xdotool("type", "160")
    xdotool("key", "Tab")
    xdotool("type", "50")
    xdotool("key", "Tab")
    xdotool("type", "25")
    xdotool("key", "Return")
    run.settle()
    xdotool("key", "Tab", "Tab", "Tab", "Tab", "Tab")
    run.settle()


def views_sample(args, program, name, prepare):
    width, height = args.screen
    full = lambda fields: fields[2:] == [str(width), str(height), "0", "0"]
    run = Run(args, program, name)
    try:
        run.wait_for(lambda: run.puts(), "the main window")
        run.settle()
        if prepare:
            enter_figures(run)
        for view in range(args.views):
            fulls = sum(1 for _, fields, _ in run.puts() if full(fields))
            if view == 0 and fulls:
                raise RuntimeError("the screen was covered before the first view")
            xdotool("key", "Return")
            run.wait_for(lambda: sum(1 for _, fields, _ in run.puts() if full(fields)) > fulls,
                         f"view {view + 1} to cover the screen")
            run.settle()
            # Enter closes the display (ours: the count dialog's OK); the
            # main window's frame says it is back. A key sent before the
            # window manager gave the dialog the focus is sent again.
            for attempt in range(3):
                before = len(run.puts())
                xdotool("key", "Return")
                try:
                    run.wait_for(lambda: any(not full(fields) for _, fields, _ in run.puts()[before:]),
                                 "the main window to come back")
                    break
                except RuntimeError:
                    if attempt == 2:
                        raise
            run.settle()
        run.quit_by_escape()
    finally:
        run.stop()

    lines = read_log(run.path)
    latencies = [(sent_after(lines, i) - key) / 1e6 for key, i in view_frames(lines, args.screen)]
    if len(latencies) != args.views:
        raise RuntimeError(f"{len(latencies)} full frames for {args.views} views")
    return {"first_ms": latencies[0], "later_ms": latencies[1:]}


def with_retries(what, sample):
    for attempt in range(3):
        try:
            return sample()
        except (RuntimeError, StopIteration, subprocess.SubprocessError) as e:
            log(f"{what}: {e}; {'trying again' if attempt < 2 else 'giving up'}")
    raise SystemExit(1)


def spread(samples):
    ordered = sorted(samples)
    if len(ordered) >= 4:
        q = statistics.quantiles(ordered, n=4)
        q1, q3 = q[0], q[2]
    else:
        q1, q3 = ordered[0], ordered[-1]
    return {"median": statistics.median(ordered), "q1": q1, "q3": q3, "min": ordered[0], "max": ordered[-1],
            "n": len(ordered)}


def compare(ours, bare, target, unit):
    """The verdict is on the ratio of the medians. The median of the ratios
    within each pair of neighbouring runs is given too: it follows the
    machine's load from minute to minute, and so varies less from one
    script run to the next. Nothing measured (no runs asked for) gives
    None."""
    if not ours or not bare:
        return None
    a, b = spread(ours), spread(bare)
    ratio = a["median"] / b["median"]
    paired = statistics.median(x / y for x, y in zip(ours, bare))
    return {"unit": unit, "ours": a, "bare": b, "ratio": ratio, "paired_ratio": paired, "target": target,
            "ok": None if target is None else ratio <= target, "samples": {"ours": ours, "bare": bare}}


def within(samples, limit):
    """A figure held to an absolute limit rather than to a baseline: every
    sample must be within it."""
    if not samples:
        return None
    return {"unit": "ms", "ours": spread(samples), "limit": limit, "ok": max(samples) <= limit,
            "samples": samples}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--bin", required=True, help="the build's bench/desktop folder")
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--startup-runs", type=int, default=21)
    parser.add_argument("--view-runs", type=int, default=9)
    parser.add_argument("--views", type=int, default=11, help="views per process: the first and the later ones")
    parser.add_argument("--exit-runs", type=int, default=7,
                        help="ends of ours after Escape, with and without a session bus")
    parser.add_argument("--only", choices=("ours", "bare"),
                        help="run one side alone, for a profile; prints its figures and writes no ratios")
    parser.add_argument("--wrap", default="",
                        help="a command to start the programs under, such as a profiler; its time counts too")
    args = parser.parse_args()
    args.screen = screen_size()
    bare_start = os.path.join(args.bin, "pomrick_bare_start")
    bare_view = os.path.join(args.bin, "pomrick_bare_view")

    sides = (args.only,) if args.only else ("ours", "bare")

    # One unmeasured start of each, so that neither pays for a cold page cache.
    for program, name in ((args.program, "warm-ours"), (bare_start, "warm-bare")):
        if name[5:] in sides:
            with_retries(f"warming up {name}", lambda: startup_sample(args, program, name))

    start = {"ours": [], "bare": []}
    for i in range(args.startup_runs):
        order = ("ours", "bare") if i % 4 in (0, 3) else ("bare", "ours")
        for side in (side for side in order if side in sides):
            program = args.program if side == "ours" else bare_start
            start[side].append(with_retries(f"start-up of {side}",
                                            lambda: startup_sample(args, program, f"start-{side}-{i}")))
    log(f"start-up: {args.startup_runs} runs each")

    # The program must end at once whatever session it is in.
    exits = {"bus": [], "no_bus": []}
    if "ours" in sides:
        for i in range(args.exit_runs):
            order = ("bus", "no_bus") if i % 2 == 0 else ("no_bus", "bus")
            for session in order:
                exits[session].append(with_retries(f"exit ({session})",
                                                   lambda: exit_sample(args, f"exit-{session}-{i}",
                                                                       session == "bus")))
        log(f"exits: {args.exit_runs} runs in each session")

    views = {"ours": [], "bare": []}
    for i in range(args.view_runs):
        order = ("ours", "bare") if i % 4 in (0, 3) else ("bare", "ours")
        for side in (side for side in order if side in sides):
            program, prepare = (args.program, True) if side == "ours" else (bare_view, False)
            views[side].append(with_retries(f"views of {side}",
                                            lambda: views_sample(args, program, f"view-{side}-{i}", prepare)))
        log(f"views: run {i + 1} of {args.view_runs}")

    if args.only:
        side = args.only
        for what, figures in (("start-up to mapped ms", [r["mapped_ms"] for r in start[side]]),
                              ("start-up to first frame ms", [r["ms"] for r in start[side]]),
                              ("first view ms", [r["first_ms"] for r in views[side]]),
                              ("later views ms", [x for r in views[side] for x in r["later_ms"]])):
            if figures:
                print(f"{side} {what}: median {statistics.median(figures):.2f} "
                      f"(min {min(figures):.2f}, max {max(figures):.2f}, n {len(figures)})")
        return

    # A run's later views are summed up by their median, so each process
    # run weighs the same.
    later = {side: [statistics.median(r["later_ms"]) for r in views[side]] for side in views}
    result = {
        "screen": f"{args.screen[0]}x{args.screen[1]}",
        "startup_runs": args.startup_runs,
        "view_runs": args.view_runs,
        "views_per_run": args.views,
        "click_first": compare([r["first_ms"] for r in views["ours"]], [r["first_ms"] for r in views["bare"]],
                               TARGETS["click_first"], "ms"),
        "click_later": compare(later["ours"], later["bare"], TARGETS["click_later"], "ms"),
        "startup_mapped": compare([r["mapped_ms"] for r in start["ours"]], [r["mapped_ms"] for r in start["bare"]],
                                  TARGETS["startup_mapped"], "ms"),
        "startup_time": compare([r["ms"] for r in start["ours"]], [r["ms"] for r in start["bare"]],
                                TARGETS["startup_time"], "ms"),
        "startup_rss": compare([r["hwm_kib"] for r in start["ours"]], [r["hwm_kib"] for r in start["bare"]],
                               TARGETS["startup_rss"], "KiB"),
        "exit_bus": within(exits["bus"], EXIT_LIMIT_MS),
        "exit_no_bus": within(exits["no_bus"], EXIT_LIMIT_MS),
        "later_views_all": {side: [x for r in views[side] for x in r["later_ms"]] for side in views},
        "first_frame_size": {side: start[side][0]["first_put"] for side in start if start[side]},
    }
    with open(args.out, "w") as f:
        json.dump(result, f, indent=1)

    print()
    print(f"Desktop latency on Xvfb {result['screen']} with openbox (medians; ours / bare; spread min-max)")
    rows = (("click to canvas, first view", "click_first"), ("click to canvas, later views", "click_later"),
            ("start-up to window mapped", "startup_mapped"), ("start-up to first frame", "startup_time"),
            ("peak RSS at first frame", "startup_rss"))
    for label, key in rows:
        r = result[key]
        if r is None:
            continue
        a, b = r["ours"], r["bare"]
        if r["unit"] == "ms":
            figures = f"{a['median']:7.1f} ms vs {b['median']:6.1f} ms"
            ranges = f"({a['min']:.1f}-{a['max']:.1f} / {b['min']:.1f}-{b['max']:.1f})"
        else:
            figures = f"{a['median'] / 1024:7.1f} MiB vs {b['median'] / 1024:5.1f} MiB"
            ranges = f"({a['min'] / 1024:.1f}-{a['max'] / 1024:.1f} / {b['min'] / 1024:.1f}-{b['max'] / 1024:.1f})"
        if r["target"] is None:
            verdict = "(informational)     "
        else:
            verdict = f"target <= {r['target']}x  " + ("ok     " if r["ok"] else "MISSED ")
        print(f"  {label:<30}{figures}  {r['ratio']:5.2f}x (paired {r['paired_ratio']:4.2f}x)"
              f"  {verdict}{ranges}")
    for label, key in (("exit after Escape, session bus", "exit_bus"),
                       ("exit after Escape, no session bus", "exit_no_bus")):
        r = result[key]
        if r is None:
            continue
        a = r["ours"]
        print(f"  {label:<36}{a['median']:7.1f} ms (max {a['max']:.1f})  every one <= {r['limit']} ms  "
              + ("ok" if r["ok"] else "MISSED"))
    print(f"  ({args.view_runs} process runs of each for the views, {args.views - 1} later views in each; "
          f"{args.startup_runs} start-ups of each; raw figures in {args.out})")


if __name__ == "__main__":
    main()
