#!/usr/bin/env bash
# The command line: help and version, with or without a display; Qt's own
# options accepted; anything else refused in one line that names it, before
# any window opens.
#
#   tests/test_command_line.sh PATH/TO/pomrick VERSION
set -u

program=$1
version=$2
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
failed=0

# run EXPECTED_STATUS ARGS...: runs the program (a window that opens would
# keep it running, so a time limit ends it), keeping its output.
run() {
    local expected=$1
    shift
    timeout 10 "$program" "$@" >"$runtime/out" 2>"$runtime/err"
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "pomrick $*: exit status $status, expected $expected" >&2
        failed=1
        return 1
    fi
}
expect() { # expect FILE PATTERN WHAT
    if ! grep -Eq -- "$2" "$runtime/$1"; then
        echo "$3: $(cat "$runtime/$1")" >&2
        failed=1
    fi
}
one_line() { # one_line FILE WHAT
    if [ "$(wc -l <"$runtime/$1")" -ne 1 ]; then
        echo "$2 printed $(wc -l <"$runtime/$1") lines: $(cat "$runtime/$1")" >&2
        failed=1
    fi
}

for option in --help -h; do
    run 0 "$option" && expect out '^Usage: pomrick' "pomrick $option prints no usage"
    expect out 'hamsters' "pomrick $option has no description"
done
for option in --version -v; do
    run 0 "$option" && [ "$(cat "$runtime/out")" != "pomrick $version" ] &&
        { echo "pomrick $option printed: $(cat "$runtime/out")" >&2; failed=1; }
done
# Qt's options are Qt's; help and version still answer among them, and with
# no display at all.
run 0 -platform offscreen --version && expect out '^pomrick ' "pomrick -platform offscreen --version"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; timeout 10 "$program" --help >"$runtime/out" 2>&1) ||
    { echo "pomrick --help without a display failed" >&2; failed=1; }
expect out '^Usage: pomrick' "pomrick --help without a display"

for wrong in --bogus -x --size=3 stray; do
    run 1 "$wrong" && one_line err "pomrick $wrong" && expect err "'$wrong'" "pomrick $wrong does not name it"
    [ -s "$runtime/out" ] && { echo "pomrick $wrong printed to standard output" >&2; failed=1; }
done
run 1 -stylesheet /dev/null --bogus && expect err "'--bogus'" "pomrick -stylesheet /dev/null --bogus"

[ "$failed" -eq 0 ] && echo "test_command_line: all checks passed"
exit "$failed"
