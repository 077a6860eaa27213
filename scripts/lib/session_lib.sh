# Pieces shared by the test runners and the scripts that drive the program
# on a private display: a private X display, the accessibility bus, a window
# manager, a copy of what a session runs for another user, and stopping what
# was started. Sourced, not run; the runner sets log_name and work, and
# reads the *_pid variables set here.
# shellcheck shell=bash disable=SC2034,SC2154

# The source tree this file is in.
session_lib_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

log() { printf '%s: %s\n' "$log_name" "$*" >&2; }

# Ends one process we started and waits a moment for it; a process that
# ignores SIGTERM gets SIGKILL.
stop_pid() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

# Fails, naming the first missing one, unless every command given is there;
# scripts/install-deps.sh test installs them all.
need_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { log "missing $tool (scripts/install-deps.sh test)"; return 1; }
    done
}

# Polls a command until it succeeds or `seconds` have passed.
wait_until() {
    local seconds=$1; shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# How long a server we start (a display, a bus, a window manager, a speech
# server) may take to come up. It only bounds a failure: where the server is
# up sooner, the wait ends then. The suite runs side by side with builds, so
# this is a generous half minute.
server_start_limit=30

# Starts Xvfb on a free display, which the server picks itself and names
# (-displayfd), so that runs at the same time never share one; sets xvfb_pid
# and DISPLAY, logs to $work/xvfb.log. The screen is $xvfb_screen, or
# 1024x768x24 when that is not set.
start_xvfb() {
    local size=${xvfb_screen:-1024x768x24}
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$size" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if ! wait_until "$server_start_limit" test -s "$work/display"; then
        stop_pid "$xvfb_pid"
        xvfb_pid=""
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Copies the program and what an end-to-end session runs (tests/e2e and
# this file) into `dir`, laid out as in the source tree: `dir`/pomrick,
# `dir`/tests/e2e/..., `dir`/scripts/lib/.... A session that runs as another
# user (nobody, when the tests run as root) can then run them wherever the
# checkout and the build are, even in a home it cannot enter. Makes `dir`
# and everything in it that user's when `user` is given.
copy_session_tree() {
    local dir=$1 program=$2 user=${3:-}
    mkdir -p "$dir/tests/e2e" "$dir/scripts/lib" || return 1
    cp "$program" "$dir/pomrick" &&
        cp "$session_lib_tree"/tests/e2e/*.sh "$session_lib_tree"/tests/e2e/*.py \
            "$session_lib_tree"/tests/e2e/*.kdeglobals "$dir/tests/e2e/" &&
        cp "$session_lib_tree/scripts/lib/session_lib.sh" "$dir/scripts/lib/" || return 1
    if [[ -n $user ]]; then
        chown -R "$user": "$dir" || return 1
    fi
}

# Whether someone owns a name on the session bus. Asking this starts no
# service, where a call to the name would have D-Bus start one.
bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Starts the accessibility bus launcher in the current session bus; sets
# launcher_pid. The launcher must own its name before anyone asks for the
# bus address, or D-Bus activation starts a second launcher that fights over
# the socket.
start_a11y_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher_pid=$!
    if ! wait_until "$server_start_limit" bus_name_owned org.a11y.Bus; then
        log "the accessibility bus launcher did not come up"
        return 1
    fi
}

# Starts openbox with a configuration in `dir` that has no key or mouse
# bindings, so every key and click sent reaches the program; sets
# openbox_pid. Returns once openbox manages the screen, or the program's
# first window might never get the focus.
start_openbox() {
    local dir=$1
    cat >"$dir/openbox-rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
XML
    openbox --sm-disable --config-file "$dir/openbox-rc.xml" --startup "touch $dir/wm-ready" \
        >"$dir/openbox.log" 2>&1 &
    openbox_pid=$!
    openbox_ready() {
        [[ -e $dir/wm-ready ]] || { kill -0 "$openbox_pid" 2>/dev/null && return 1; }
    }
    if ! wait_until "$server_start_limit" openbox_ready || [[ ! -e $dir/wm-ready ]]; then
        log "openbox did not start"
        sed 's/^/openbox: /' "$dir/openbox.log" >&2
        return 1
    fi
}

# Waits for the program (program_pid) to end by itself, as the driver made
# it, and checks that it ended cleanly; its output is in `logfile`.
expect_clean_exit() {
    local logfile=$1
    program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
    if ! wait_until 10 program_gone; then
        log "the program is still running after Escape"
        return 1
    fi
    wait "$program_pid"
    local program_rc=$?
    program_pid=""
    if ((program_rc != 0)); then
        log "the program ended with exit code $program_rc, expected 0"
        sed 's/^/pomrick: /' "$logfile" >&2
        return 1
    fi
}

# The program's shown windows as "id width height x y", one a line, and the
# first of them `width` by `height`; shown and gone test for one.
program_windows() {
    local id
    for id in $(timeout 5 xdotool search --onlyvisible --class pomrick 2>/dev/null); do
        timeout 5 xwininfo -id "$id" 2>/dev/null |
            awk -v id="$id" '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print id, w, h, x, y}'
    done
}
window_sized() { program_windows | awk -v w="$1" -v h="$2" '$2 == w && $3 == h {print; exit}'; }
shown() { [ -n "$(window_sized "$@")" ]; }
gone() { [ -z "$(window_sized "$@")" ]; }
