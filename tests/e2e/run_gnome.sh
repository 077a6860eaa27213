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

readonly cannot_start=77

# ---------------------------------------------------------------------------
# Inside the private session bus: the shell, then the driver, which starts
# the program itself.

shell_ready() {
    bus_name_owned org.gnome.Shell.Screenshot && bus_name_owned org.gnome.Mutter.RemoteDesktop &&
        bus_name_owned org.gnome.Shell.Introspect && grep -q 'Using public X11 display' "$work/shell.log"
}

inside() {
    local platform=$1 program=$2 work=$3
    # Not local: the EXIT trap runs after this function has returned.
    shell_pid="" driver_pid=""
    cleanup_inside() {
        stop_pid "$driver_pid"
        stop_pid "$shell_pid"
    }
    trap cleanup_inside EXIT
    trap 'exit 1' TERM INT HUP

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
    if ! wait_until 60 shell_ready; then
        if kill -0 "$shell_pid" 2>/dev/null; then
            log "GNOME Shell started but did not offer its interfaces within 60 s; its log:"
            sed 's/^/gnome-shell: /' "$work/shell.log" >&2
            return 1
        fi
        log "skipped: GNOME Shell cannot start here; its log:"
        sed 's/^/gnome-shell: /' "$work/shell.log" >&2
        return $cannot_start
    fi
    local x_display
    x_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/shell.log" | head -n 1)
    local auth
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -print -quit)
    log "GNOME Shell is up: Wayland display wayland-pomrick, X11 display $x_display"

    WAYLAND_DISPLAY=wayland-pomrick DISPLAY=$x_display XAUTHORITY=$auth \
        /usr/bin/python3 "$here/e2e_gnome.py" "$platform" "$program" "$work" &
    driver_pid=$!
    wait "$driver_pid"
    local rc=$?
    driver_pid=""
    if ((rc != 0)); then
        log "the session failed (exit code $rc)"
        sed 's/^/pomrick: /' "$work/program.log" >&2
        return 1
    fi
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
    if ! /usr/bin/python3 -c 'import dbus, numpy, gi; gi.require_version("GdkPixbuf", "2.0")' 2>/dev/null; then
        log "missing python3-dbus, python3-numpy or GdkPixbuf for /usr/bin/python3 (scripts/install-deps.sh test)"
        return 1
    fi

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-gnome.XXXXXX")
    system_bus_pid="" bus_pid=""
    cleanup_outside() {
        stop_pid "$bus_pid"
        stop_pid "$system_bus_pid"
        rm -rf "$work"
    }
    trap cleanup_outside EXIT
    trap 'exit 1' TERM INT HUP

    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
    export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
    mkdir -p "$HOME" "$XDG_DATA_HOME/applications" "$work/bin"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export LC_ALL=C.UTF-8 LIBGL_ALWAYS_SOFTWARE=1
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_ACCESSIBILITY \
        NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS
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
    timeout --kill-after=10 "$total_limit" dbus-run-session -- "$0" --inside "$platform" "$work/bin/pomrick" "$work" \
        3>&2 2>"$work/bus.log" &
    bus_pid=$!
    wait "$bus_pid"
    local rc=$?
    bus_pid=""
    if ((rc == 124 || rc == 137)); then
        log "gave up after ${total_limit} s"
    fi
    if ((rc != 0 && rc != cannot_start)); then
        sed 's/^/session bus: /' "$work/bus.log" >&2
        return 1
    fi
    return "$rc"
}

if [[ ${1:-} == --inside ]]; then
    work=$4
    exec 2>&3 3>&-
    inside "$2" "$3" "$4"
else
    outside "$@"
fi
