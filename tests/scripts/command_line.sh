#!/usr/bin/env bash
# The program's command-line contract: exit codes of good and bad invocations, and a
# headless run that writes a screenshot.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$numrise" --version | grep -q '^numrise ' || fail "--version"
"$numrise" --help | grep -q -- '--headless' || fail "--help"
"$numrise" --no-such-option >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown option must exit 2"
for bad in "--renderer" "--renderer opengl"; do
  # shellcheck disable=SC2086
  "$numrise" $bad >/dev/null 2>&1; [ $? -eq 2 ] || fail "$bad must exit 2"
done
"$numrise" --help | grep -q -- '--renderer auto|gpu|software' || fail "--help must name the renderers"

# A window of 8192 pixels a side at most: larger ones would take gigabytes.
for size in 8193x600 600x8193 16384x16384 63x600; do
  out="$("$numrise" --headless --frames 1 --window "$size" --data-dir "$work/d" 2>&1)"; rc=$?
  [ $rc -eq 2 ] || fail "--window $size must exit 2, got $rc"
  echo "$out" | grep -qF -- "--window needs WIDTHxHEIGHT, 64 to 8192 each" || fail "--window $size must say why: $out"
done
"$numrise" --headless --frames 1 --window 8192x64 --data-dir "$work/d" > /dev/null 2>&1 || fail "--window 8192x64 must run"

# A bad line stops the script before the first frame: exit 2 and its line number.
for line in 'jump 3' 'tap nan 10' 'tap 10 4294967296' 'key Tab'; do
  printf 'wait 2\n%s\nquit\n' "$line" > "$work/bad.txt"
  out="$(timeout 60 "$numrise" --headless --data-dir "$work/d" --script "$work/bad.txt" 2>&1)"; rc=$?
  [ $rc -eq 2 ] || fail "bad script line '$line' must exit 2, got $rc"
  echo "$out" | grep -q 'script line 2: ' || fail "bad script message must name line 2: $out"
done

for script in "$work" /dev/zero; do
  out="$("$numrise" --headless --data-dir "$work/d" --script "$script" 2>&1)"; rc=$?
  [ $rc -eq 2 ] || fail "--script $script must exit 2, got $rc"
  echo "$out" | grep -q "not a regular file" || fail "--script $script must say why: $out"
done

"$numrise" --headless --data-dir "$work/d" --frames 5 --screenshot "$work/shot.png" || fail "headless run"
[ -s "$work/shot.png" ] || fail "no screenshot written"
head -c 8 "$work/shot.png" | od -An -c | grep -q 'P   N   G' || fail "screenshot is not a PNG"
echo "ok"
