#!/usr/bin/env bash
# Runs the program inside a headless GNOME Shell, as a GNOME user meets it,
# and drives it with the shell's own interfaces (e2e_gnome.py): keys and
# pointer through Mutter's RemoteDesktop, the windows read back through the
# shell's screenshots and window list, and on X11 through the X server.
#
#   run_gnome.sh wayland|xcb PATH/TO/pomrick PATH/TO/desktop-entry
#
# wayland runs the program as a Wayland client of the shell, xcb as an X11
# client of the shell's Xwayland. The desktop entry is installed where the
# shell looks for applications, with the program on the shell's PATH, as an
# installed package would have them.
#
# Exit code: 0 passed, 1 failed, 77 when the shell cannot start here (the
# output says why). A missing package is a failure: scripts/install-deps.sh
# test installs them all. Everything started here is stopped again, also on
# failure or when the time limit strikes.
set -uo pipefail

readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly total_limit=${POMRICK_E2E_TIMEOUT:-150}

readonly log_name=run_gnome
# shellcheck source=../../scripts/lib/session_lib.sh
source "$here/../../scripts/lib/session_lib.sh"

# ---------------------------------------------------------------------------
# Inside the private session bus: the shell, then the driver, which starts
# the program itself.

# The shell offers the interfaces the driver uses, and its X11 display with
# the authority file X11 clients need (written a moment after the display is
# named; without it, every X11 client is turned away); and it has finished
# starting, as when a user starts a program: a window mapped meanwhile is
# not given the focus.
shell_ready() {
    bus_name_owned org.gnome.Shell.Screenshot && bus_name_owned org.gnome.Mutter.RemoteDesktop &&
        bus_name_owned org.gnome.Shell.Introspect && grep -q 'Using public X11 display' "$work/shell.log" &&
        [[ -n $(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -size +0 -print -quit) ]] &&
        grep -q 'GNOME Shell started at' "$work/shell.log"
}

# Where no systemd user manager starts ibus-daemon, as here (a GNOME
# desktop always has one), GNOME Shell 43 starts it itself, at start-up: it
# forks, and runs a piece of its JavaScript in the child before the child
# runs the command. Now and then that JavaScript waits in the child for a
# lock that another of the shell's threads held at the fork, which nobody is
# left to free: the child hangs for good, and the shell's main loop, waiting
# for the child to run its command, with it. The shell then neither finishes
# starting nor answers anything, and the child, holding the shell's sockets,
# outlives it. A child of the shell that still runs the shell's own program
# after `min_age` seconds (a fork runs its command within milliseconds) is
# such a child; ending it lets the shell go on as though its command had
# run, and what it was to run is started here. Succeeds if it ended one.
end_hung_forks() {
    local min_age=$1 program child age ended=0
    program=$(readlink "/proc/$shell_pid/exe" 2>/dev/null) || return 0
    for child in $(pgrep -P "$shell_pid"); do
        [[ $(readlink "/proc/$child/exe" 2>/dev/null) == "$program" ]] || continue
        age=$(ps -o etimes= -p "$child") || continue
        age=${age// /}
        ((age >= min_age)) || continue
        kill -KILL "$child" 2>/dev/null || continue
        log "GNOME Shell's child $child had not run its command after ${age} s; ended it"
        ended=1
    done
    return $((!ended))
}

watch_for_hung_forks() {
    while kill -0 "$shell_pid" 2>/dev/null; do
        if end_hung_forks 5 && ! bus_name_owned org.freedesktop.IBus; then
            # The shell's own command for it, on Wayland; it ends with the
            # session bus.
            log "ibus-daemon started in place of the shell's"
            WAYLAND_DISPLAY=wayland-pomrick ibus-daemon --panel disable >/dev/null 2>&1 &
        fi
        sleep 1
    done
}

# Stops the shell, and any such child, however young, that would outlive it.
stop_shell() {
    kill -STOP "$shell_pid" 2>/dev/null
    end_hung_forks 0
    kill -CONT "$shell_pid" 2>/dev/null
    stop_pid "$shell_pid"
}

inside() {
    local platform=$1 program=$2 work=$3
    shell_pid=""
    stop_at_exit driver_pid fork_watch_pid stop_shell

    # As a user might have set them: no animations to wait for, no hot
    # corner under a passing pointer, and no notification banners (such as
    # the one for a session run as root) over the windows.
    gsettings set org.gnome.desktop.interface enable-animations false &&
        gsettings set org.gnome.desktop.interface enable-hot-corners false &&
        gsettings set org.gnome.desktop.notifications show-banners false || {
        log "could not write the shell's settings"
        return 1
    }

    # Mesa's EGL driver, which the shell needs, stays with the shell even
    # where the program's own runs go without it (the sanitized builds).
    env -u __EGL_VENDOR_LIBRARY_FILENAMES PATH="$work/bin:$PATH" \
        gnome-shell --headless --wayland --wayland-display wayland-pomrick --virtual-monitor 1920x1080 \
        >"$work/shell.log" 2>&1 &
    shell_pid=$!
    watch_for_hung_forks &
    fork_watch_pid=$!
    if ! wait_until 60 shell_ready; then
        if kill -0 "$shell_pid" 2>/dev/null; then
            log "GNOME Shell started but did not offer its interfaces within 60 s; its log:"
            sed 's/^/gnome-shell: /' "$work/shell.log" >&2
            return 1
        fi
        log "skipped: GNOME Shell cannot start here; its log:"
        sed 's/^/gnome-shell: /' "$work/shell.log" >&2
        return 77
    fi
    local x_display
    x_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/shell.log" | head -n 1)
    local auth
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -print -quit)
    log "GNOME Shell is up: Wayland display wayland-pomrick, X11 display $x_display"

    WAYLAND_DISPLAY=wayland-pomrick DISPLAY=$x_display XAUTHORITY=$auth \
        run_driver "$work/program.log" /usr/bin/python3 "$here/e2e_gnome.py" "$platform" "$program" "$work" || {
        log "the end of the shell's log:"
        tail -n 30 "$work/shell.log" | sed 's/^/gnome-shell: /' >&2
        return 1
    }
    log passed
    return 0
}

# ---------------------------------------------------------------------------
# Outside: checks, a private home, a stand-in for the system bus, then
# everything else in a private session bus under one time limit.

outside() {
    local platform=${1:-} program=${2:-} entry=${3:-}
    if [[ $platform != wayland && $platform != xcb ]]; then
        log "unknown platform '$platform' (wayland or xcb)"
        return 1
    fi
    if [[ ! -x $program ]]; then
        log "no program at '$program'"
        return 1
    fi
    if [[ ! -f $entry ]]; then
        log "no desktop entry at '$entry'"
        return 1
    fi
    need_commands gnome-shell Xwayland gsettings dbus-daemon dbus-run-session xdotool xwininfo xprop || return 1
    need_python "python3-dbus, python3-numpy or GdkPixbuf" \
        'import dbus, numpy, gi; gi.require_version("GdkPixbuf", "2.0")' || return 1

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-gnome.XXXXXX")
    stop_at_exit --remove "$work" bus_pid system_bus_pid

    private_home "$work" || return 1
    mkdir -p "$XDG_DATA_HOME/applications" "$work/bin"
    export LIBGL_ALWAYS_SOFTWARE=1
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
    # The program as an installed package has it: its entry among the
    # applications, its command on the PATH.
    cp "$entry" "$XDG_DATA_HOME/applications/"
    ln -s "$(realpath "$program")" "$work/bin/pomrick"

    # The shell will not start without a system bus; a private bus stands in.
    dbus-daemon --session --nofork --address="unix:path=$work/system_bus" >"$work/system_bus.log" 2>&1 &
    system_bus_pid=$!
    if ! wait_until "$server_start_limit" test -S "$work/system_bus"; then
        log "the stand-in system bus did not start"
        cat "$work/system_bus.log" >&2
        return 1
    fi
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus"

    log "platform $platform"
    # What the session bus and the services it starts say goes to a log of
    # its own, shown when the session fails; the session's own lines go to
    # standard error as ever (descriptor 3).
    local rc=0
    run_limited --bus-log "$work/bus.log" dbus-run-session -- "$0" --inside "$platform" "$work/bin/pomrick" "$work" ||
        rc=$?
    ((rc == 1)) && sed 's/^/session bus: /' "$work/bus.log" >&2
    return "$rc"
}

if [[ ${1:-} == --inside ]]; then
    work=$4
    exec 2>&3 3>&-
    inside "$2" "$3" "$4"
else
    outside "$@"
fi
