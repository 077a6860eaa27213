#!/usr/bin/env bash
# Runs COMMAND with the fonts of a Japanese Windows desktop. Wine has none
# of the Windows fonts, but shows a font under another name where its
# registry says so: a test sees Windows' Japanese fonts by their names,
# drawn by Debian's. --ui-font makes FAMILY the desktop's own font, the one
# Windows gives programs for their text (the message font).
#
#   tests/windows/with_fonts.sh [--ui-font FAMILY] ["WINDOWS NAME=FONT"]... -- COMMAND [ARGUMENTS...]
#
# For the session of tests/windows/wine_session.sh; the fonts are as they
# were when COMMAND ends.
set -u

names_key='HKCU\Software\Wine\Fonts\Replacements'
metrics_key='HKCU\Control Panel\Desktop\WindowMetrics'
ui_font=
if [ "${1:-}" = --ui-font ]; then
    ui_font=$2
    shift 2
fi
names=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    names+=("$1")
    shift
done
shift
[ -n "${POMRICK_WINE_SESSION:-}" ] || { echo "with_fonts: to be run inside tests/windows/wine_session.sh" >&2; exit 1; }

# A LOGFONTW: 9 points at 96 dots per inch, regular, the Japanese character
# set, and the family's name in UTF-16 in 32 characters.
logfont() {
    local name
    name=$(printf '%s' "$1" | iconv -t UTF-16LE | od -An -tx1 -v | tr -d ' \n')
    printf 'f4ffffff000000000000000000000000900100000000008000000000%s%0*d' "$name" $((128 - ${#name})) 0
}

forget() {
    wine reg delete "$names_key" /f >/dev/null 2>&1
    wine reg delete "$metrics_key" /v MessageFont /f >/dev/null 2>&1
}
trap forget EXIT
forget
for name in "${names[@]}"; do
    wine reg add "$names_key" /v "${name%%=*}" /t REG_SZ /d "${name#*=}" /f >/dev/null 2>&1 ||
        { echo "with_fonts: cannot name ${name#*=} ${name%%=*}" >&2; exit 1; }
done
if [ -n "$ui_font" ]; then
    wine reg add "$metrics_key" /v MessageFont /t REG_BINARY /d "$(logfont "$ui_font")" /f >/dev/null 2>&1 ||
        { echo "with_fonts: cannot make $ui_font the desktop's font" >&2; exit 1; }
fi
"$@"
