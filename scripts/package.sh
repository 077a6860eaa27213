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
# Debian's compiler and linker flags, with all the hardening it offers.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DPOMRICK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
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
