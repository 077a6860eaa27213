#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine. It is CMake's
# emulator in the `windows` preset: the build runs its own tools through it
# (the icon maker) and CTest the tests.
#
#   tests/windows/wine_run.sh [--dlls DIR]... PROGRAM.exe [ARGUMENTS...]
#
# Each DIR (Qt's DLLs, the mingw runtime) goes on Wine's search path for
# DLLs. Wine keeps variables whose names start with QT_ out of the Windows
# process, so that a Linux desktop's Qt settings do not reach Windows
# programs, but passes WINEQT_X in as QT_X: the QT_ variables set here are
# handed over that way. With POMRICK_WINE_QTEST=1 the program is a QtTest
# program, whose standard output does not come through Wine: its log goes to
# a file, printed when it ends.
#
# The prefix is WINEPREFIX, or one kept for the build in
# ${XDG_CACHE_HOME:-~/.cache}/pomrick/wine-prefix, made on first use. The
# wineserver and Wine's own services are started here, before the program,
# with their output away from ours: started by the program's Wine, they
# would hold its output pipe open after it ends, and CTest or Ninja would
# wait for them. tests/windows/wine_session.sh starts them for a whole run.
set -euo pipefail

dlls=()
while [ "${1:-}" = --dlls ]; do
    dlls+=("$2")
    shift 2
done
if [ $# -lt 1 ]; then
    echo "usage: $0 [--dlls DIR]... PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi
program=$1
shift

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/pomrick/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs .NET or an HTML engine, and Wine
# would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
search_path=
for dir in "${dlls[@]}"; do
    search_path+="${search_path:+;}$(windows_path "$dir")"
done
export WINEPATH="$search_path${WINEPATH:+;$WINEPATH}"

while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)

if [ -z "${POMRICK_WINE_SESSION:-}" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One run at a time makes the prefix and starts the servers; a server
    # with nothing to do stays a minute for the next program.
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] || wineboot --init
        # (says 2 where a server runs already)
        wineserver --persistent=60 || true
        wineboot
    ) 9>"$WINEPREFIX.lock" </dev/null >>"$WINEPREFIX.log" 2>&1
fi

if [ "${POMRICK_WINE_QTEST:-}" != 1 ]; then
    exec wine "$program" "$@"
fi
log=$(mktemp "${TMPDIR:-/tmp}/pomrick-qtest.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
wine "$program" "$@" -o "$(windows_path "$log"),txt" || status=$?
cat "$log"
exit "$status"
