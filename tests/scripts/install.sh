#!/usr/bin/env bash
# The game installs like other software: `cmake --install` into a temporary DESTDIR gives
# the program, its data in share/numrise, a valid desktop entry, icons and AppStream
# metainfo; the installed program plays a whole game headless from another working folder
# and reads the installed configuration (a broken installed file stops it); --assets and
# NUMRISE_ASSETS point it at another configuration folder; `cpack -G DEB` makes a package
# that depends on the libraries the program links.
set -u
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install.txt" 2>&1 ||
  fail "cmake --install: $(tail -5 "$work/install.txt")"
share="$root/usr/share"
game="$root/usr/bin/numrise"
for f in "$game" "$share/numrise/board_data.json" "$share/numrise/secure_store.json" \
  "$share/numrise/sounds/merge.wav" "$share/numrise/sounds/music.wav" "$share/numrise/fonts/DejaVuSans-Bold.ttf" \
  "$share/applications/io.numrise.game.desktop" "$share/metainfo/io.numrise.game.metainfo.xml"; do
  [ -s "$f" ] || fail "not installed: ${f#"$root"}"
done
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

# The installed files are the ones read: a broken one stops the start, naming it; the
# same file given through --assets or NUMRISE_ASSETS stops it the same way.
cp -r "$share/numrise" "$work/designer"
printf '{"size": "five"}\n' > "$share/numrise/board_data.json"
"$game" --headless --frames 1 --data-dir "$work/data" > /dev/null 2> "$work/err.txt"; rc=$?
[ "$rc" = 2 ] || fail "a broken installed board_data.json exited $rc, not 2"
grep -qF "$share/numrise/board_data.json" "$work/err.txt" || fail "the message does not name the file: $(cat "$work/err.txt")"
cp "$work/designer/board_data.json" "$share/numrise/board_data.json"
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
  for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 libssl3; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
  done
  dpkg-deb -c "$deb" | grep -q '\./usr/bin/numrise$' || fail "the package has no usr/bin/numrise"
  dpkg-deb -c "$deb" | grep -q 'usr/share/numrise/board_data.json' || fail "the package has no data"
else
  echo "skipped: the Debian package, no cpack or dpkg tools here"
fi
echo "ok"
