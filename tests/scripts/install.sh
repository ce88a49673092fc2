#!/usr/bin/env bash
# The game installs like other software: `cmake --install` into a temporary DESTDIR gives
# the program in games/, its data in share/games/numrise, the manual page, the copyright
# and changelog, a valid desktop entry, icons and AppStream metainfo, and no copy of the
# system's font; the installed program plays a whole game headless from another working
# folder, draws its text in the system's font and reads the installed configuration (a
# broken installed file stops it); --assets and NUMRISE_ASSETS point it at another
# configuration folder; `cpack -G DEB` makes a package that depends on the libraries the
# program links and on the font, that lintian passes without an error or a warning, and
# whose program finds its data in the package's own layout.
set -u
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install.txt" 2>&1 ||
  fail "cmake --install: $(tail -5 "$work/install.txt")"
share="$root/usr/share"
data="$share/games/numrise"
game="$root/usr/games/numrise"
for f in "$game" "$data/board_data.json" "$data/secure_store.json" "$data/sounds/merge.wav" "$data/sounds/music.wav" \
  "$share/man/man6/numrise.6.gz" "$share/doc/numrise/copyright" "$share/doc/numrise/changelog.gz" \
  "$share/applications/io.numrise.game.desktop" "$share/metainfo/io.numrise.game.metainfo.xml"; do
  [ -s "$f" ] || fail "not installed: ${f#"$root"}"
done
found="$(find "$root" -name '*.ttf')"
[ -z "$found" ] || fail "a copy of a font is installed: $found"
head -1 "$share/doc/numrise/copyright" | grep -qF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
version="$("$game" --version | cut -d' ' -f2)"
gzip -dc "$share/doc/numrise/changelog.gz" | head -1 | grep -qF "numrise ($version)" ||
  fail "the changelog's latest entry is not version $version"
for size in 64 128 256; do
  python3 - "$share/icons/hicolor/${size}x${size}/apps/io.numrise.game.png" "$size" <<'PY' ||
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", data[16:24]) == (int(sys.argv[2]),) * 2, struct.unpack(">II", data[16:24])
PY
    fail "icon ${size}x${size}"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$share/applications/io.numrise.game.desktop" || fail "desktop-file-validate"
else
  echo "skipped: desktop-file-validate is not installed"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$share/metainfo/io.numrise.game.metainfo.xml" > "$work/as.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/as.txt")"
else
  echo "skipped: appstreamcli is not installed"
fi

# One whole game by the built-in player, from a folder that is neither tree.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || fail "cd"
"$game" --headless --seed 7 --autoplay 200 --data-dir "$work/data" > "$work/out.txt" 2> "$work/err.txt" ||
  fail "the installed game: exit $? ($(cat "$work/err.txt"))"
python3 - "$work/out.txt" <<'PY' || fail "result line: $(cat "$work/out.txt")"
import json, sys
result = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert result["moves"] == 200 and result["games"] >= 1, result
PY
[ -s "$work/data/prefs.sqlite" ] || fail "the installed game saved nothing"
"$game" --headless --frames 2 --data-dir "$work/data" --screenshot "$work/shot.png" 2> "$work/err.txt" ||
  fail "the installed game drew no picture: $(cat "$work/err.txt")"
! grep -qi 'font' "$work/err.txt" || fail "the installed game has no font: $(cat "$work/err.txt")"

# The installed files are the ones read: a broken one stops the start, naming it; the
# same file given through --assets or NUMRISE_ASSETS stops it the same way.
cp -r "$data" "$work/designer"
printf '{"size": "five"}\n' > "$data/board_data.json"
"$game" --headless --frames 1 --data-dir "$work/data" > /dev/null 2> "$work/err.txt"; rc=$?
[ "$rc" = 2 ] || fail "a broken installed board_data.json exited $rc, not 2"
grep -qF "$data/board_data.json" "$work/err.txt" || fail "the message does not name the file: $(cat "$work/err.txt")"
cp "$work/designer/board_data.json" "$data/board_data.json"
printf '{"timeServerHost": 5}\n' > "$work/designer/services.json"
"$game" --headless --frames 1 --data-dir "$work/data" --assets "$work/designer" > /dev/null 2> "$work/err.txt"; rc=$?
[ "$rc" = 2 ] && grep -qF "$work/designer/services.json: field 'timeServerHost'" "$work/err.txt" ||
  fail "--assets: exit $rc, $(cat "$work/err.txt")"
NUMRISE_ASSETS="$work/designer" "$game" --headless --frames 1 --data-dir "$work/data" > /dev/null 2> "$work/err.txt"; rc=$?
[ "$rc" = 2 ] && grep -qF "$work/designer/services.json" "$work/err.txt" ||
  fail "NUMRISE_ASSETS: exit $rc, $(cat "$work/err.txt")"
"$game" --headless --frames 1 --data-dir "$work/data" --assets "$work/none" > /dev/null 2> "$work/err.txt"; rc=$?
[ "$rc" = 2 ] || fail "--assets on a missing folder exited $rc, not 2"

if command -v cpack > /dev/null && command -v dpkg-deb > /dev/null && command -v dpkg-shlibdeps > /dev/null; then
  (cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.txt" 2>&1) || fail "cpack: $(tail -5 "$work/cpack.txt")"
  deb="$(ls "$work"/package/*.deb 2>/dev/null | head -1)"
  [ -n "$deb" ] || fail "cpack made no package"
  depends="$(dpkg-deb -f "$deb" Depends)"
  for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 libssl3 fonts-dejavu-core; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
  done
  # The package's own tree: its program reads the data beside it, not the build tree's.
  dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x"
  unpacked="$work/unpacked/usr/share/games/numrise/board_data.json"
  [ -x "$work/unpacked/usr/games/numrise" ] && [ -s "$unpacked" ] || fail "the package has no usr/games/numrise and its data"
  printf '{"size": "five"}\n' > "$unpacked"
  "$work/unpacked/usr/games/numrise" --headless --frames 1 --data-dir "$work/data" > /dev/null 2> "$work/err.txt"; rc=$?
  [ "$rc" = 2 ] && grep -qF "$unpacked" "$work/err.txt" || fail "the packaged program read other data: exit $rc, $(cat "$work/err.txt")"
  if command -v lintian > /dev/null; then
    lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
    ! grep -E '^[EW]: ' "$work/lintian.txt" || fail "lintian: $(cat "$work/lintian.txt")"
  else
    echo "skipped: lintian is not installed"
  fi
else
  echo "skipped: the Debian package, no cpack or dpkg tools here"
fi
echo "ok"
