#!/usr/bin/env bash
# Builds the program for the browser, as a folder any web server can serve.
#
#   scripts/web.sh [--test] [--deadline EPOCH] [OUT]
#
# OUT (default build-web/page) receives pomrick.html, pomrick.js, pomrick.wasm,
# qtloader.js and the Japanese font, which the page fetches beside the .wasm.
# Try it with
#   python3 -m http.server --bind 127.0.0.1 --directory build-web/page
# and open http://127.0.0.1:8000/pomrick.html.
#
# Qt for WebAssembly is built once from Debian's qt6-base source package with
# Debian's emscripten, and kept outside the checkout, in
# ${XDG_CACHE_HOME:-~/.cache}/pomrick/, under a name made of Qt's version and
# a digest of everything the build depends on (the Debian version, the
# emscripten version, the configure options). The program is built in
# build-web/ of the checkout.
#
# With --test, it then runs the browser test (tests/web) on the page: the
# desktop build's release preset draws the pictures to compare with, and
# puppeteer-core from npm drives Debian's chromium.
#
# With --deadline, the script first estimates how long a Qt build still to be
# made would take on this machine; if that would end past EPOCH (seconds since
# 1970), it says so and exits with status 3, building nothing.
#
# Installs what it needs first (scripts/install-deps.sh web); uses at most
# POMRICK_WEB_JOBS (6) jobs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deadline=
test=false
out=$root/build-web/page
while [ $# -gt 0 ]; do
    case "$1" in
    --deadline) deadline=$2; shift 2 ;;
    --test) test=true; shift ;;
    -*) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    *) out=$(realpath -m "$1"); shift ;;
    esac
done

script_name=web.sh qt_platform=wasm qt_label=WebAssembly
# shellcheck source=lib/qt_build.sh
source "$root/scripts/lib/qt_build.sh"

"$root/scripts/install-deps.sh" web
set_jobs "${POMRICK_WEB_JOBS:-6}"

emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Static, single-threaded, only what a Widgets program needs. OpenGL stays
# on: the wasm backing store draws through WebGL.
qt_configure=(
    -platform wasm-emscripten -qt-host-path /usr -static -release
    -no-feature-thread -nomake examples -nomake tests
    -no-feature-network -no-feature-sql -no-dbus -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
)
qt_cmake=(-DCMAKE_TOOLCHAIN_FILE=$emscripten_toolchain -DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir)

set_qt_prefix "$debian_version" "$(emcc --version | head -n 1)" "${qt_configure[@]}" "${qt_cmake[@]}"

# Qt's CMake wants an emsdk folder: it reads EMSCRIPTEN_ROOT from
# $EMSDK/.emscripten and runs emcc from there. Debian installs emscripten
# without one, so a stand-in points at Debian's tools.
make_emsdk() {
    local emsdk=$qt_cache/emsdk
    mkdir -p "$emsdk/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
    local tool
    for tool in emcc em++ emar emranlib; do
        ln -sfn "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
    done
    ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
    export EMSDK=$emsdk
}

# emscripten's tools need Debian's node modules (acorn) on this node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# binaryen's optimiser, which emcc runs at the link, takes every processor
# unless told.
export BINARYEN_CORES=$jobs

# What the first run cost on a machine of 15 processors (6 jobs), busy with
# other builds: about 6 minutes of configuring Qt, mostly on one processor,
# then 45 processor-minutes of compiling it, spread over the jobs; then the
# program and the browser test, 2 minutes and 8 processor-minutes. Assumed:
# processors as fast as those.
estimate_qt_seconds() {
    echo $((6 * 60 + 45 * 60 / jobs))
}
estimate_rest_seconds() {
    echo $((2 * 60 + 8 * 60 / jobs))
}

make_emsdk
# With Qt built, the rest takes a few minutes at most, deadline or none.
if ! qt_built; then
    stop_past_deadline "$deadline" $(($(estimate_qt_seconds) + $(estimate_rest_seconds))) \
        "building Qt for WebAssembly, which is not built yet, then the page and its test," "the web build"
fi
build_qt_once "$(($(estimate_qt_seconds) / 60))"

# The program, against that Qt. Qt's CMake finds Debian's emscripten through
# the chain-loaded toolchain file, and its host tools (moc, rcc) in /usr.
build=$root/build-web
say "building the program in $build"
mkdir -p "$build"
"$qt_prefix/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPOMRICK_BUILD_TESTS=OFF -DQT_CHAINLOAD_TOOLCHAIN_FILE=$emscripten_toolchain \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; say "configuring the program failed" >&2; exit 1; }
cmake --build "$build" --parallel "$jobs" -- -k 0 >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; say "building the program failed" >&2; exit 1; }

# The page: the program, Qt's loader, the page around them and the fonts.
# VL Gothic whole, since anything typed is drawn in it; of VL PGothic, which
# draws only the about box's contact lines, the Latin letters.
fonts=/usr/share/fonts/truetype/vlgothic
# The folder is written anew; one that holds something else is left alone.
if [ -d "$out" ] && [ ! -f "$out/pomrick.html" ] && [ -n "$(ls -A "$out")" ]; then
    say "$out holds files but no page; give an empty folder or a page's" >&2
    exit 1
fi
rm -rf "$out"
mkdir -p "$out"
cp "$build/pomrick.js" "$build/pomrick.wasm" "$build/qtloader.js" "$out/"
cp "$root/src/web/pomrick.html" "$out/"
cp "$fonts/VL-Gothic-Regular.ttf" "$out/"
pyftsubset "$fonts/VL-PGothic-Regular.ttf" --unicodes='U+0020-007E,U+00A0-00FF' \
    --layout-features='*' --name-IDs='*' --name-languages='*' --notdef-outline \
    --output-file="$out/VL-PGothic-Regular-Latin.ttf" >"$build/fonts.log" 2>&1 ||
    { cat "$build/fonts.log" >&2; say "making the Latin part of VL PGothic failed" >&2; exit 1; }
cp /usr/share/doc/fonts-vlgothic/copyright "$out/VL-Gothic-LICENSE.txt"

raw=$(cat "$out"/* | wc -c)
compressed=0
for file in "$out"/*; do
    compressed=$((compressed + $(gzip -9 -c "$file" | wc -c)))
done
say "the page is in $out: $((raw / 1024)) KiB, $((compressed / 1024)) KiB compressed with gzip -9"

$test || exit 0

# The browser test, in the desktop build's suite.
say "running the browser test"
if [ ! -f "$root/tests/web/node_modules/.package-lock.json" ] ||
    [ "$root/tests/web/package-lock.json" -nt "$root/tests/web/node_modules/.package-lock.json" ]; then
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error) ||
        { say "installing puppeteer-core failed" >&2; exit 1; }
fi
cmake --preset release -DPOMRICK_WEB_PAGE="$out" >/dev/null
cmake --build --preset release --target web_reference -- -j "$jobs" >/dev/null ||
    { say "building the desktop build's web_reference failed" >&2; exit 1; }
ctest --preset release -R '^web_page$' --no-tests=error
