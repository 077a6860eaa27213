#!/usr/bin/env bash
# The program as a Windows user gets it, unpacked from the release zip and
# run under Wine on the display of tests/windows/wine_session.sh, driven by
# the keyboard through xdotool: 160 cm, 50 kg and 25 % with Enter, and the
# result and reference values read off the screen; Alt+V, and the hamster
# display with its count dialog read off the screen; Enter, and the main
# window is back; Alt+Q, and the program ends.
#
#   tests/windows/e2e_wine.sh ZIP SCREEN_CHECK EMULATOR...
#
# SCREEN_CHECK (screen_check.exe) finds texts in the screenshots, drawn as
# Windows draws them, and counts the hamsters; it runs through EMULATOR,
# CMake's (tests/windows/wine_run.sh with the DLL folders). The program
# itself runs on the zip's DLLs alone.
# The window font under Wine is the program's fallback, VL Gothic, fitted to
# 16-pixel full-width characters: Wine has none of the Windows fonts.
set -u

zip=$1
screen_check=$2
shift 2
emulator=("$@")
readonly log_name=windows_e2e
# shellcheck source=../../scripts/lib/session_lib.sh
source "$(dirname "$0")/../../scripts/lib/session_lib.sh"

[ -n "${POMRICK_WINE_SESSION:-}" ] || { log "to be run inside tests/windows/wine_session.sh"; exit 1; }
[ -f "$zip" ] || { log "no release zip $zip: make it first (scripts/windows.sh)"; exit 1; }
export LC_ALL=C.UTF-8

work=$(mktemp -d)
stop_at_exit --remove "$work" program_pid

(cd "$work" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
program=$(echo "$work"/pomrick-*-windows-x86_64/pomrick.exe)
[ -f "$program" ] || fail "no pomrick.exe in $zip"

# Wine gives the windows no class of the program's: they are found by their
# title.
program_search=(--name '^ポムリック$')
shoot() { import -window root "$work/$1.png" || fail "no screenshot"; }
# finds SHOT X Y WIDTH HEIGHT PIXELS BOLD TEXT: whether the text is within
# that rectangle of the screenshot.
finds() {
    local shot=$1
    shift
    "${emulator[@]}" "$screen_check" text "$work/$shot.png" "$1" "$2" "$3" "$4" "VL Gothic" "$5" "$6" "$7" \
        >>"$work/check.log" 2>&1
}
shows() { finds "$@" || fail "$(tail -n 1 "$work/check.log")"; }
# The same once the screen has come to show it: screenshots are taken until
# it does, for at most ten seconds.
comes_to_show() {
    local shot=$1
    shown_now() { shoot "$shot" && finds "$@"; }
    wait_until 10 shown_now "$@" || fail "$(tail -n 1 "$work/check.log")"
}

WINEPATH= wine "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The main window: 9390 x 5535 twips of client area, 626 x 369 pixels.
wait_until 30 shown 626 369 || fail "the main window did not come up"
read -r main _ _ x y < <(window_sized 626 369)
wait_until 10 is_active "$main" || fail "the main window did not get the focus"
# Label1, bold, at 1200, 120 twips.
comes_to_show start $((x + 75)) $((y + 4)) 460 26 16 1 "あなたが体内で飼育しているはむの数を計算します。"

type_worked_example
# The result box at 120, 4080 twips, its labels at 120, 120 and 120, 480
# inside its 2-pixel border.
comes_to_show result $((x + 10)) $((y + 278)) 360 28 16 0 "あなたのはむ数は 104匹 です。"
shows result $((x + 10)) $((y + 302)) 360 28 16 0 "あなたの適正はむ数は 71匹 ～ 100匹 です。"
# The reference values end at 2010 twips inside the frame at 5640, 3960,
# on its rows at 360, 720 and 1080.
shows result $((x + 440)) $((y + 284)) 72 24 16 0 "19.5"
shows result $((x + 440)) $((y + 308)) 72 24 16 0 "-11.2"
shows result $((x + 440)) $((y + 332)) 72 24 16 0 "56.3"

# The view button's access key: the canvas over the whole screen, and the
# count dialog, 6000 x 1515 twips, on top of it.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
key alt+v
wait_until 30 shown 400 101 || fail "the count dialog did not come up"
wait_until 10 shown "$screen_w" "$screen_h" || fail "the hamster canvas does not cover the screen"
gone 626 369 || fail "the main window stays up during the display"
read -r dialog dw dh dx dy < <(window_sized 400 101)
wait_until 10 is_active "$dialog" || fail "the count dialog did not get the focus"
# The counter at 240, 240 twips.
comes_to_show display $((dx + 10)) $((dy + 10)) 380 28 16 0 "あなたの中のはむちゃんたち 104匹 です(^-^)。"
"${emulator[@]}" "$screen_check" hamsters "$work/display.png" 104 "$dx" "$dy" "$dw" "$dh" >>"$work/check.log" 2>&1 ||
    fail "$(tail -n 1 "$work/check.log")"

# Enter presses OK: the display ends and the main window is back as it was.
key Return
wait_until 30 shown 626 369 || fail "the main window did not come back"
gone 400 101 || fail "the count dialog stays up"
gone "$screen_w" "$screen_h" || fail "the canvas stays up"
read -r main _ _ x y < <(window_sized 626 369)
wait_until 10 is_active "$main" || fail "the main window did not get the focus back"
comes_to_show back $((x + 10)) $((y + 278)) 360 28 16 0 "あなたのはむ数は 104匹 です。"

# The end button's access key ends the program, cleanly.
key alt+q
expect_clean_exit "$work/program.log" Alt+Q 30 || exit 1
echo "windows_e2e: all checks passed"
