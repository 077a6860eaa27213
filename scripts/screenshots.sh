#!/usr/bin/env bash
# Takes the README's screenshots of a built program on a private X display
# with openbox, the same way every time, so that a change that should not
# alter what users see can be checked against them pixel for pixel:
#
#   docs/main-window.png       the main window after 160 cm, 50 kg, 25 %
#   docs/main-window-dark.png  the same in Breeze Dark colours (the KDE theme)
#   docs/hamster-display.png   the 104 golden hamsters with the count dialog
#   docs/about.png             the about box
#
#   scripts/screenshots.sh [OUTPUT DIR]    (default: docs)
set -uo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs}
program=$PWD/build/pomrick
[ -x "$program" ] || { echo "screenshots: build the program first (./run.sh --build-only)" >&2; exit 1; }
log_name=screenshots
# shellcheck source=lib/session_lib.sh
source scripts/lib/session_lib.sh
need_commands Xvfb openbox xdotool xwininfo import convert || exit 1

work=$(mktemp -d)
stop_at_exit --remove "$work" program_pid openbox_pid xvfb_pid
mkdir -p "$out" "$work/config"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

start_xvfb || { echo "screenshots: Xvfb would not start" >&2; exit 1; }
# Openbox as installed: with its own mouse bindings a click also tells it
# where the focus is, so the about box's title shows as active.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
wait_until 10 test -e "$work/wm-ready" || { echo "screenshots: openbox did not start" >&2; exit 1; }

# The active window once it is `width` wide.
active_window_of_width() {
    local id
    id=$(xdotool getactivewindow 2>/dev/null) || return 1
    [ "$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {print $2}')" = "$1" ] && echo "$id"
}
# The window manager's frame around the client window `id`: its ancestor
# just below the root.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') && [ "$parent" != "$root" ]; do
        id=$parent
    done
    echo "$id"
}
# Saves the window `id` with its frame, from the screen as it is.
shoot_window() {
    local geometry
    geometry=$(xwininfo -id "$(frame_of "$1")" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w, h, x, y}')
    import -window root -crop "$geometry" +repage "$2"
}
settle() { sleep "${1:-0.8}"; }

# run [ENV...]: starts the program and types the worked example.
run() {
    env "$@" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_until 15 active_window_of_width 626 >/dev/null || { echo "screenshots: no main window" >&2; exit 1; }
    type_worked_example
    settle
}
end_program() {
    key Escape
    wait_until 10 bash -c "! kill -0 $program_pid 2>/dev/null"
    program_pid=""
}

run
main=$(active_window_of_width 626)
shoot_window "$main" "$out/main-window.png"

key alt+v
wait_until 15 active_window_of_width 400 >/dev/null || { echo "screenshots: no count dialog" >&2; exit 1; }
settle
import -window root "$out/hamster-display.png"
key Return
wait_until 15 active_window_of_width 626 >/dev/null
settle

# The picture opens the about box; it sits at 24, 8 in the main window.
read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
xdotool mousemove --sync $((x + 42)) $((y + 26)) click 1
wait_until 15 active_window_of_width 336 >/dev/null || { echo "screenshots: no about box" >&2; exit 1; }
about=$(active_window_of_width 336)
# Openbox takes a moment to show a window opened by a click as focused.
settle 3
shoot_window "$about" "$out/about.png"
key Return
wait_until 15 active_window_of_width 626 >/dev/null
end_program

# Breeze Dark's colours, as Plasma keeps them and Qt's KDE theme reads them.
cp tests/e2e/breeze-dark.kdeglobals "$work/config/kdeglobals"
run QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 QT_STYLE_OVERRIDE=Fusion
shoot_window "$(active_window_of_width 626)" "$out/main-window-dark.png"
end_program
echo "screenshots: wrote $out/main-window.png, main-window-dark.png, hamster-display.png and about.png"
