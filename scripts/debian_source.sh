#!/usr/bin/env bash
# Fetches and unpacks a Debian source package, checked against the archive's
# signed indexes, without touching the system's own package lists.
#
#   scripts/debian_source.sh PACKAGE VERSION DIR
#
# Unpacks PACKAGE at VERSION (with Debian's patches applied) under DIR and
# prints the path of the source tree. A tree already unpacked there is used
# as it is.
#
# The machine's sources name binary packages only. apt drops the lists of any
# source it was not given, so it gets a private sources folder, lists and
# cache: the system's sources once more, as they are, and a deb-src copy of
# them. Needs dpkg-dev (dpkg-source); runs as any user.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 PACKAGE VERSION DIR" >&2
    exit 2
fi
package=$1 version=$2 dir=$3
tree=$dir/${package}_$version

if [ -f "$tree/.debian-source-complete" ]; then
    echo "$tree"
    exit 0
fi

mkdir -p "$dir"
work=$(mktemp -d "$dir/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial" "$work/download"

system_sources=(/etc/apt/sources.list.d/*.sources)
if [ ! -e "${system_sources[0]}" ]; then
    echo "debian_source: no deb822 sources in /etc/apt/sources.list.d to copy" >&2
    exit 1
fi
for file in "${system_sources[@]}"; do
    name=$(basename "$file" .sources)
    cp "$file" "$work/sources.list.d/$name.sources"
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/sources.list.d/$name-src.sources"
done

apt_options=(
    -o Dir::Etc::SourceParts="$work/sources.list.d"
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::State::Lists="$work/lists"
    -o Dir::Cache="$work/cache"
    -o Debug::NoLocking=1
    # apt drops to its own user to download, which cannot write here.
    -o APT::Sandbox::User="$(id -un)"
)
log=$work/apt.log
if ! apt-get "${apt_options[@]}" update >"$log" 2>&1; then
    echo "debian_source: apt-get update failed:" >&2
    cat "$log" >&2
    exit 1
fi
if ! (cd "$work/download" && apt-get "${apt_options[@]}" source --download-only "$package=$version") >>"$log" 2>&1; then
    echo "debian_source: apt-get source $package=$version failed:" >&2
    cat "$log" >&2
    exit 1
fi

dsc=("$work/download/"*.dsc)
rm -rf "$work/tree"
if ! dpkg-source -x "${dsc[0]}" "$work/tree" >>"$log" 2>&1; then
    echo "debian_source: dpkg-source could not unpack ${dsc[0]}:" >&2
    cat "$log" >&2
    exit 1
fi
touch "$work/tree/.debian-source-complete"
rm -rf "$tree"
mv "$work/tree" "$tree"
echo "$tree"
