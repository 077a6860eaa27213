#!/usr/bin/env bash
# The command line: help and version, with or without a display; Qt's own
# options accepted; anything else refused in one line that names it, before
# any window opens and whether or not there is a display; and a platform Qt
# cannot start said in one line, with status 1 rather than Qt's abort.
#
#   tests/test_command_line.sh PATH/TO/pomrick VERSION
set -u

program=$1
version=$2
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
# The languages come from the locale variables alone, set below where a
# check is about them.
unset LANGUAGE
failed=0

# run EXPECTED_STATUS ARGS...: runs the program (a window that opens would
# keep it running, so a time limit ends it), keeping its output; with the
# environment changed as `changes` says (arguments of env), if it is set.
changes=()
run() {
    local expected=$1
    shift
    timeout 10 env "${changes[@]}" "$program" "$@" >"$runtime/out" 2>"$runtime/err"
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "${changes[*]} pomrick $*: exit status $status, expected $expected" >&2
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
# The program's own options take no value; Qt's need theirs; a refused
# command line is refused whatever else it asks for.
for wrong in --version=2 -h=1 "-platform" "--bogus --help" "--version stray"; do
    # shellcheck disable=SC2086  # each case is split into its arguments
    run 1 $wrong && one_line err "pomrick $wrong"
    [ -s "$runtime/out" ] && { echo "pomrick $wrong printed to standard output" >&2; failed=1; }
done
expect_named() { expect err "'$1'" "pomrick $*: the refusal does not name '$1'"; }
run 1 --version=2 && expect_named --version=2
run 1 --bogus --help && expect_named --bogus

# With no display at all: a wrong option is still named, and the missing
# display is said in one line; neither is Qt's abort.
changes=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
run 1 --bogus && one_line err "pomrick --bogus without a display" && expect_named --bogus
run 1 && one_line err "pomrick without a display" && expect err '^pomrick: ' "pomrick without a display"
# A platform that does not exist, named on the command line or in the
# environment.
changes=()
run 1 -platform nosuch && one_line err "pomrick -platform nosuch" && expect err 'nosuch' "pomrick -platform nosuch"
changes=(QT_QPA_PLATFORM=nosuch)
run 1 && one_line err "QT_QPA_PLATFORM=nosuch pomrick" && expect err 'nosuch' "QT_QPA_PLATFORM=nosuch pomrick"
changes=()

# Help and refusals speak the user's language: Japanese under a Japanese
# locale, English otherwise, and English where the user's languages put it
# before Japanese.
english_usage="Usage: pomrick [Qt options]
How many hamsters is your body fat? Weighs your body fat in hamsters and
fills the screen with them.

Options:
  -h, --help     Print this help and exit.
  -v, --version  Print the version and exit.

Qt's standard options, such as -platform, -style and -stylesheet, are
accepted too. See pomrick(1)."
japanese_usage="使い方: pomrick [Qt のオプション]
あなたが体内で飼育しているはむの数を計算して、
その数だけのはむを画面いっぱいに並べます。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  バージョンを表示して終了します。

-platform、-style、-stylesheet などの Qt の標準のオプションも使えます。
詳しくは pomrick(1) を見てください。"
# same FILE EXPECTED WHAT: the whole output, as a user reads it.
same() {
    if [ "$(cat "$runtime/$1")" != "$2" ]; then
        echo "$3 printed:" >&2
        cat "$runtime/$1" >&2
        failed=1
    fi
}
# in_locale VARIABLES... -- EXPECTED_STATUS ARGS...: run with only these
# locale variables set.
in_locale() {
    local changes=(-u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE)
    while [ "$1" != -- ]; do changes+=("$1"); shift; done
    shift
    run "$@"
}
for locale in "LC_ALL=C" "LANG=C.UTF-8" "LANG=en_GB.UTF-8" "LANG=ja_JP.UTF-8 LANGUAGE=en:ja"; do
    # shellcheck disable=SC2086 # each word one variable
    in_locale $locale -- 0 --help && same out "$english_usage" "$locale pomrick --help"
done
for locale in "LANG=ja_JP.UTF-8" "LC_ALL=ja_JP.UTF-8" "LANG=C LC_MESSAGES=ja_JP.UTF-8" "LANG=C.UTF-8 LANGUAGE=ja"; do
    # shellcheck disable=SC2086
    in_locale $locale -- 0 --help && same out "$japanese_usage" "$locale pomrick --help"
done
# Without any display, as before there is an application with a window.
in_locale LANG=ja_JP.UTF-8 -- 0 -h && same out "$japanese_usage" "LANG=ja_JP.UTF-8 pomrick -h"
if (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; in_locale LANG=ja_JP.UTF-8 -- 0 --help); then
    same out "$japanese_usage" "pomrick --help in Japanese without a display"
else
    failed=1
fi
in_locale LANG=ja_JP.UTF-8 -- 1 --bogus &&
    same err "pomrick: '--bogus' というオプションはありません(pomrick --help を見てください)" \
        "LANG=ja_JP.UTF-8 pomrick --bogus"
in_locale LANG=ja_JP.UTF-8 -- 1 stray &&
    same err "pomrick: 余分な引数 'stray' があります(pomrick --help を見てください)" "LANG=ja_JP.UTF-8 pomrick stray"
in_locale LANG=C -- 1 --bogus && same err "pomrick: unknown option '--bogus' (see pomrick --help)" "LANG=C pomrick --bogus"
in_locale LANG=ja_JP.UTF-8 -- 1 --version=2 &&
    same err "pomrick: '--version=2' のように値を付けることはできません(pomrick --help を見てください)" \
        "LANG=ja_JP.UTF-8 pomrick --version=2"
in_locale LANG=ja_JP.UTF-8 -- 1 -platform &&
    same err "pomrick: オプション '-platform' には値が必要です(pomrick --help を見てください)" \
        "LANG=ja_JP.UTF-8 pomrick -platform"
# The version is the same in every language.
in_locale LANG=ja_JP.UTF-8 -- 0 --version && same out "pomrick $version" "LANG=ja_JP.UTF-8 pomrick --version"

[ "$failed" -eq 0 ] && echo "test_command_line: all checks passed"
exit "$failed"
