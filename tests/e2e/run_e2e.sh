#!/usr/bin/env bash
# Runs the program on a private X display and accessibility bus and drives it
# the way a keyboard user with a screen reader would (e2e_session.py).
#
#   run_e2e.sh [--theme gtk3|breeze-dark] PATH/TO/pomrick
#
# --theme gtk3 runs the program under Qt's GTK 3 platform theme, as it runs on
# a GNOME desktop; --theme breeze-dark under Qt's KDE theme with Breeze Dark's
# colours, as on a dark Plasma desktop; without it, under Qt's own.
#
# Exit code: 0 passed, 1 failed, 77 when no X display can be made here (CTest
# reports that as skipped). Everything started here is stopped again, also
# on failure or when the time limit strikes.
set -uo pipefail

readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly total_limit=${POMRICK_E2E_TIMEOUT:-120}

readonly log_name=run_e2e
# shellcheck source=../../scripts/lib/session_lib.sh
source "$here/../../scripts/lib/session_lib.sh"

# ---------------------------------------------------------------------------
# Inside the private session bus: accessibility bus, window manager, program,
# then the session driver.
inside() {
    local program=$1 work=$2 theme=$3
    stop_at_exit driver_pid program_pid openbox_pid launcher_pid

    start_a11y_bus || return 1

    # A window manager gives each new window the keyboard focus and lets the
    # canvas really cover the screen; without one every dialog would have to
    # be focused by hand.
    start_openbox "$work" || return 1

    # No AT_SPI_BUS_ADDRESS for the program: Qt then connects to the
    # accessibility bus but never registers. It asks the session bus instead.
    local theme_env=()
    case $theme in
    gtk3) theme_env=(QT_QPA_PLATFORMTHEME=gtk3) ;;
    breeze-dark)
        cp "$here/breeze-dark.kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
        theme_env=(QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5)
        # The session checks that the window really is dark.
        export POMRICK_E2E_WINDOW_COLOUR=49,54,59
        ;;
    esac
    env -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${theme_env[@]}" \
        "$program" >"$work/program.log" 2>&1 &
    program_pid=$!

    run_driver "$work/program.log" /usr/bin/python3 "$here/e2e_session.py" || return 1

    # The session ends by pressing Escape, which must end the program cleanly.
    expect_clean_exit "$work/program.log" || return 1
    log "passed"
    return 0
}

# ---------------------------------------------------------------------------
# Outside: a virtual X display, then everything else in a private session bus
# under one time limit.

outside() {
    local theme program
    read_theme_and_program "default gtk3 breeze-dark" "$@" || return 1
    skip_without_commands Xvfb || return
    need_commands xdotool openbox dbus-run-session /usr/libexec/at-spi-bus-launcher || return 1
    need_python pyatspi 'import pyatspi' || return 1

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-e2e.XXXXXX")
    # Everything inside the bus cleans up after itself; the display goes
    # last.
    stop_at_exit --remove "$work" bus_pid xvfb_pid
    private_home "$work" || return 1

    start_xvfb_or_skip || return
    log "display $DISPLAY, theme $theme"

    run_limited dbus-run-session -- "$0" --inside "$program" "$work" "$theme"
}

if [[ ${1:-} == --inside ]]; then
    inside "$2" "$3" "$4"
else
    outside "$@"
fi
