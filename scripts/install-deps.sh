#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those
# that are missing. Runs apt-get update only when something must be
# installed; uses sudo when not run as root.
#
#   scripts/install-deps.sh              build and run the program
#   scripts/install-deps.sh test         ... and what the whole test suite uses
#   scripts/install-deps.sh bench        ... Google Benchmark, and Xvfb, openbox and xdotool
#   scripts/install-deps.sh fuzz         ... clang and its fuzzing runtime
#   scripts/install-deps.sh package      ... what building and checking the Debian package needs
#   scripts/install-deps.sh wayland      ... Qt's Wayland platform and a Wayland compositor
#   scripts/install-deps.sh web          ... what the browser build and its test need
#   scripts/install-deps.sh windows      ... the Windows cross build and Wine to test it (scripts/windows.sh)
# Groups can be combined.
#
# It prints one line for each group it installs packages from; what apt-get
# and dpkg say goes to a log file, whose path is printed, and is shown in full
# when the installation fails.
set -euo pipefail

# Packages by group, in the order they are installed, and what each is for.
declare -A purpose=([build]="building" [test]="the tests" [bench]="the benchmarks" [fuzz]="fuzzing"
                    [package]="packaging" [wayland]="Wayland" [web]="the browser build"
                    [windows]="the Windows build")
groups=(build)
declare -A group_packages=([build]="cmake g++ ninja-build qt6-base-dev libxcb1-dev fonts-vlgothic")
# Qt 6's lrelease compiles the program's catalogues; Qt's own Japanese
# catalogues are what the program loads for Qt's texts at start.
group_packages[build]+=" qt6-l10n-tools qt6-translations-l10n"
for group in "$@"; do
    case "$group" in
    # A display, a window manager, a keyboard driver and the accessibility
    # bus for the end-to-end test; validators for the installed metadata and
    # man-db to render the manual pages; a headless Wayland compositor and
    # Qt's Wayland platform; the GTK platform theme, Japanese fonts and
    # ImageMagick for the desktop and picture checks; a screen reader with
    # speech; two Japanese input methods with their Qt front ends; a nested
    # X server with RandR, xrandr to change its size, xprop and xwininfo.
    # GNOME Shell with Xwayland, its settings store, and D-Bus and NumPy for
    # the Python session that drives it and reads its screenshots.
    # KWin for the desktop tests under it (tests/kwin): the compositor with
    # its Xwayland and its Breeze frames, the fake-input protocol with what
    # builds its client, and D-Bus for Python to take screenshots.
    test) list="xvfb xauth xdotool openbox dbus at-spi2-core python3-pyatspi desktop-file-utils appstream man-db
                qt6-wayland weston
                xserver-xephyr x11-xserver-utils
                gnome-shell mutter xwayland dconf-service libglib2.0-bin python3-dbus python3-numpy
                qt6-gtk-platformtheme fonts-noto-cjk fonts-ipafont-gothic imagemagick
                orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
                ibus ibus-mozc mozc-server fcitx5 fcitx5-mozc fcitx5-frontend-qt6
                kwin-wayland xwayland breeze plasma-wayland-protocols libwayland-dev pkg-config python3-dbus procps"
        # xprop and xwininfo, which the window-manager test and the
        # screenshots use and a minimal Debian lacks.
        list+=" x11-utils" ;;
    # Google Benchmark; a display, a window manager and a keyboard driver
    # for the desktop latency runs.
    bench) list="libbenchmark-dev xvfb xauth xdotool openbox dbus" ;;
    fuzz) list="clang-14 libclang-rt-14-dev" ;;
    package) list="dpkg-dev file lintian" ;;
    wayland) list="qt6-wayland weston" ;;
    # Emscripten, and dpkg-dev to unpack Qt's source package (scripts/web.sh);
    # fonttools to cut VL PGothic down to its Latin letters; Chromium and
    # npm for the browser test. A Node.js from elsewhere brings its own npm,
    # which Debian's npm package would conflict with.
    web) list="emscripten dpkg-dev fonttools chromium nodejs"
         command -v npm >/dev/null || list+=" npm" ;;
    # mingw-w64 with POSIX threads; dpkg-source and perl to unpack and
    # configure Qt's source; Qt's catalogues for the zip; Wine with a
    # display, a window manager, a keyboard driver and screenshots to test;
    # Japanese fonts for Wine to show under the names of Windows' own.
    windows) list="g++-mingw-w64-x86-64-posix dpkg-dev perl qt6-translations-l10n
                   wine wine64 fonts-ipafont-gothic xvfb xauth xdotool x11-utils openbox imagemagick" ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
    esac
    [ -n "${group_packages[$group]+set}" ] && continue
    groups+=("$group")
    group_packages[$group]=$list
done

# A package whose triggers are still to run (another install is under way)
# is installed all the same.
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -Eq '^install ok (installed|triggers-pending|triggers-awaited)$'
}

# The missing packages of each group; a package two groups name is counted
# with the first.
declare -A seen=() group_missing=()
total=0
missing_total=0
for group in "${groups[@]}"; do
    missing=()
    for package in ${group_packages[$group]}; do
        [ -n "${seen[$package]+set}" ] && continue
        seen[$package]=1
        total=$((total + 1))
        installed "$package" || missing+=("$package")
    done
    group_missing[$group]="${missing[*]}"
    missing_total=$((missing_total + ${#missing[@]}))
done

if [ "$missing_total" -eq 0 ]; then
    echo "install-deps: all $total packages are installed"
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        all_missing=$(for group in "${groups[@]}"; do echo "${group_missing[$group]}"; done | xargs)
        echo "install-deps: need root or sudo to install: $all_missing" >&2
        exit 1
    fi
    as_root=(sudo)
fi

log=$(mktemp "${TMPDIR:-/tmp}/pomrick-install-deps.XXXXXX.log")

# Runs apt-get quietly into the log; on failure shows the whole log.
# Another apt or dpkg at work holds one of apt's locks. apt-get waits for
# dpkg's lock itself (DPkg::Lock::Timeout), but gives up at once on its
# others, such as the lock on the package lists that `apt-get update`
# takes; then it is tried again. Either way the wait ends ten minutes after
# the set-up first asked apt for anything.
apt_deadline=$((SECONDS + 600))
apt() {
    local before said=""
    while :; do
        before=$(wc -l <"$log")
        # In the C locale apt's messages are its own words, which the lock
        # is told by.
        if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
            apt-get -o DPkg::Lock::Timeout=$((apt_deadline > SECONDS ? apt_deadline - SECONDS : 0)) "$@" \
            >>"$log" 2>&1 </dev/null; then
            return 0
        fi
        if ((SECONDS < apt_deadline)) &&
            tail -n "+$((before + 1))" "$log" | grep -Eq '^E: (Could not get lock|Unable to lock)'; then
            [ -n "$said" ] || echo "install-deps: another apt or dpkg is at work; waiting for it to finish (up to ten minutes)"
            said=1
            sleep 3
            continue
        fi
        echo "install-deps: apt-get $1 failed; its output (kept in $log):" >&2
        cat "$log" >&2
        exit 1
    done
}

# "a, b, c, d, … 17 in all" for a long list, so that each group stays on one line.
short_list() {
    local -a names=($1)
    local text
    text=$(printf '%s, ' "${names[@]:0:4}")
    text=${text%, }
    [ ${#names[@]} -le 4 ] || text+=", … ${#names[@]} in all"
    echo "$text"
}

apt update
for group in "${groups[@]}"; do
    [ -n "${group_missing[$group]}" ] || continue
    count=$(wc -w <<<"${group_missing[$group]}")
    echo "install-deps: installing $count package$([ "$count" -eq 1 ] || echo s) for ${purpose[$group]}" \
        "($(short_list "${group_missing[$group]}")); log: $log"
    apt install -y --no-install-recommends ${group_missing[$group]}
done
