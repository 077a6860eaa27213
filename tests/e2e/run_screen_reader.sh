#!/usr/bin/env bash
# Runs the program with the Orca screen reader on a private X display,
# session bus and accessibility bus, and checks what Orca says while a
# keyboard user works the main window (e2e_screen_reader.py).
#
#   run_screen_reader.sh [--theme gtk3] PATH/TO/pomrick
#
# --theme gtk3 runs the program under Qt's GTK 3 platform theme, as it runs on
# a GNOME desktop; without it, under Qt's own.
#
# Exit code: 0 passed, 1 failed, 77 when Xvfb, Orca or speech-dispatcher are
# missing or cannot start, or when another Orca of the user it would run as is
# running (Orca will not start beside one, and another user's screen reader
# is never replaced). Everything started here is stopped again, also on
# failure or when the time limit strikes.
set -uo pipefail

readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly total_limit=${POMRICK_E2E_TIMEOUT:-150}
# Orca runs one to a user on the whole machine; runs of this test take turns.
readonly machine_lock=/tmp/pomrick-screen-reader.lock

readonly log_name=run_screen_reader
# shellcheck source=../../scripts/lib/session_lib.sh
source "$here/../../scripts/lib/session_lib.sh"

# speech-dispatcher with only espeak-ng, speaking into libao's null driver:
# what Orca says is read from Orca's own log, and nothing is heard.
write_speechd_config() {
    local dir=$1
    mkdir -p "$dir/modules" "$dir/log"
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$dir/modules/"
    cat >"$dir/speechd.conf" <<CONF
LogLevel 3
LogDir "$dir/log"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    printf 'default_driver=null\n' >"$HOME/.libao"
}

# ---------------------------------------------------------------------------
# Inside the private session bus, as the user Orca runs as: accessibility
# bus, window manager, speech server, then the driver, which starts Orca and
# the program itself.
inside() {
    local program=$1 work=$2 theme=$3
    # Not local: the EXIT trap runs after this function has returned.
    launcher_pid="" openbox_pid="" speechd_pid="" driver_pid=""
    cleanup_inside() {
        stop_pid "$driver_pid"
        stop_pid "$speechd_pid"
        stop_pid "$openbox_pid"
        stop_pid "$launcher_pid"
    }
    trap cleanup_inside EXIT
    trap 'exit 1' TERM INT HUP

    start_a11y_bus || return 1
    start_openbox "$work" || return 1

    write_speechd_config "$work/speechd"
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path "$work/speechd.sock" --config-dir "$work/speechd" >"$work/speechd.out" 2>&1 &
    speechd_pid=$!
    if ! wait_until "$server_start_limit" test -S "$work/speechd.sock"; then
        log "skipped: speech-dispatcher did not start"
        sed 's/^/speech-dispatcher: /' "$work/speechd.out" >&2
        return 77
    fi
    export SPEECHD_SOCKET="$work/speechd.sock"

    # -B: no bytecode cache written into the source tree
    /usr/bin/python3 -B "$here/e2e_screen_reader.py" "$program" "$work" "$theme" &
    driver_pid=$!
    wait "$driver_pid"
    local rc=$?
    driver_pid=""
    return "$rc"
}

# ---------------------------------------------------------------------------
# Outside: the machine-wide turn, a virtual X display, then everything else
# in a private session bus under one time limit.

outside() {
    local theme=default
    if [[ ${1:-} == --theme ]]; then
        theme=$2
        shift 2
    fi
    local program=${1:-}
    if [[ ! -x $program ]]; then
        log "no program at '$program'"
        return 1
    fi
    if [[ $theme != default && $theme != gtk3 ]]; then
        log "unknown theme '$theme' (default or gtk3)"
        return 1
    fi
    local tool
    for tool in Xvfb orca speech-dispatcher; do
        command -v "$tool" >/dev/null || { log "skipped: $tool is not installed (scripts/install-deps.sh test)"; return 77; }
    done
    [[ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
        { log "skipped: speech-dispatcher's espeak-ng module is not installed"; return 77; }
    for tool in xdotool openbox dbus-run-session flock /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { log "missing $tool (scripts/install-deps.sh test)"; return 1; }
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        log "missing pyatspi for /usr/bin/python3 (scripts/install-deps.sh test)"
        return 1
    fi
    if [[ $theme == gtk3 ]] && ! compgen -G '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' >/dev/null; then
        log "missing Qt's GTK 3 platform theme (scripts/install-deps.sh test)"
        return 1
    fi

    # Started by root, the session runs as nobody: Orca refuses to start
    # beside any other Orca of its user on the machine, and root's may be
    # someone else's screen reader.
    local as_user=()
    local uid
    uid=$(id -u)
    if ((uid == 0)); then
        as_user=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups --)
        uid=$(id -u nobody)
    fi

    # Read-only is enough for a lock, whoever made the file.
    [[ -e $machine_lock ]] || : >"$machine_lock" || return 1
    exec {lock_fd}<"$machine_lock"
    if ! flock --wait 180 "$lock_fd"; then
        log "skipped: another screen reader test kept its turn for three minutes"
        return 77
    fi
    if pgrep -u "$uid" -x orca >/dev/null; then
        log "skipped: an Orca of user $(id -un "$uid") is running already: $(pgrep -u "$uid" -x orca | tr '\n' ' ')"
        return 77
    fi

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-orca.XXXXXX")
    xvfb_pid="" bus_pid=""
    cleanup_outside() {
        # timeout hands our SIGTERM on to everything inside, which then
        # cleans up after itself; the display goes last.
        stop_pid "$bus_pid"
        stop_pid "$xvfb_pid"
        rm -rf "$work"
    }
    trap cleanup_outside EXIT
    trap 'exit 1' TERM INT HUP

    # The session's user (nobody, when run as root) may be unable to enter
    # the checkout and the build (under /root, say): the program and the
    # scripts the session runs are copied in with it.
    local tree=$work/tree
    copy_session_tree "$tree" "$program" || return 1
    program=$tree/pomrick

    # Xvfb picks a free display itself and says which.
    # Nothing started here keeps the turn open: the lock goes with this shell.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 {lock_fd}<&- &
    xvfb_pid=$!
    if ! wait_until "$server_start_limit" test -s "$work/display"; then
        log "skipped: Xvfb would not start"
        sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
        return 77
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
    log "display $DISPLAY, theme $theme"

    # A home of its own, so that neither the user's nor nobody's settings
    # (Orca's, GTK's, speech-dispatcher's) take part.
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    ((${#as_user[@]})) && chown -R nobody "$work"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    export LC_ALL=C.UTF-8
    unset AT_SPI_BUS_ADDRESS QT_ACCESSIBILITY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION \
        GTK_MODULES NO_AT_BRIDGE SPEECHD_ADDRESS SPEECHD_SOCKET DBUS_SESSION_BUS_ADDRESS

    timeout --kill-after=10 "$total_limit" "${as_user[@]}" \
        dbus-run-session -- "$tree/tests/e2e/run_screen_reader.sh" --inside "$program" "$work" "$theme" {lock_fd}<&- &
    bus_pid=$!
    wait "$bus_pid"
    local rc=$?
    bus_pid=""
    if ((rc == 124 || rc == 137)); then
        log "gave up after ${total_limit} s"
        [[ -e $work/orca-speech.log ]] && sed 's/^/said: /' "$work/orca-speech.log" >&2
        return 1
    fi
    ((rc == 0 || rc == 77)) && return "$rc"
    return 1
}

if [[ ${1:-} == --inside ]]; then
    inside "$2" "$3" "$4"
else
    outside "$@"
fi
