#!/usr/bin/env bash
# The whole suite built with the sanitizers (see scripts/suite.sh).
exec "$(dirname "$0")/suite.sh" sanitize "$@"
