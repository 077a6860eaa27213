#!/usr/bin/env bash
# Builds the whole suite with one of the CMake presets and runs it:
#
#   scripts/suite.sh release|debug|sanitize [ctest options]
#
# debug compiles in every assertion, Qt's and the program's own; sanitize
# builds with AddressSanitizer, UndefinedBehaviorSanitizer and leak checking,
# whose reports abort the test that triggers them, so that CTest fails.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:?usage: scripts/suite.sh release|debug|sanitize [ctest options]}
shift
scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
