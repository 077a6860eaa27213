#!/usr/bin/env bash
# The command line of the Windows program under Wine: help and version
# reach the standard output the program was started with, though it is a
# window program without a console of its own; anything else is refused in
# one line on standard error, and no window opens.
#
#   tests/windows/test_command_line.sh VERSION EMULATOR... PATH/TO/pomrick.exe
set -u

version=$1
shift
run_program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# run EXPECTED_STATUS ARGS...: a window that opened would keep the program
# running, so a time limit ends it.
run() {
    local expected=$1
    shift
    timeout 60 "${run_program[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    tr -d '\r' <"$work/out" >"$work/out.txt"
    tr -d '\r' <"$work/err" >"$work/err.txt"
    if [ "$status" -ne "$expected" ]; then
        echo "pomrick $*: exit status $status, expected $expected; it said: $(cat "$work/out.txt" "$work/err.txt")" >&2
        failed=1
        return 1
    fi
}
expect() { # expect FILE PATTERN WHAT
    if ! grep -Eq -- "$2" "$work/$1.txt"; then
        echo "$3: $(cat "$work/$1.txt")" >&2
        failed=1
    fi
}

for option in --help -h; do
    run 0 "$option" && expect out '^Usage: pomrick' "pomrick $option prints no usage"
done
for option in --version -v; do
    run 0 "$option" && [ "$(cat "$work/out.txt")" != "pomrick $version" ] &&
        { echo "pomrick $option printed: $(cat "$work/out.txt")" >&2; failed=1; }
done
for wrong in --bogus stray; do
    if run 1 "$wrong"; then
        [ "$(wc -l <"$work/err.txt")" -eq 1 ] || { echo "pomrick $wrong: $(cat "$work/err.txt")" >&2; failed=1; }
        expect err "'$wrong'" "pomrick $wrong does not name it"
        [ -s "$work/out.txt" ] && { echo "pomrick $wrong printed to standard output" >&2; failed=1; }
    fi
done

# Windows has no DISPLAY or WAYLAND_DISPLAY, and the program must not wait
# for one: with neither in its environment it goes on to read its command
# line. (Wine's own display stays set outside the Windows process.)
exe=${run_program[-1]}
unset 'run_program[-1]'
run_program+=(cmd /c "set DISPLAY=&& set WAYLAND_DISPLAY=&& Z:${exe//\//\\} --bogus")
if run 1; then
    expect err "'--bogus'" "pomrick --bogus without a display"
fi

[ "$failed" -eq 0 ] && echo "windows_command_line: all checks passed"
exit "$failed"
