#!/usr/bin/env bash
# Builds the Debian package from a clean release configuration in
# build-package/ and prints where the .deb is.
#
#   scripts/package.sh
#   sudo apt-get install ./build-package/pomrick_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package

build=build-package
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr \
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
echo "package.sh: built ${debs[0]}"
