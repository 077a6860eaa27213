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
    stop_at_exit driver_pid speechd_pid openbox_pid launcher_pid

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
    run_tracked driver_pid /usr/bin/python3 -B "$here/e2e_screen_reader.py" "$program" "$work" "$theme"
}

# ---------------------------------------------------------------------------
# Outside: the machine-wide turn, a virtual X display, then everything else
# in a private session bus under one time limit.

outside() {
    local theme program
    read_theme_and_program "default gtk3" "$@" || return 1
    skip_without_commands Xvfb orca speech-dispatcher || return
    [[ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
        { log "skipped: speech-dispatcher's espeak-ng module is not installed"; return 77; }
    need_commands xdotool openbox dbus-run-session flock /usr/libexec/at-spi-bus-launcher || return 1
    need_python pyatspi 'import pyatspi' || return 1
    if [[ $theme == gtk3 ]]; then
        need_installed '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' "Qt's GTK 3 platform theme" || return 1
    fi

    # Started by root, the session runs as nobody: Orca refuses to start
    # beside any other Orca of its user on the machine.
    session_user || return
    local uid
    uid=$(id -u)
    ((${#as_user[@]})) && uid=$(id -u nobody)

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
    # Everything inside the bus cleans up after itself; the display goes
    # last.
    stop_at_exit --remove "$work" bus_pid xvfb_pid

    # The session's user (nobody, when run as root) may be unable to enter
    # the checkout and the build (under /root, say): the program and the
    # scripts the session runs are copied in with it.
    local tree=$work/tree
    copy_session_tree "$tree" "$program" || return 1
    program=$tree/pomrick

    # Nothing started here keeps the turn open: the lock goes with this shell.
    start_xvfb_or_skip {lock_fd}<&- || return
    log "display $DISPLAY, theme $theme"

    # A home of its own, so that neither the user's nor nobody's settings
    # (Orca's, GTK's, speech-dispatcher's) take part.
    private_home "$work" || return 1
    ((${#as_user[@]})) && chown -R nobody "$work"
    unset DESKTOP_SESSION GTK_MODULES SPEECHD_ADDRESS SPEECHD_SOCKET

    local rc=0
    run_limited "${as_user[@]}" \
        dbus-run-session -- "$tree/tests/e2e/run_screen_reader.sh" --inside "$program" "$work" "$theme" {lock_fd}<&- ||
        rc=$?
    if ((time_limit_struck)) && [[ -e $work/orca-speech.log ]]; then
        sed 's/^/said: /' "$work/orca-speech.log" >&2
    fi
    return "$rc"
}

if [[ ${1:-} == --inside ]]; then
    inside "$2" "$3" "$4"
else
    outside "$@"
fi
