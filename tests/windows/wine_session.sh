#!/usr/bin/env bash
# A headless Windows desktop for a whole test run: a private X display with
# openbox, a fresh Wine prefix whose server and services are started before
# anything else, and COMMAND run inside it.
#
#   tests/windows/wine_session.sh COMMAND [ARGUMENTS...]
#
# openbox, because under Wine without a window manager a modal dialog gets
# no input. The server and services are started first and with their output
# sent to a log: started by the first program, they would hold that
# program's output pipe open after it ends, and CTest would take a passing
# test for one that hangs. The programs run through tests/windows/wine_run.sh
# find the session by POMRICK_WINE_SESSION and WINEPREFIX.
#
# Exit code: COMMAND's; 1 when the session cannot be made.
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

readonly log_name=wine_session
# shellcheck source=../../scripts/lib/session_lib.sh
source "$(dirname "$0")/../../scripts/lib/session_lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-wine.XXXXXX")
end_wine() {
    [ -d "$work/prefix" ] || return 0
    WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null
    WINEPREFIX=$work/prefix wineserver --wait 2>/dev/null
}
stop_at_exit --remove "$work" end_wine openbox_pid xvfb_pid

failed() {
    log "$*"
    for file in "$work"/*.log; do
        [ -s "$file" ] && sed "s|^|$(basename "$file" .log): |" "$file" >&2
    done
    exit 1
}

start_xvfb || failed "Xvfb did not start"
mkdir -p -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
start_openbox "$work" || failed "openbox did not start"

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$WINEPREFIX"
wineserver --persistent </dev/null >"$work/wine.log" 2>&1 || failed "wineserver did not start"
started=$SECONDS
wineboot --init </dev/null >>"$work/wine.log" 2>&1 || failed "wineboot could not make the prefix"
log "Wine prefix made in $((SECONDS - started)) s on $DISPLAY"

export POMRICK_WINE_SESSION=1
"$@"
