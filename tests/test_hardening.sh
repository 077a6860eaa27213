#!/usr/bin/env bash
# The program as ./run.sh builds it is hardened as the Debian package is:
# position-independent, its relocations read-only after start-up (RELRO)
# and all bound at start-up (immediate binding, so that they can be made
# read-only), and its functions guarded by the stack protector.
#
#   tests/test_hardening.sh PATH/TO/pomrick
set -u

program=$1
failed=0
fail() {
    echo "test_hardening: $program: $*" >&2
    failed=1
}

command -v readelf >/dev/null || { echo "test_hardening: readelf (binutils) is missing" >&2; exit 1; }
dynamic=$(readelf --dynamic "$program") || exit 1
headers=$(readelf --program-headers --wide "$program") || exit 1
symbols=$(readelf --dyn-syms --wide "$program") || exit 1

grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "not position-independent (no PIE in FLAGS_1)"
grep -Eq '^\s*GNU_RELRO\b' <<<"$headers" || fail "no read-only relocations (no GNU_RELRO segment)"
grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "not bound at start-up (no BIND_NOW)"
grep -Eq '\b__stack_chk_fail\b' <<<"$symbols" || fail "no stack protector (__stack_chk_fail is not called)"

[ "$failed" -eq 0 ] && echo "test_hardening: all checks passed"
exit "$failed"
