#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole suite headless (the
# release preset; see scripts/suite.sh).
exec "$(dirname "$0")/scripts/suite.sh" release "$@"
