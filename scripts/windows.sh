#!/usr/bin/env bash
# Builds the program for 64-bit Windows on this Debian machine, with its unit
# tests, and makes the release zip.
#
#   scripts/windows.sh [--deadline EPOCH] [--qt-only] [--no-tests]
#
# Qt for Windows is built once from Debian's qt6-base source package with
# mingw-w64, against Debian's host Qt tools (moc, rcc, uic), and kept outside
# the checkout, in ${XDG_CACHE_HOME:-~/.cache}/pomrick/, under a name made of
# Qt's version and a digest of everything its build depends on (the Debian
# version, the compiler, the toolchain file, the configure options). Later
# runs reuse it. The program is then built in build-windows/ of the checkout
# (the `windows` preset) and packed into
# build-windows/pomrick-VERSION-windows-x86_64.zip.
#
# With --deadline, the script first estimates how long the whole run would
# take on this machine, with the Qt build if Qt is not cached yet; if that
# would end past EPOCH (seconds since 1970), it says so and exits with status
# 3, building nothing.
# With --qt-only, it stops once Qt is built; with --no-tests, once the zip is
# made. Otherwise the tests then run under Wine, on a private X display
# (tests/windows/wine_session.sh).
#
# Installs what it needs first (scripts/install-deps.sh windows); uses at
# most POMRICK_WINDOWS_JOBS (6) jobs. Prints the path of the zip last.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deadline=
qt_only=
no_tests=
while [ $# -gt 0 ]; do
    case "$1" in
    --deadline) deadline=$2; shift 2 ;;
    --qt-only) qt_only=1; shift ;;
    --no-tests) no_tests=1; shift ;;
    *) echo "windows.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

script_name=windows.sh qt_platform=windows qt_label=Windows
# shellcheck source=lib/qt_build.sh
source "$root/scripts/lib/qt_build.sh"
set_jobs "${POMRICK_WINDOWS_JOBS:-6}"

toolchain=$root/cmake/mingw-w64-x86_64.cmake
# Shared libraries with only what a Widgets program and its tests need:
# Core, Gui, Widgets, Test, PNG, the windows platform and the vista style.
qt_configure=(
    -release -shared -qt-host-path /usr -nomake examples -nomake tests
    -no-dbus -no-icu -no-glib -no-pkg-config -no-zstd -no-vulkan -no-freetype
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport
)
qt_cmake=(
    -DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir
    # OpenGL off takes all four; with the first alone the windows platform
    # plugin does not compile.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    # Debian's tarball leaves out the Wintab headers tablet events need.
    -DFEATURE_tabletevent=OFF
)

"$root/scripts/install-deps.sh" windows

# The toolchain file by its settings, without its comments, so that
# rewording one, or another checkout, keeps the cache.
set_qt_prefix "$debian_version" "$(x86_64-w64-mingw32-g++-posix --version | head -n 1)" \
    "$(grep -Ev '^[[:space:]]*(#|$)' "$toolchain")" "${qt_configure[@]}" "${qt_cmake[@]}"

# What a run costs, from what it took here: Qt took a minute or two of
# configuring, on one processor, and 70 to 75 processor-minutes of
# compiling (12 to 19 minutes with 8 jobs on 15 processors other builds were
# using too); 90 are assumed, spread evenly over the jobs. The program and
# its tests took 5 processor-minutes to build, and their run under Wine, one
# test at a time, 3 to 4 minutes.
estimate_qt_seconds() {
    echo $((60 + 90 * 60 / jobs))
}
estimate_rest_seconds() {
    echo $((30 + 6 * 60 / jobs + 4 * 60))
}

estimate=$(estimate_rest_seconds)
what="building the program and testing it under Wine"
if ! qt_built; then
    estimate=$((estimate + $(estimate_qt_seconds)))
    what="building Qt for Windows, which is not cached yet, then $what,"
fi
stop_past_deadline "$deadline" "$estimate" "$what" "the Windows build"

build_qt_once "$(($(estimate_qt_seconds) / 60))" -DCMAKE_TOOLCHAIN_FILE="$toolchain"
[ -z "$qt_only" ] || exit 0

export POMRICK_WINDOWS_QT=$qt_prefix
build=$root/build-windows
started=$SECONDS
log=$build/windows.log
mkdir -p "$build"
: >"$log"
say "building the program and its tests in $build (log: $log)"
if ! (cd "$root" && cmake --preset windows && cmake --build --preset windows --parallel "$jobs") >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    say "building failed; the whole log is $log" >&2
    exit 1
fi
zip=$build/pomrick-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-windows-x86_64.zip
rm -f "$zip"
if ! (cd "$build" && cpack --config CPackConfig.cmake) >>"$log" 2>&1 || [ ! -f "$zip" ]; then
    tail -n 30 "$log" >&2
    say "making the zip failed; the whole log is $log" >&2
    exit 1
fi
say "built and packed in $((SECONDS - started)) s"

if [ -z "$no_tests" ]; then
    started=$SECONDS
    say "running the tests under Wine"
    if ! (cd "$root" && tests/windows/wine_session.sh ctest --preset windows); then
        say "tests failed under Wine" >&2
        exit 1
    fi
    say "tests under Wine took $((SECONDS - started)) s"
fi
echo "$zip"
