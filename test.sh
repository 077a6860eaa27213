#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole suite headless.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release
export QT_QPA_PLATFORM=offscreen
ctest --preset release
