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

"$root/scripts/install-deps.sh" web
jobs=${POMRICK_WEB_JOBS:-6}
cpus=$(nproc)
[ "$jobs" -le "$cpus" ] || jobs=$cpus

qt_version=6.4.2
debian_version=6.4.2+dfsg-10
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
# Static, single-threaded, only what a Widgets program needs. OpenGL stays
# on: the wasm backing store draws through WebGL.
qt_configure=(
    -platform wasm-emscripten -qt-host-path /usr -static -release
    -no-feature-thread -nomake examples -nomake tests
    -no-feature-network -no-feature-sql -no-dbus -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
)
qt_cmake=(-DCMAKE_TOOLCHAIN_FILE=$emscripten_toolchain -DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/pomrick
emscripten_version=$(emcc --version | head -n 1)
key=$(printf '%s\n' "$debian_version" "$emscripten_version" "${qt_configure[@]}" "${qt_cmake[@]}" |
      sha256sum | cut -c 1-12)
qt_prefix=$cache/qt-$qt_version-wasm-$key

say() { echo "web.sh: $*"; }

# Qt's CMake wants an emsdk folder: it reads EMSCRIPTEN_ROOT from
# $EMSDK/.emscripten and runs emcc from there. Debian installs emscripten
# without one, so a stand-in points at Debian's tools.
make_emsdk() {
    local emsdk=$cache/emsdk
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
estimate_first_run_seconds() {
    echo $((6 * 60 + 45 * 60 / jobs + 2 * 60 + 8 * 60 / jobs))
}

build_qt() {
    local started=$SECONDS
    say "building Qt $qt_version for WebAssembly into $qt_prefix (once; with the program, about $(($(estimate_first_run_seconds) / 60)) minutes with $jobs jobs)"
    local source
    source=$("$root/scripts/debian_source.sh" qt6-base "$debian_version" "$cache/source")
    local build=$cache/qt-build-wasm-$key
    rm -rf "$build" "$qt_prefix"
    mkdir -p "$build"
    local log=$build/build.log
    say "configuring (log: $log)"
    if ! (cd "$build" && "$source/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- "${qt_cmake[@]}") >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        say "configuring Qt failed; the whole log is $log" >&2
        exit 1
    fi
    say "compiling"
    if ! (cmake --build "$build" --parallel "$jobs" && cmake --install "$build") >>"$log" 2>&1; then
        tail -n 60 "$log" >&2
        say "building Qt failed; the whole log is $log" >&2
        exit 1
    fi
    touch "$qt_prefix/.complete"
    rm -rf "$build"
    say "Qt for WebAssembly built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

make_emsdk
if [ ! -f "$qt_prefix/.complete" ] && [ -n "$deadline" ]; then
    estimate=$(estimate_first_run_seconds)
    now=$(date +%s)
    if [ $((now + estimate)) -gt "$deadline" ]; then
        say "Qt for WebAssembly is not built yet; with it, this run would take about $((estimate / 60)) minutes" \
            "on $cpus processors ($jobs jobs), and only $(((deadline - now) / 60)) are left: the web build is not made this time"
        exit 3
    fi
fi
# One Qt build at a time: a second run waits for the first and then uses it.
mkdir -p "$cache"
exec 9>"$cache/qt-$qt_version-wasm-$key.lock"
flock 9
[ -f "$qt_prefix/.complete" ] || build_qt
exec 9>&-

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
