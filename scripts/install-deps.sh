#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those
# that are missing. Runs apt-get update only when something must be
# installed; uses sudo when not run as root.
#
#   scripts/install-deps.sh              build and run the program
#   scripts/install-deps.sh test         ... and what the whole test suite uses
#   scripts/install-deps.sh bench        ... Google Benchmark
#   scripts/install-deps.sh fuzz         ... clang and its fuzzing runtime
#   scripts/install-deps.sh package      ... what building the Debian package needs
#   scripts/install-deps.sh wayland      ... Qt's Wayland platform and a Wayland compositor
# Groups can be combined.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev fonts-vlgothic)
for group in "$@"; do
    case "$group" in
    # A display, a window manager, a keyboard driver and the accessibility
    # bus for the end-to-end test; validators for the installed metadata; a
    # headless Wayland compositor and Qt's Wayland platform.
    test) packages+=(xvfb xauth xdotool openbox dbus at-spi2-core python3-pyatspi desktop-file-utils appstream
                     qt6-wayland weston orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng qt6-gtk-platformtheme) ;;
    bench) packages+=(libbenchmark-dev) ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    package) packages+=(dpkg-dev file) ;;
    wayland) packages+=(qt6-wayland weston) ;;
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
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
