# Qt built for another platform (the browser, Windows) from Debian's
# qt6-base source package, once for each set of inputs, and kept outside
# the checkout, in ${XDG_CACHE_HOME:-~/.cache}/pomrick/, where every checkout
# on the machine finds it. Sourced by scripts/web.sh and scripts/windows.sh,
# which set script_name, qt_platform (the cache folder's word for the
# platform), qt_label (the messages'), qt_configure (Qt's configure options)
# and qt_cmake (CMake's, after them).
# shellcheck shell=bash disable=SC2034,SC2154

qt_version=6.4.2
debian_version=6.4.2+dfsg-10
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/pomrick
qt_debian_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/debian_source.sh

say() { echo "$script_name: $*"; }

# Sets jobs to the jobs asked for, at most one a processor, and cpus to the
# processors.
set_jobs() {
    jobs=$1
    cpus=$(nproc)
    [ "$jobs" -le "$cpus" ] || jobs=$cpus
}

# Sets qt_key to a digest of everything given (Debian's version, the
# compiler, the configure options: whatever the build depends on), and
# qt_prefix to where the Qt built from them is kept; a change of any of them
# builds anew beside the old one.
set_qt_prefix() {
    qt_key=$(printf '%s\n' "$@" | sha256sum | cut -c 1-12)
    qt_prefix=$qt_cache/qt-$qt_version-$qt_platform-$qt_key
}

qt_built() { [ -f "$qt_prefix/.complete" ]; }

# stop_past_deadline DEADLINE SECONDS WHAT BUILD: where DEADLINE (seconds
# since 1970) is set and WHAT, which would take SECONDS, would end past it,
# says so and exits with status 3, leaving BUILD out.
stop_past_deadline() {
    local deadline=$1 seconds=$2 what=$3 build=$4
    [ -n "$deadline" ] || return 0
    local now
    now=$(date +%s)
    if [ $((now + seconds)) -gt "$deadline" ]; then
        say "$what would take about $((seconds / 60)) minutes on $cpus processors ($jobs jobs)," \
            "but only $(((deadline - now) / 60)) minutes are left: $build is not made this time"
        exit 3
    fi
}

# build_qt_once MINUTES [CMAKE_OPTION...]: builds Qt into qt_prefix unless it
# is built there, one build at a time for each key, whichever checkout asks:
# a second run waits for the first and then uses it. MINUTES is what the
# build is expected to take, for the message; CMAKE_OPTION... go to Qt's
# CMake after qt_cmake, outside the key (a path whose file the key holds by
# its contents).
build_qt_once() {
    qt_built && return 0
    mkdir -p "$qt_cache"
    exec 9>"$qt_cache/qt-$qt_version-$qt_platform-$qt_key.lock"
    flock 9
    qt_built || build_qt "$@"
    exec 9>&-
}

build_qt() {
    local minutes=$1
    shift
    local started=$SECONDS
    say "building Qt $qt_version for $qt_label into $qt_prefix (once; about $minutes minutes with $jobs jobs)"
    local source
    source=$("$qt_debian_source" qt6-base "$debian_version" "$qt_cache/source")
    local build=$qt_cache/qt-build-$qt_platform-$qt_key
    rm -rf "$build" "$qt_prefix"
    mkdir -p "$build"
    local log=$build/build.log
    say "configuring (log: $log)"
    if ! (cd "$build" && "$source/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- "$@" "${qt_cmake[@]}") \
        >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        say "configuring Qt failed; the whole log is $log" >&2
        exit 1
    fi
    local configured=$SECONDS
    say "compiling"
    if ! (cmake --build "$build" --parallel "$jobs" && cmake --install "$build") >>"$log" 2>&1; then
        tail -n 60 "$log" >&2
        say "building Qt failed; the whole log is $log" >&2
        exit 1
    fi
    touch "$qt_prefix/.complete"
    rm -rf "$build"
    say "Qt for $qt_label built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" \
        "(configuring $((configured - started)) s)"
}
