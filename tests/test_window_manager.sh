#!/usr/bin/env bash
# The hamster display under a real window manager (openbox), which offers to
# minimise the count dialog whatever the dialog asks for. Minimising it must
# bring the whole display back at once, the canvas covering the screen, with
# the dialog centred where it was and holding the keyboard focus; Enter then
# ends the display.
#
#   tests/with_xvfb.sh tests/test_window_manager.sh PATH/TO/pomrick
#
# Exit code: 0 passed, 1 failed, 77 where openbox or xdotool is missing.
set -u

program=$1
readonly log_name=test_window_manager
# shellcheck source=../scripts/lib/session_lib.sh
source "$(dirname "$0")/../scripts/lib/session_lib.sh"
skip_without_commands openbox xdotool xprop xwininfo || exit

work=$(mktemp -d)
stop_at_exit --remove "$work" program_pid openbox_pid

start_openbox "$work" || exit 1

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

state_of() { xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' '; }

read -r _ screen_w screen_h < <(xdotool getdisplaygeometry | awk '{print "x", $1, $2}')
wait_until 10 shown 626 369 || fail "the main window did not come up"
read -r main _ < <(window_sized 626 369)
wait_until 10 is_active "$main" || fail "the main window did not get the focus"

type_worked_example
key alt+v
wait_until 10 shown 400 101 || fail "the count dialog did not come up"
read -r dialog _ _ x y < <(window_sized 400 101)
read -r canvas _ < <(window_sized "$screen_w" "$screen_h")
[ -n "$canvas" ] || fail "no canvas covers the screen"
centre_x=$(((screen_w - 400) / 2)) centre_y=$(((screen_h - 101) / 2))
[ "$x,$y" = "$centre_x,$centre_y" ] || fail "the count dialog is at $x,$y, not centred at $centre_x,$centre_y"
wait_until 10 is_active "$dialog" || fail "the count dialog has no focus"

xdotool windowminimize "$dialog"
back() {
    [[ $(state_of "$dialog") == *"window state: Normal"* && $(state_of "$canvas") == *"window state: Normal"* ]] &&
        shown "$screen_w" "$screen_h" && is_active "$dialog"
}
wait_until 10 back || fail "after minimising, the display did not come back (dialog: $(state_of "$dialog"); canvas: $(state_of "$canvas"))"
read -r _ _ _ x y < <(window_sized 400 101)
[ "$x,$y" = "$centre_x,$centre_y" ] || fail "the count dialog came back at $x,$y, not centred at $centre_x,$centre_y"

key Return
wait_until 10 gone 400 101 || fail "Enter did not close the count dialog"
wait_until 10 shown 626 369 || fail "the main window did not come back"
key Escape
expect_clean_exit "$work/program.log" || exit 1
log passed
