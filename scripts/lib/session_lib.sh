# Pieces shared by the test runners and the scripts that drive the program
# on a private display: what a run needs installed, a private home and X
# display, the accessibility bus, a window manager, a copy of what a session
# runs for another user, driving and watching the program's X11 windows, and
# stopping what was started. Sourced, not run; the runner sets log_name and
# work, and reads the *_pid variables set here.
# shellcheck shell=bash disable=SC2034,SC2154

# The source tree this file is in.
session_lib_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

log() { printf '%s: %s\n' "$log_name" "$*" >&2; }

# Says what failed, shows what the program said ($work/program.log), and
# ends the script with status 1.
fail() {
    log "$*"
    [[ -s $work/program.log ]] && sed 's/^/pomrick: /' "$work/program.log" >&2
    exit 1
}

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

# stop_at_exit [--remove DIR] WHAT...: however this shell ends, stops what
# it started, in the order given: each WHAT is a variable that holds a
# process id by then (emptied here, so that a process not started yet is
# not stopped), or a function that ends something else. DIR then goes too,
# unless keep_work is 1 by then. TERM, INT, HUP and a closed output end the
# shell with status 1, and the stopping goes on where nobody reads our
# output any more.
stop_at_exit() {
    exit_remove=""
    if [[ ${1:-} == --remove ]]; then
        exit_remove=$2
        shift 2
    fi
    exit_stops=("$@")
    local what
    for what in "${exit_stops[@]}"; do
        declare -F "$what" >/dev/null || printf -v "$what" ''
    done
    trap stop_started EXIT
    trap 'exit 1' TERM INT HUP PIPE
}
stop_started() {
    trap '' PIPE
    local what
    for what in "${exit_stops[@]}"; do
        if declare -F "$what" >/dev/null; then
            "$what"
        else
            stop_pid "${!what}"
        fi
    done
    if [[ -n $exit_remove && ${keep_work:-0} != 1 ]]; then
        rm -rf "$exit_remove"
    fi
}

# run_tracked VAR COMMAND...: runs COMMAND with its process id in the
# variable VAR while it runs, where stop_at_exit finds it should this shell
# be ended meanwhile, and returns COMMAND's exit status.
run_tracked() {
    local var=$1
    shift
    "$@" &
    printf -v "$var" '%s' "$!"
    local rc=0
    wait "${!var}" || rc=$?
    printf -v "$var" ''
    return "$rc"
}

# run_limited [--bus-log FILE] COMMAND...: runs COMMAND (as bus_pid) under
# the runner's time limit, total_limit seconds, after which timeout hands it
# a TERM, which it hands on to everything inside, and ten seconds later a
# KILL. Returns 0 when it passed, 77 when it was skipped, and otherwise 1;
# where the time limit struck, says so and sets time_limit_struck to 1, for
# a runner that has more to show then. With --bus-log, what COMMAND
# writes to its standard error goes to FILE, and our own standard error is
# its descriptor 3: for a session bus whose services have much to say.
run_limited() {
    local bus_log=""
    if [[ $1 == --bus-log ]]; then
        bus_log=$2
        shift 2
    fi
    local rc=0
    if [[ -n $bus_log ]]; then
        run_tracked bus_pid timeout --kill-after=10 "$total_limit" "$@" 3>&2 2>"$bus_log" || rc=$?
    else
        run_tracked bus_pid timeout --kill-after=10 "$total_limit" "$@" || rc=$?
    fi
    time_limit_struck=0
    if ((rc == 124 || rc == 137)); then
        log "gave up after ${total_limit} s"
        time_limit_struck=1
        return 1
    fi
    ((rc == 0 || rc == 77)) && return "$rc"
    return 1
}

# run_driver PROGRAM_LOG COMMAND...: runs the session's driver to its end
# (as driver_pid); where it fails, says so and shows what the program wrote
# to PROGRAM_LOG.
run_driver() {
    local program_log=$1
    shift
    local rc=0
    run_tracked driver_pid "$@" || rc=$?
    ((rc == 0)) && return 0
    log "the session failed (exit code $rc)"
    sed 's/^/pomrick: /' "$program_log" >&2
    return 1
}

# Fails, naming the first missing one, unless every command given is there;
# scripts/install-deps.sh test installs them all.
need_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { log "missing $tool (scripts/install-deps.sh test)"; return 1; }
    done
}

# The same for what a run may do without: returns 77 (skipped) instead.
skip_without_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { log "skipped: $tool is not installed (scripts/install-deps.sh test)"; return 77; }
    done
}

# need_installed PATTERN WHAT: fails, naming WHAT, unless a file matches
# PATTERN (a plugin under a multiarch folder, say).
need_installed() {
    compgen -G "$1" >/dev/null && return 0
    log "missing $2 (scripts/install-deps.sh test)"
    return 1
}

# Reads an end-to-end runner's arguments, [--theme THEME] PROGRAM, into the
# caller's `theme` (default when none is given) and `program`. THEME must be
# one of `themes`, a list with spaces between, and PROGRAM an executable;
# the GTK 3 theme needs Qt's platform theme plugin.
read_theme_and_program() {
    local themes=$1
    shift
    theme=default
    if [[ ${1:-} == --theme ]]; then
        theme=${2:-}
        shift 2
    fi
    program=${1:-}
    if [[ ! -x $program ]]; then
        log "no program at '$program'"
        return 1
    fi
    if [[ " $themes " != *" $theme "* ]]; then
        log "unknown theme '$theme' (${themes// /, })"
        return 1
    fi
    if [[ $theme == gtk3 ]]; then
        need_installed '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' "Qt's GTK 3 platform theme" || return 1
    fi
}

# need_python WHAT CODE: fails, naming WHAT, unless the system's Python runs
# CODE (the imports a driver needs).
need_python() {
    /usr/bin/python3 -c "$2" 2>/dev/null && return 0
    log "missing $1 for /usr/bin/python3 (scripts/install-deps.sh test)"
    return 1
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

# Gives everything started from here on a home, runtime, configuration,
# data and cache folder of its own under `dir`, so that neither the user's
# settings nor a desktop the run was started from take part, and nothing is
# left behind in the user's home; and a UTF-8 locale.
private_home() {
    local dir=$1
    export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config"
    export XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" || return 1
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" || return 1
    export LC_ALL=C.UTF-8
    unset AT_SPI_BUS_ADDRESS QT_ACCESSIBILITY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP NO_AT_BRIDGE \
        DBUS_SESSION_BUS_ADDRESS
}

# start_x_server VAR NAME COMMAND...: starts an X server (COMMAND, such as
# Xvfb or Xephyr with its options) on a free display, which the server picks
# itself and names (-displayfd), so that runs at the same time never share
# one; sets DISPLAY, and VAR to the server's process id, and logs to
# $work/NAME.log.
#
# -noreset: an X server resets itself when its last client goes (the
# accessibility bus launcher, once it has set its root window property; the
# program, between two runs of a test), which throws away the root window's
# properties, and a client that connects while the server resets, a window
# manager or xrandr, can wait forever for its answer. Side by side with the
# whole suite, that left openbox and xrandr hanging.
start_x_server() {
    local var=$1 name=$2
    shift 2
    "$@" -displayfd 3 -nolisten tcp -noreset 3>"$work/$name.display" >"$work/$name.log" 2>&1 &
    printf -v "$var" '%s' "$!"
    if ! wait_until "$server_start_limit" test -s "$work/$name.display"; then
        stop_pid "${!var}"
        printf -v "$var" ''
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$work/$name.display")"
}

# Starts Xvfb; sets xvfb_pid and DISPLAY, logs to $work/xvfb.log. The screen
# is $xvfb_screen, or 1024x768x24 when that is not set.
start_xvfb() {
    start_x_server xvfb_pid xvfb Xvfb -screen 0 "${xvfb_screen:-1024x768x24}"
}

# The same, or where Xvfb will not start, says why and returns 77 (skipped).
start_xvfb_or_skip() {
    start_xvfb && return 0
    log "skipped: Xvfb would not start"
    sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
    return 77
}

# Sets as_user to what runs a session as nobody when this runs as root
# (Orca runs one to a user, and root's may be someone else's screen reader;
# Mozc refuses to run as root), and to nothing otherwise; returns 77
# (skipped) where that cannot be done.
session_user() {
    as_user=()
    ((EUID == 0)) || return 0
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
        log "skipped: running as root, and no setpriv or no user nobody to run the session as"
        return 77
    fi
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
}

# Copies the program and what an end-to-end session runs (tests/e2e and
# this file) into `dir`, laid out as in the source tree: `dir`/pomrick,
# `dir`/tests/e2e/..., `dir`/scripts/lib/.... A session that runs as another
# user (session_user) can then run them wherever the checkout and the build
# are, even in a home it cannot enter.
copy_session_tree() {
    local dir=$1 program=$2
    mkdir -p "$dir/tests/e2e" "$dir/scripts/lib" || return 1
    cp "$program" "$dir/pomrick" &&
        cp "$session_lib_tree"/tests/e2e/*.sh "$session_lib_tree"/tests/e2e/*.py \
            "$session_lib_tree"/tests/e2e/*.kdeglobals "$dir/tests/e2e/" &&
        cp "$session_lib_tree/scripts/lib/session_lib.sh" "$dir/scripts/lib/"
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
        # Where a live openbox waits, for the next time this happens.
        ps -o pid=,stat=,wchan:32=,etime=,args= -p "$openbox_pid" 2>/dev/null | sed 's/^/openbox process: /' >&2
        return 1
    fi
}

# expect_clean_exit LOGFILE [HOW [SECONDS]]: waits for the program
# (program_pid) to end by itself after HOW (Escape, by default), as the
# driver made it, for at most SECONDS (10), and checks that it ended
# cleanly; its output is in LOGFILE.
expect_clean_exit() {
    local logfile=$1 how=${2:-Escape} seconds=${3:-10}
    program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
    if ! wait_until "$seconds" program_gone; then
        log "the program is still running after $how"
        return 1
    fi
    wait "$program_pid"
    local program_rc=$?
    program_pid=""
    if ((program_rc != 0)); then
        log "the program ended with exit code $program_rc after $how, expected 0"
        sed 's/^/pomrick: /' "$logfile" >&2
        return 1
    fi
}

# The X11 windows of the program that are shown, found by xdotool search
# with program_search (the window class pomrick, unless the runner sets
# another), as "id width height x y", one a line; window_sized gives the
# first of them `width` by `height`, and shown and gone test for one.
program_search=(--class pomrick)
program_windows() {
    local id
    for id in $(timeout 5 xdotool search --onlyvisible "${program_search[@]}" 2>/dev/null); do
        timeout 5 xwininfo -id "$id" 2>/dev/null |
            awk -v id="$id" '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print id, w, h, x, y}'
    done
}
window_sized() { program_windows | awk -v w="$1" -v h="$2" '$2 == w && $3 == h {print; exit}'; }
shown() { [ -n "$(window_sized "$@")" ]; }
gone() { [ -z "$(window_sized "$@")" ]; }
is_active() { [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Keys and text for the focused window, as a user types them; each X client
# gets a time limit, so that a server or window manager that stops answering
# fails the run instead of holding it.
key() { timeout 10 xdotool key --delay 60 "$@"; }
type_text() { timeout 10 xdotool type --delay 60 "$@"; }

# The worked example, typed from the height box, where the focus starts:
# 160 cm, 50 kg and 25 %, with Enter.
type_worked_example() {
    type_text 160
    key Tab
    type_text 50
    key Tab
    type_text 25
    key Return
}
