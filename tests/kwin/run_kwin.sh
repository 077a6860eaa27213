#!/usr/bin/env bash
# Runs one check of the program under a headless KWin (kwin_wayland
# --virtual), with the program on Qt's Wayland platform or through KWin's
# Xwayland, driven by KWin's fake-input protocol and read back with KWin's
# screenshots and scripts (kwin_session.py).
#
#   run_kwin.sh wayland|x11 CHECK PATH/TO/pomrick PATH/TO/kwin_fake_input DESKTOP_ENTRY
#
# Everything runs in a private session bus with its own runtime folder,
# home and data folders. KWin's fake-input protocol is offered only to a
# program whose desktop entry asks for it, so the fake-input client gets one
# in the private data folder; so does the program, with its own entry.
#
# Exit code: 0 passed, 1 failed, 77 where KWin cannot start here (the
# reason is printed). Everything started here is stopped again, also on
# failure or when the time limit strikes.
set -uo pipefail

readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly total_limit=${POMRICK_KWIN_TIMEOUT:-150}
readonly log_name=run_kwin
# shellcheck source=../../scripts/lib/session_lib.sh
source "$here/../../scripts/lib/session_lib.sh"

# ---------------------------------------------------------------------------
# Inside the private session bus: KWin, then the session driver.
inside() {
    local platform=$1 check=$2 program=$3 fake_input=$4
    stop_at_exit driver_pid kwin_pid

    # A Plasma session, as the program finds it there too.
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=wayland
    # KWin's own platform plugin, not the one the suite sets for QtTest, and
    # its EGL driver (sanitized runs give the program none, see
    # CMakeLists.txt).
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u __EGL_VENDOR_LIBRARY_FILENAMES \
        QT_LOGGING_RULES="kwin_scripting=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        LIBGL_ALWAYS_SOFTWARE=1 \
        "$work/kwin_wayland" --virtual --width 1920 --height 1080 --socket wayland-kwin \
        --xwayland --no-lockscreen >"$work/kwin.log" 2>&1 &
    kwin_pid=$!

    kwin_up() {
        kill -0 "$kwin_pid" 2>/dev/null || return 2
        [[ -S $XDG_RUNTIME_DIR/wayland-kwin ]] && xwayland_display >/dev/null &&
            bus_name_owned org.kde.KWin
    }
    if ! wait_until 30 kwin_up; then
        log "skipped: KWin did not start here; its log:"
        sed 's/^/kwin: /' "$work/kwin.log" >&2
        return 77
    fi
    export WAYLAND_DISPLAY=wayland-kwin DISPLAY
    DISPLAY=$(xwayland_display)
    log "KWin runs: Wayland display $WAYLAND_DISPLAY, Xwayland display $DISPLAY"

    local rc=0
    run_tracked driver_pid /usr/bin/python3 "$here/kwin_session.py" --platform "$platform" --check "$check" \
        --program "$program" --fake-input "$fake_input" --kwin-log "$work/kwin.log" --work "$work" || rc=$?
    if ((rc != 0)); then
        log "the session failed (exit code $rc); KWin's log is kept in $work/kwin.log"
        grep -v 'POMRICK-' "$work/kwin.log" | tail -n 40 | sed 's/^/kwin: /' >&2
        return 1
    fi
    log passed
}

# Xwayland's display, from the command line of KWin's Xwayland; fails while
# there is none yet.
xwayland_display() {
    local pid
    for pid in $(pgrep -P "$kwin_pid" -x Xwayland); do
        tr '\0' '\n' <"/proc/$pid/cmdline" | grep -m 1 -x ':[0-9]*' && return 0
    done
    return 1
}

# ---------------------------------------------------------------------------
# Outside: the private folders, then everything else in a private session
# bus under one time limit.
outside() {
    local platform=$1 check=$2 program=$3 fake_input=$4 desktop_entry=$5
    case $platform in
    wayland | x11) ;;
    *) log "unknown platform '$platform' (wayland or x11)"; return 1 ;;
    esac
    local path
    for path in "$program" "$fake_input"; do
        [[ -x $path ]] || { log "no program at '$path'"; return 1; }
    done
    [[ -f $desktop_entry ]] || { log "no desktop entry at '$desktop_entry'"; return 1; }
    need_commands /usr/bin/kwin_wayland /usr/bin/Xwayland dbus-run-session pgrep convert || return 1
    need_installed '/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so' "KWin's Breeze decoration" ||
        return 1
    if [[ $platform == wayland ]]; then
        need_installed '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' "Qt's Wayland platform" || return 1
    fi
    need_python python3-dbus 'import dbus' || return 1

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-kwin.XXXXXX")
    # Kept on failure, or when POMRICK_KWIN_KEEP=1, for a look at the
    # screenshots and logs.
    keep_work=${POMRICK_KWIN_KEEP:-0}
    stop_at_exit --remove "$work" bus_pid

    # Debian's kwin_wayland carries the file capability cap_sys_resource,
    # and exec fails where the bounding set lacks it (as in containers); a
    # copy without the capability runs anywhere.
    cp /usr/bin/kwin_wayland "$work/kwin_wayland"

    private_home "$work" || return 1
    mkdir -p "$XDG_DATA_HOME/applications"

    # No screen locker, or screenshots stop answering once it locks. Breeze
    # draws the frames, with the buttons in a known order: minimise,
    # maximise, close, each shown only where KWin offers the action.
    cat >"$XDG_CONFIG_HOME/kscreenlockerrc" <<'EOF'
[Daemon]
Autolock=false
LockOnResume=false
Timeout=0
EOF
    cat >"$XDG_CONFIG_HOME/kwinrc" <<'EOF'
[org.kde.kdecoration2]
library=org.kde.breeze
theme=Breeze
ButtonsOnLeft=
ButtonsOnRight=IAX
EOF
    # KWin grants its fake-input protocol to this executable only.
    cat >"$XDG_DATA_HOME/applications/pomrick-test-fake-input.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Test input for pomrick
Exec=$(readlink -f "$fake_input")
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
EOF
    # The program's own entry, installed as a user's would be.
    cp "$desktop_entry" "$XDG_DATA_HOME/applications/"

    local rc=0
    run_limited dbus-run-session -- "$0" --inside "$platform" "$check" \
        "$(readlink -f "$program")" "$(readlink -f "$fake_input")" || rc=$?
    ((rc == 0 || rc == 77)) || keep_work=1
    [[ $keep_work == 1 ]] && log "screenshots and logs kept in $work"
    return "$rc"
}

if [[ ${1:-} == --inside ]]; then
    shift
    work=$(dirname "$XDG_RUNTIME_DIR")
    inside "$@"
else
    outside "$@"
fi
