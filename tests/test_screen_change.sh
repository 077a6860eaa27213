#!/usr/bin/env bash
# The hamster display follows its screen. On a nested X server with RandR
# (Xephyr inside the Xvfb that with_xvfb.sh brings), the screen is made
# smaller and then larger while the count dialog is up, once without a window
# manager and once under openbox. After each change the canvas must cover the
# new screen exactly, show every hamster in the grid of the new width, and
# keep the count dialog wholly on screen and centred; Enter then ends the
# display as before.
#
#   tests/with_xvfb.sh tests/test_screen_change.sh PATH/TO/pomrick
#
# Exit code: 0 passed, 1 failed, 77 where Xephyr, xrandr, xdotool or
# ImageMagick is missing.
set -u

program=$1
readonly log_name=test_screen_change
# shellcheck source=../scripts/lib/session_lib.sh
source "$(dirname "$0")/../scripts/lib/session_lib.sh"
readonly check="$(dirname "$0")/check_canvas_shot.py"
skip_without_commands Xephyr xrandr xdotool xwininfo xprop import openbox python3 || exit

work=$(mktemp -d)
stop_at_exit --remove "$work" program_pid openbox_pid xephyr_pid

# The nested server, at 800x600; RandR offers it the sizes up to 1600x1200.
if ! start_x_server xephyr_pid xephyr Xephyr -screen 800x600 +extension RANDR -resizeable; then
    sed 's/^/Xephyr: /' "$work/xephyr.log" >&2
    log "skipped: Xephyr did not start"
    exit 77
fi

# Each X client gets a time limit, so that a server or window manager that
# stops answering fails the test instead of holding it.
x() { timeout 10 "$@"; }
# The screen's size; what xrandr says when it cannot goes into the failure.
set_screen_size() { x xrandr -s "$1" 2>>"$work/xrandr.log"; }
placed() { [ "$(window_sized "$1" "$2" | cut -d' ' -f4,5)" = "$3 $4" ]; }
# The frame the window manager puts round a window, as "left right top bottom".
frame_of() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d , | grep . || echo 0 0 0 0
}

# One display: the screen made `small` and then `large` while it is up.
# `per_row` gives the cells a row holds at each width, as the canvas's grid
# has them.
run_display() {
    local with=$1
    set_screen_size 800x600 || fail "xrandr could not set 800x600: $(tail -n 1 "$work/xrandr.log")"
    if [ "$with" = openbox ]; then
        start_openbox "$work" || exit 1
    fi
    QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_until 10 shown 626 369 || fail "$with: the main window did not come up"
    local main
    read -r main _ < <(window_sized 626 369)
    # Without a window manager nobody gives the main window the focus.
    [ "$with" = openbox ] || x xdotool windowfocus --sync "$main" || fail "$with: the main window took no focus"

    type_worked_example
    key alt+v
    wait_until 10 shown 400 101 || fail "$with: the count dialog did not come up"
    wait_until 10 placed 800 600 0 0 || fail "$with: the canvas does not cover the screen at 800x600"

    local size width height per_row dialog left right top bottom x y
    for size in 640x480:15 1024x768:25; do
        width=${size%x*} height=${size#*x} height=${height%:*} per_row=${size#*:}
        set_screen_size "${size%:*}" || fail "xrandr could not set ${size%:*}: $(tail -n 1 "$work/xrandr.log")"
        wait_until 10 placed "$width" "$height" 0 0 ||
            fail "$with: at ${size%:*}, no canvas covers the screen: $(program_windows | xargs)"
        x=$(((width - 400) / 2)) y=$(((height - 101) / 2))
        wait_until 10 placed 400 101 "$x" "$y" ||
            fail "$with: at ${size%:*}, the count dialog is at $(window_sized 400 101 | cut -d' ' -f4,5), not centred at $x $y"
        read -r dialog _ < <(window_sized 400 101)
        read -r left right top bottom < <(frame_of "$dialog")
        ((x - left >= 0 && y - top >= 0 && x + 400 + right <= width && y + 101 + bottom <= height)) ||
            fail "$with: at ${size%:*}, the count dialog's frame leaves the screen"
        # The picture settles once the canvas has painted at its new size.
        sleep 0.5
        x import -window root -depth 8 "$work/shot.ppm" || fail "no screenshot"
        python3 "$check" "$work/shot.ppm" "$per_row" 104 $((x - left)) $((y - top)) \
            $((x + 400 + right - 1)) $((y + 101 + bottom - 1)) ||
            fail "$with: at ${size%:*}, the canvas is not what it should show"
    done

    key Return
    wait_until 10 gone 400 101 || fail "$with: Enter did not close the count dialog"
    wait_until 10 shown 626 369 || fail "$with: the main window did not come back"
    key Escape
    expect_clean_exit "$work/program.log" || exit 1
    stop_pid "$openbox_pid"
    openbox_pid=
    log "$with: passed"
}

run_display "no window manager"
run_display openbox
log passed
