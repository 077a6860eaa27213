#!/usr/bin/env bash
# Runs a test program with a private X display behind it, for what needs a
# real X server even when the program itself draws offscreen: GTK, which
# the GNOME platform theme starts, opens the display to read its settings.
#
#   tests/with_xvfb.sh [--gtk-font "FAMILY SIZE"] PROGRAM [ARGS...]
#
# --gtk-font sets the desktop font as GNOME keeps it (gtk-3.0/settings.ini in
# a private configuration folder). Exits 77 (reported as skipped) where Xvfb
# is not installed or, when QT_QPA_PLATFORMTHEME=gtk3 is asked for, where
# Qt's GTK platform theme is missing.
set -u

gtk_font=
if [ "${1:-}" = --gtk-font ]; then
    gtk_font=$2
    shift 2
fi

readonly log_name=with_xvfb
# shellcheck source=../scripts/lib/session_lib.sh
source "$(dirname "$0")/../scripts/lib/session_lib.sh"

skip_without_commands Xvfb || exit
if [ "${QT_QPA_PLATFORMTHEME:-}" = gtk3 ] &&
    [ -z "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' -print -quit 2>/dev/null)" ]; then
    log "skipped: Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
    exit 77
fi

work=$(mktemp -d)
stop_at_exit --remove "$work" xvfb_pid
start_xvfb_or_skip || exit

mkdir -p -m 700 "$work/runtime" "$work/config/gtk-3.0"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
if [ -n "$gtk_font" ]; then
    printf '[Settings]\ngtk-font-name=%s\n' "$gtk_font" >"$work/config/gtk-3.0/settings.ini"
fi

"$@"
