#!/usr/bin/env bash
# Types Japanese into the program through a real input method with Mozc
# (e2e_input_method.py), on a private X display, session bus and
# accessibility bus.
#
#   run_input_method.sh ibus|fcitx5 PATH/TO/pomrick QT_PLUGIN_DIR
#
# QT_PLUGIN_DIR is where the program's Qt looks for its input-context
# plugins. Exit code: 0 passed, 1 failed, 77 when the input method or a
# display cannot be started here (CTest reports that as skipped), with the
# reason on one line.
#
# mozc_server will not run as root, so run as root the session (input
# method, program and driver) runs as `nobody`, with a home of its own in a
# private folder. Everything started here is stopped again, also on failure
# or when the time limit strikes.
set -uo pipefail

readonly here="$(cd "$(dirname "$0")" && pwd)"
readonly total_limit=${POMRICK_E2E_TIMEOUT:-120}

readonly log_name=run_input_method
# shellcheck source=../../scripts/lib/session_lib.sh
source "$here/../../scripts/lib/session_lib.sh"

# ---------------------------------------------------------------------------
# Inside the private session bus, as the session's user.

start_ibus() {
    local dir=$1
    ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf \
        >"$dir/ibus.log" 2>&1 &
    im_pid=$!
    # `ibus engine NAME` exits 1 when it cannot set the keyboard layout, with
    # the engine set all the same: read it back instead.
    mozc_engine() {
        ibus engine mozc-jp >/dev/null 2>&1
        [[ $(ibus engine 2>/dev/null) == mozc-jp ]]
    }
    if ! wait_until 15 mozc_engine; then
        log "skipped: ibus-daemon did not take up the Mozc engine"
        sed 's/^/ibus-daemon: /' "$dir/ibus.log" >&2
        return 77
    fi
}

start_fcitx5() {
    local dir=$1
    # One group of two input methods: the plain keyboard, which fcitx5
    # starts with, and Mozc, which its trigger key Zenkaku_Hankaku turns on
    # and off.
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'INI'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
INI
    cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'INI'
[Behavior]
ActiveByDefault=False
ShowInputMethodInformation=False
INI
    fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,mozc >"$dir/fcitx5.log" 2>&1 &
    im_pid=$!
    # Only once fcitx5 owns its name: a call before that would have D-Bus
    # start a second one.
    mozc_in_group() {
        bus_name_owned org.fcitx.Fcitx5 &&
            dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
                org.fcitx.Fcitx.Controller1.InputMethodGroupInfo string:Default 2>/dev/null |
            grep -q '"mozc"'
    }
    if ! wait_until 15 mozc_in_group; then
        log "skipped: fcitx5 did not come up with Mozc in its input method group"
        sed 's/^/fcitx5: /' "$dir/fcitx5.log" >&2
        return 77
    fi
}

inside() {
    local im=$1 dir=$2
    stop_at_exit driver_pid program_pid im_pid openbox_pid launcher_pid

    start_a11y_bus || return 1
    start_openbox "$dir" || return 1

    local module
    case $im in
    ibus) start_ibus "$dir" || return; module=ibus ;;
    fcitx5) start_fcitx5 "$dir" || return; module=fcitx ;;
    esac

    # No AT_SPI_BUS_ADDRESS for the program (Qt would connect but never
    # register), and Qt's own platform theme whatever the desktop.
    env -u AT_SPI_BUS_ADDRESS -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_IM_MODULE=$module \
        "$dir/bin/pomrick" >"$dir/program.log" 2>&1 &
    program_pid=$!

    run_driver "$dir/program.log" /usr/bin/python3 "$here/e2e_input_method.py" "$im" || return 1
    expect_clean_exit "$dir/program.log" || return 1
    log "passed with $im"
    return 0
}

# ---------------------------------------------------------------------------
# Outside: what the input method needs, a virtual X display, the session's
# user, then everything else in a private session bus under one time limit.

# Gives the reason the input method cannot run here, if there is one.
missing_for() {
    local im=$1 plugins=$2 need
    local -a needs
    case $im in
    ibus) needs=("command ibus-daemon:ibus" "command ibus:ibus" "file /usr/libexec/ibus-memconf:ibus"
                 "file /usr/share/ibus/component/mozc.xml:ibus-mozc"
                 "file $plugins/platforminputcontexts/libibusplatforminputcontextplugin.so:libqt6gui6") ;;
    fcitx5) needs=("command fcitx5:fcitx5" "command dbus-send:dbus"
                   "file /usr/share/fcitx5/inputmethod/mozc.conf:fcitx5-mozc"
                   "file $plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so:fcitx5-frontend-qt6") ;;
    esac
    needs+=("file /usr/lib/mozc/mozc_server:mozc-server")
    for need in "${needs[@]}"; do
        local what=${need%%:*} package=${need##*:}
        case $what in
        command\ *) command -v "${what#command }" >/dev/null && continue ;;
        file\ *) [[ -e ${what#file } ]] && continue ;;
        esac
        echo "${what#* } is missing (package $package; scripts/install-deps.sh test)"
        return
    done
}

# Ends whatever the session left running that its own cleanup missed
# (mozc_server and its candidate window outlive the input method): every
# process that carries this session's marker in its environment, and
# nothing else.
marked_pids() {
    local entry
    for entry in /proc/[0-9]*; do
        tr '\0' '\n' 2>/dev/null <"$entry/environ" | grep -qxF "$1" && echo "${entry#/proc/}"
    done
}

sweep_session() {
    local marker=POMRICK_IME_SESSION=$work/session
    local -a left
    mapfile -t left < <(marked_pids "$marker")
    ((${#left[@]})) || return 0
    log "ending what the session left running: $(ps -o comm= -p "$(IFS=,; echo "${left[*]}")" | tr '\n' ' ')"
    kill -TERM "${left[@]}" 2>/dev/null
    sleep 0.5
    # Asked again, so that no process id that has been given out anew is hit.
    mapfile -t left < <(marked_pids "$marker")
    ((${#left[@]})) && kill -KILL "${left[@]}" 2>/dev/null
    return 0
}

outside() {
    local im=$1 program=$2 plugins=$3
    case $im in
    ibus | fcitx5) ;;
    *) log "unknown input method '$im' (ibus or fcitx5)"; return 1 ;;
    esac
    if [[ ! -x $program ]]; then
        log "no program at '$program'"
        return 1
    fi
    skip_without_commands Xvfb || return
    need_commands xdotool openbox dbus-run-session /usr/libexec/at-spi-bus-launcher || return 1
    need_python pyatspi 'import pyatspi' || return 1
    local reason
    reason=$(missing_for "$im" "$plugins")
    if [[ -n $reason ]]; then
        log "skipped: $im with Mozc: $reason"
        return 77
    fi

    session_user || return

    work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-ime.XXXXXX")
    # Everything inside the bus cleans up after itself, but for what the
    # sweep finds; the display goes last.
    stop_at_exit --remove "$work" bus_pid sweep_session xvfb_pid

    # The session's folder belongs to its user; the program and the scripts
    # are copied in, so that user can read them wherever the build is.
    local dir=$work/session
    private_home "$dir" || return 1
    copy_session_tree "$dir/bin" "$program" || return 1
    if ((${#as_user[@]})); then
        chmod 711 "$work"
        chown -R nobody: "$dir"
    fi

    start_xvfb_or_skip || return
    log "$im on display $DISPLAY"

    # A clean environment, but for the sanitizers' options of a sanitized
    # build.
    local -a passed_on=()
    local name
    for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [[ -n ${!name:-} ]] && passed_on+=("$name=${!name}")
    done
    run_limited "${as_user[@]}" env -i "${passed_on[@]}" \
        PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" LC_ALL="$LC_ALL" HOME="$HOME" \
        XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" POMRICK_IME_SESSION="$dir" \
        dbus-run-session -- bash "$dir/bin/tests/e2e/run_input_method.sh" --inside "$im" "$dir"
}

if [[ ${1:-} == --inside ]]; then
    inside "$2" "$3"
else
    outside "${1:-}" "${2:-}" "${3:-}"
fi
