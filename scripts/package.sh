#!/usr/bin/env bash
# Builds the Debian package from a clean release configuration in
# build-package/, checks it with lintian where lintian is installed (any error
# or warning fails), and prints where the .deb is.
#
#   scripts/package.sh
#   sudo apt-get install ./build-package/pomrick_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package

build=build-package
# The package preset has the hardening flags of the release preset, which
# ./run.sh builds; they are the ones Debian gives with all its hardening
# on, and this says so should Debian's ever grow. Debian's other flags
# (debugging information, which the package strips, and -O2, where the
# release build has -O3) are left out.
cmake --preset package >/dev/null
debian=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS
         DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS
         DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
ours=$(sed -nE 's/^CMAKE_(CXX_FLAGS|EXE_LINKER_FLAGS):STRING=//p' "$build/CMakeCache.txt")
for flag in $debian; do
    case $flag in -g | -O2 | -ffile-prefix-map=*) continue ;; esac
    grep -qwF -- "$flag" <<<"$ours" ||
        { echo "package.sh: Debian hardens with $flag, which the hardened preset (CMakePresets.json) lacks" >&2; exit 1; }
done
cmake --build --preset package
# A package left from an earlier version would otherwise be picked up below.
rm -f "$build"/pomrick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

debs=("$build"/pomrick_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "package.sh: cpack did not leave exactly one pomrick_*.deb in $build" >&2
    exit 1
fi

if command -v lintian >/dev/null; then
    # Exit status 2 on any error or warning; notes (I:) are shown but pass.
    status=0
    report=$(lintian --fail-on error,warning --display-info "${debs[0]}" 2>&1) || status=$?
    [ -z "$report" ] || echo "$report"
    if [ "$status" -ne 0 ]; then
        echo "package.sh: lintian found errors or warnings in ${debs[0]}" >&2
        exit 1
    fi
    echo "package.sh: lintian passed"
else
    echo "package.sh: lintian is not installed (scripts/install-deps.sh package), so the package was not checked"
fi
echo "package.sh: built ${debs[0]}"
