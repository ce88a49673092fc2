#!/usr/bin/env bash
# An installed program whose share folder is missing stops with exit 2 and names the
# file it looked for, instead of quietly playing with the build tree that it was built
# in; the same program in its build tree plays.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/prefix/games" "$work/elsewhere"
cp "$numrise" "$work/prefix/games/numrise"
cd "$work/elsewhere" || fail "cd"
"$work/prefix/games/numrise" --headless --frames 3 --data-dir "$work/data" > /dev/null 2> "$work/err.txt"
rc=$?
[ "$rc" = 2 ] || fail "an installed game without its data exited $rc, not 2 ($(cat "$work/err.txt"))"
grep -qF "numrise: $work/prefix/share/games/numrise/board_data.json: cannot open the file" "$work/err.txt" ||
  fail "the message does not name the missing file: $(cat "$work/err.txt")"
"$numrise" --headless --frames 3 --data-dir "$work/data" > /dev/null 2> "$work/err.txt" ||
  fail "the program in its build tree: exit $? ($(cat "$work/err.txt"))"
echo "ok"
