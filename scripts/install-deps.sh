#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those
# that are missing. Runs apt-get update only when something must be
# installed; uses sudo when not run as root.
#
#   scripts/install-deps.sh            build and test the program
#   scripts/install-deps.sh bench      ... and the benchmarks as well
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev fonts-vlgothic)
for group in "$@"; do
    case "$group" in
    bench) packages+=(libbenchmark-dev) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
    esac
done

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
