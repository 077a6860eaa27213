#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
#   ./run.sh               build and start
#   ./run.sh --build-only  stop after the build
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ "${1:-}" = "--build-only" ]; then
    echo "run.sh: built build/pomrick"
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: built build/pomrick, but there is no display to open its window on (DISPLAY and WAYLAND_DISPLAY are unset)" >&2
    exit 1
fi
exec build/pomrick
