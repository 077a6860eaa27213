#!/usr/bin/env bash
# Runs the browser test (test_page.mjs) on the page scripts/web.sh wrote:
# draws the desktop build's pictures to compare with, then drives the page in
# headless Chromium.
#
#   tests/web/run_web_test.sh PAGE_DIR WEB_REFERENCE
#
# The suite has this test only once a page has been built; scripts/web.sh
# --test builds one and runs it.
set -u
page=$1 reference_program=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -f "$page/pomrick.wasm" ]; then
    echo "run_web_test: no web page in $page: scripts/web.sh builds it" >&2
    exit 1
fi
for tool in node chromium; do
    command -v "$tool" >/dev/null || { echo "run_web_test: $tool is missing (scripts/install-deps.sh web)" >&2; exit 1; }
done
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    echo "run_web_test: puppeteer-core is not installed in $here (scripts/web.sh installs it)" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pomrick-web-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The desktop build in the font the page brings, VL Gothic (which the
# program falls back to where the desktop font has no Japanese), with Qt's
# own palette and style, offscreen, for a visitor who reads Japanese. In a
# browser Qt draws text unhinted and in grey levels, without fontconfig; the
# desktop build is given the same.
mkdir -p "$work/reference"
cat >"$work/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
CONF
if ! env -u QT_QPA_PLATFORMTHEME FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 \
    LC_ALL=C.UTF-8 LANGUAGE=ja XDG_RUNTIME_DIR="$work" "$reference_program" "$work/reference"; then
    echo "run_web_test: the desktop build's pictures could not be drawn" >&2
    exit 1
fi
# Screenshots are kept where CTest runs the test, for a look after a failure.
artifacts=$PWD/web-test-screenshots
rm -rf "$artifacts"
# A private home for Chromium's profile, fonts cache and crash reports.
export HOME=$work/home
mkdir -p "$HOME"
node "$here/test_page.mjs" "$page" "$work/reference" "$artifacts"
