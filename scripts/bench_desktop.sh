#!/usr/bin/env bash
# Desktop latency of the real program on a private 1920x1080 X server with a
# window manager, each figure against a bare Qt Widgets program doing the
# least for the same visible result:
#   - click to canvas: Enter on the focused view button until the first
#     put of a full-screen frame, first view of a process and later views;
#   - start-up: exec until the first frame of the main window, and the peak
#     resident set then;
#   - exit: Escape on the main window until the process has ended, with the
#     session bus and without one, each held to 200 ms rather than to a
#     baseline.
# Times come from a preloaded library that stamps key presses and image puts
# where libxcb hands them over (bench/desktop/xcb_stamp.cpp), not from the
# driver, so xdotool's own start-up counts for nothing.
#
# Raw figures, medians, spreads and ratios go to build/bench-desktop.json; a
# short table is printed. Skips with a message (exit 0) where no X server can
# be started.
#
#   scripts/bench_desktop.sh
# Environment: POMRICK_BENCH_DESKTOP_RUNS (process runs of each side for the
# views, 9), POMRICK_BENCH_DESKTOP_STARTS (start-ups of each, 21),
# POMRICK_BENCH_DESKTOP_VIEWS (views per process, 11: the first and 10
# later), POMRICK_BENCH_DESKTOP_EXITS (ends of each session kind, 7),
# POMRICK_BENCH_DESKTOP_TIMEOUT (seconds for everything, 1200),
# POMRICK_BENCH_DESKTOP_LOGS (a folder to keep the stamp logs in). To look
# into one side: POMRICK_BENCH_DESKTOP_ONLY=ours|bare runs that side alone and
# POMRICK_BENCH_DESKTOP_WRAP="COMMAND" starts each process under a command,
# such as perf (bench/desktop/perf_stretches.py shows how); such runs print
# figures but write no ratios. bench/desktop/timeline.py shows where the
# time of kept logs goes.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
readonly root
# Read by session_lib.sh, as is xvfb_screen below.
# shellcheck disable=SC2034
readonly log_name=bench_desktop
# shellcheck source=lib/session_lib.sh
source "$root/scripts/lib/session_lib.sh"

readonly out="$root/build/bench-desktop.json"
readonly bin="$root/build-bench/bench/desktop"
readonly program="$root/build-bench/pomrick"

skip() {
    log "skipped: $*"
    mkdir -p "$(dirname "$out")"
    printf '{"skipped": "%s"}\n' "$*" >"$out"
    exit 0
}

# Inside a private session bus, as on a desktop: Qt asks it about
# accessibility at start-up, and without one libdbus may try to start a bus
# of its own.
inside() {
    local work=$1
    openbox_pid=""
    trap 'stop_pid "$openbox_pid"' EXIT
    trap 'exit 1' TERM INT HUP
    # A user's desktop has a window manager: it carries out the canvas's
    # full-screen request and gives each new window the focus. Without one
    # the focus would have to be set by hand, and the windows' maps would
    # take a shorter path than on any desktop.
    start_openbox "$work" || return 1
    python3 "$root/bench/desktop/drive_desktop.py" --out "$out" --bin "$bin" --program "$program" \
        --work "$work" \
        --view-runs "${POMRICK_BENCH_DESKTOP_RUNS:-9}" \
        --startup-runs "${POMRICK_BENCH_DESKTOP_STARTS:-21}" \
        --views "${POMRICK_BENCH_DESKTOP_VIEWS:-11}" \
        --exit-runs "${POMRICK_BENCH_DESKTOP_EXITS:-7}" \
        ${POMRICK_BENCH_DESKTOP_ONLY:+--only "$POMRICK_BENCH_DESKTOP_ONLY"} \
        ${POMRICK_BENCH_DESKTOP_WRAP:+--wrap "$POMRICK_BENCH_DESKTOP_WRAP"}
}

if [[ ${1:-} == --inside ]]; then
    inside "$2"
    exit $?
fi

cd "$root" || exit 1
# Where the packages cannot be installed, the checks below say what is
# missing.
scripts/install-deps.sh bench || log "could not install the bench packages"
for tool in Xvfb xdotool openbox dbus-run-session; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh bench)"
done

# The same tree as scripts/bench.sh (the bench preset), with the program in
# it.
cmake --preset bench >/dev/null || exit 1
cmake --build --preset bench --target pomrick pomrick_xcb_stamp pomrick_exec_stamp \
    pomrick_bare_start pomrick_bare_view || exit 1
mkdir -p build
# No figures of an earlier run are left to be read as this one's.
rm -f "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-bench-desktop.XXXXXX")
xvfb_pid="" bus_pid=""
# shellcheck disable=SC2317  # run by the trap
cleanup() {
    stop_pid "$bus_pid"
    stop_pid "$xvfb_pid"
    if [[ -n ${POMRICK_BENCH_DESKTOP_LOGS:-} ]]; then
        mkdir -p "$POMRICK_BENCH_DESKTOP_LOGS" \
            && cp "$work"/*.log "$work"/*.perf "$POMRICK_BENCH_DESKTOP_LOGS"/ 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP

# Caches and runtime files of Qt and fontconfig stay in the scratch folder;
# the desktop's theme and settings do not leak into the figures.
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ACCESSIBILITY \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_IM_MODULE XMODIFIERS AT_SPI_BUS_ADDRESS

# shellcheck disable=SC2034
xvfb_screen=1920x1080x24
start_xvfb || skip "Xvfb would not start ($(tail -n 1 "$work/xvfb.log" 2>/dev/null))"
log "display $DISPLAY, 1920x1080"

limit=${POMRICK_BENCH_DESKTOP_TIMEOUT:-1200}
timeout --kill-after=10 "$limit" dbus-run-session -- "$0" --inside "$work" \
    2> >(grep --line-buffered -v 'Failed to set fd limit' >&2) &
bus_pid=$!
wait "$bus_pid"
rc=$?
bus_pid=""
if ((rc == 124 || rc == 137)); then
    log "gave up after $limit s"
    exit 1
fi
exit "$rc"
