#!/usr/bin/env bash
# Builds the whole suite as a debug build, where Qt's and the program's own
# assertions are compiled in, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug "$@"
