#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and checks the result: exactly
# the expected files, metadata the desktop validators accept and that agrees
# with itself, manual pages and a changelog compressed as Debian wants them
# and pages that render cleanly, and icons that are whole-number blow-ups of
# the pixel art.
#
#   tests/test_install.sh <build dir> <project version>
set -euo pipefail

build=$1
version=$2
app_id=io.github.pomrick.Pomrick
source=$(cd "$(dirname "$0")/.." && pwd)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
    echo "test_install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$stage" >/dev/null

icon() { echo "share/icons/hicolor/$1x$1/apps/$app_id.png"; }
expected=$(printf '%s\n' \
    bin/pomrick \
    "share/applications/$app_id.desktop" \
    "share/metainfo/$app_id.metainfo.xml" \
    share/doc/pomrick/copyright \
    share/doc/pomrick/changelog.gz \
    share/man/man1/pomrick.1.gz \
    share/man/ja/man1/pomrick.1.gz \
    "$(icon 16)" "$(icon 32)" "$(icon 48)" "$(icon 64)" "$(icon 128)" "$(icon 256)" | sort)
actual=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "installed files differ from the expected list (< expected, > installed)"
fi

# The installed program must start on its own (no build-tree paths) and, with
# no display at all, say so in one line rather than abort.
[ -x "$stage/bin/pomrick" ] || fail "bin/pomrick is not executable"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/pomrick" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "pomrick without a display exited with $status, not 1"
[ "$(echo "$message" | wc -l)" -eq 1 ] && [[ $message == pomrick:*display* ]] ||
    fail "pomrick without a display printed: $message"

desktop=$stage/share/applications/$app_id.desktop
metainfo=$stage/share/metainfo/$app_id.metainfo.xml

# The validators exit 0 on warnings, so any output at all counts as failure.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
# Pedantic and informational notes may stay (the reverse-DNS id has capitals;
# the newer <developer> tag is unknown to this AppStream), warnings may not.
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
! grep -q '^[EW]:' <<<"$report" || fail "appstreamcli: $report"

# The pieces must name one another: the entry the program's windows point
# at, the icon that is installed, the command that is installed, and the
# release this build is.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$app_id" ] || fail "desktop entry Icon=$(key Icon), not $app_id"
[ "$(key Exec)" = pomrick ] || fail "desktop entry Exec=$(key Exec), not pomrick"
# On X11 a shell matches the windows to the entry by their class, pomrick.
[ "$(key StartupWMClass)" = pomrick ] || fail "desktop entry StartupWMClass=$(key StartupWMClass), not pomrick"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "metainfo has no release entry for version $version"

# Debian wants manual pages and the changelog compressed with gzip -9 and no
# name or time stamp in the header, so that rebuilds are identical.
man_en=$stage/share/man/man1/pomrick.1.gz
man_ja=$stage/share/man/ja/man1/pomrick.1.gz
changelog=$stage/share/doc/pomrick/changelog.gz
python3 - "$man_en" "$man_ja" "$changelog" <<'PY'
import gzip, struct, sys

errors = []
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    if data[:3] != b'\x1f\x8b\x08':
        errors.append(f'{path}: not gzip data')
        continue
    flags, mtime, extra = data[3], struct.unpack('<I', data[4:8])[0], data[8]
    if flags & 0x08:
        errors.append(f'{path}: carries a file name (gzip without -n)')
    if mtime:
        errors.append(f'{path}: carries a time stamp (gzip without -n)')
    if extra != 2:
        errors.append(f'{path}: not compressed at the highest level (gzip without -9)')
    gzip.decompress(data)
if errors:
    sys.exit('test_install: ' + '\n'.join(errors))
PY

# The newest changelog entry is this release, and the Debian copyright file
# carries the licence word for word.
history=$(gzip -dc "$changelog")
head=${history%%$'\n'*}
[[ $head == "pomrick ($version) "* ]] || fail "changelog starts with '$head', not version $version"
# " -- name <address>  Fri, 18 Dec 2026 12:00:00 +0900" gives 2026-12-18.
day=$(sed -n 's/^ -- .*>  [A-Z][a-z]*, \([0-9]\{1,2\} [A-Z][a-z]* [0-9]\{4\}\) .*/\1/p' <<<"$history" | sed -n 1p)
[ -n "$day" ] || fail "no date in the newest changelog entry"
release_date=$(date -d "$day" +%F)
# The stand-alone "License: Expat" paragraph, without its one-space indent.
licence=$(awk -v RS= '/^License: Expat\n/' "$stage/share/doc/pomrick/copyright" | sed '1d; s/^ //; s/^\.$//')
[ "$licence" = "$(sed '1,4d' "$source/LICENSE")" ] ||
    fail "the Expat licence in doc/pomrick/copyright differs from LICENSE"

# Each page renders without a single groff warning (as lintian renders it),
# names the program for whatis, and ends with this version and the date of
# its release. man-db is what renders pages on Debian, and it sets groff up
# for Japanese (-mja) for pages under ja/; without man-db, groff alone checks
# the source.
for page in "$man_en" "$man_ja"; do
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    elif command -v groff >/dev/null; then
        language=()
        [ "$page" != "$man_ja" ] || language=(-mja)
        warnings=$(gzip -dc "$page" | groff -k "${language[@]}" -man -Tutf8 -ww -z 2>&1)
        text=$(gzip -dc "$page" | groff -k "${language[@]}" -man -Tutf8 -P-cbou 2>/dev/null)
    else
        echo "test_install: neither man-db nor groff is installed; not rendering $page"
        continue
    fi
    [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
    footer=$(grep -v '^$' <<<"$text" | tail -n 1 | tr -s ' ')
    [ "$footer" = "pomrick $version $release_date POMRICK(1)" ] ||
        fail "$page ends with '$footer', not pomrick $version of $release_date"
    if command -v lexgrog >/dev/null; then
        whatis=$(LC_ALL=C.UTF-8 lexgrog "$page") || fail "lexgrog finds no NAME line in $page: $whatis"
        [[ $whatis == *': "pomrick - '* ]] || fail "$page has the whatis entry $whatis"
    fi
done

# The controls are named in Japanese. Under LANG=C man renders in ASCII, where
# troff has no Japanese glyphs: the English page then names each control by
# an English gloss and its access key, without a single warning; in a UTF-8
# locale it keeps the Japanese names. Both pages give F1 for the about box.
if command -v man >/dev/null; then
    # The page as one line of words, unhyphenated, to look for names in.
    words() { # words LOCALE PAGE
        LC_ALL=$1 MANWIDTH=200 MANROFFOPT=-rHY=0 man -l "$2" 2>/dev/null | tr '\n' ' ' | tr -s ' '
    }
    warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l -Z "$man_en" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$man_en renders with warnings under LANG=C: $warnings"
    ascii=$(words C "$man_en")
    ! LC_ALL=C grep -q '[^ -~]' <<<"$ascii" || fail "$man_en under LANG=C is not plain ASCII"
    for name in "press the button calculate (G)." "the button have a look (V) fills" \
        "Presses calculate (G), or the button that has the focus" "Presses quit (Q), which ends" \
        "the boxes height (T), weight (W) and body-fat percentage (F)." \
        "the options sex (S), age (A) and kind of hamster (H)." "the button reads recalculate (G)." \
        "Presses clear all (C), which" "F1 Opens the about box" "pomrick is a small"; do
        [[ $ascii == *"$name"* ]] || fail "$man_en under LANG=C does not say '$name'"
    done
    utf8=$(words C.UTF-8 "$man_en")
    for name in "pomrick (ポムリック) is a small" "press the button 計算実行 (calculate)." \
        "the button 見てみよう (have a look) fills" "the boxes 身長 (height), 体重 (weight) and 体脂肪率 (body-fat percentage)." \
        "the options 性別 (sex), 年齢 (age) and はむの種類 (kind of hamster)." \
        "the button reads 再計算実行 (recalculate)." "Presses 全消去 (clear all)" "Presses 終了 (quit)."; do
        [[ $utf8 == *"$name"* ]] || fail "$man_en in a UTF-8 locale does not say '$name'"
    done
    japanese=$(words C.UTF-8 "$man_ja" | tr -d ' ')
    for name in "F1ハムスターの絵をクリックしたときと同じように、バージョン情報を開きます。" \
        "ハムスターの絵をクリックするか、F1キーを押すと開きます。"; do
        [[ $japanese == *"$name"* ]] || fail "$man_ja does not say '$name'"
    done
fi

python3 - "$stage/share/icons/hicolor" "$app_id" <<'PY'
import struct, sys, zlib

root, app_id = sys.argv[1], sys.argv[2]

def read_png(path):
    """Pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b, a)."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', f'{path}: not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, \
                f'{path}: unsupported PNG layout (depth {depth}, colour type {colour})'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return rows

icons = {n: read_png(f'{root}/{n}x{n}/apps/{app_id}.png') for n in (16, 32, 48, 64, 128, 256)}
errors = []
for n, rows in icons.items():
    if len(rows) != n or any(len(r) != n for r in rows):
        errors.append(f'{n} px icon is {len(rows[0])}x{len(rows)}')
        continue
    alphas = {p[3] for r in rows for p in r}
    # Pixel art has no half-covered pixels; anything else is smoothing.
    if not alphas <= {0, 255}:
        errors.append(f'{n} px icon has partly transparent pixels')
    if 0 not in alphas or 255 not in alphas:
        errors.append(f'{n} px icon is not a figure on a transparent ground')

for big, small, factor in ((48, 16, 3), (64, 32, 2), (128, 32, 4), (256, 32, 8)):
    b, s = icons[big], icons[small]
    bad = [(x, y) for y in range(big) for x in range(big) if b[y][x] != s[y // factor][x // factor]]
    if bad:
        errors.append(f'{big} px icon is not the {small} px one times {factor}, first at {bad[0]}')

# The 16 px icon is its own drawing, not the 32 px one shrunk.
if all(icons[16][y][x] == icons[32][2 * y][2 * x] for y in range(16) for x in range(16)):
    errors.append('16 px icon is the 32 px one shrunk, not the 16 px art')

if errors:
    sys.exit('test_install: ' + '\n'.join(errors))
PY
echo "test_install: all checks passed"
