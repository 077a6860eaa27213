#!/usr/bin/env bash
# Runs a test program on Qt's Wayland platform, inside a headless weston of
# its own. Exits 77 (reported as skipped) where weston or Qt's Wayland
# platform is missing, so a machine without them never counts as a pass.
#
#   tests/run_on_wayland.sh PROGRAM [ARGS...]
set -u

command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)")
[ -n "$plugins" ] && [ "$plugins" != . ] || { echo "Qt's Wayland platform is not installed: skipped"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/wayland-test" ]; then
    echo "weston did not start: skipped"
    cat "$runtime/weston.log"
    exit 77
fi

XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$@"
