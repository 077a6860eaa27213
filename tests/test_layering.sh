#!/usr/bin/env bash
# The folders under src are libraries whose arrows only run down: core and
# form include nothing of ours but their own; the windows (measure, display,
# about) include core, form and themselves; only the program at src/ itself
# wires windows together. The browser's page glue (web) includes only
# itself.
#
#   tests/test_layering.sh SOURCE_DIR
set -u
src=$1/src
failed=0

# allowed FOLDER PREFIXES...: every include of ours in FOLDER names one of
# PREFIXES.
allowed() {
    local folder=$1
    shift
    local pattern
    pattern=$(printf '%s/|' "$@")
    pattern="#include \"(${pattern%|})"
    local found
    found=$(grep -rnE '^#include "' "$src/$folder" | grep -vE ":[0-9]+:$pattern")
    if [ -n "$found" ]; then
        echo "test_layering: $folder includes what it must not:" >&2
        echo "$found" | sed "s|^$src/|  |" >&2
        failed=1
    fi
}

allowed core core
allowed form form
# The program's side of its web page knows only Qt.
allowed web web
for window in measure display about; do
    allowed "$window" core form "$window"
done
[ "$failed" -eq 0 ] && echo "test_layering: every include runs down"
exit "$failed"
