#!/usr/bin/env bash
# A screenshot on a full filesystem is a failure with its reason: exit 3 for the script
# command, exit 1 for --screenshot, and neither a truncated picture nor a temporary file
# is left. The filesystem is a small tmpfs, where this machine lets the test mount one.
set -u
numrise="$1"
work="$(mktemp -d)"
disk="$work/disk"
mkdir -p "$disk"
cleanup() { umount "$disk" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: no tmpfs can be mounted here"
  exit 0
fi
# Fill it to the last block.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
printf 'wait-idle\nscreenshot %s\nquit\n' "$disk/scripted.png" > "$work/shot.txt"

# case: how the picture is asked for | the exit code expected
for how in script option; do
  if [ "$how" = script ]; then
    run=(--script "$work/shot.txt"); expected=3; picture="$disk/scripted.png"
  else
    run=(--frames 30 --screenshot "$disk/option.png"); expected=1; picture="$disk/option.png"
  fi
  "$numrise" --headless --seed 2 --data-dir "$work/data" "${run[@]}" > /dev/null 2> "$work/err.txt"; rc=$?
  [ "$rc" = "$expected" ] || fail "$how: exit $rc, not $expected ($(cat "$work/err.txt"))"
  grep -q "cannot write $picture: write: No space left on device" "$work/err.txt" ||
    fail "$how: the reason is not given: $(cat "$work/err.txt")"
  [ "$(ls "$disk")" = filler ] || fail "$how: left on the full disk: $(ls "$disk")"
done

# With room again the same runs write whole pictures.
rm "$disk/filler"
for how in script option; do
  if [ "$how" = script ]; then run=(--script "$work/shot.txt"); else run=(--frames 30 --screenshot "$disk/option.png"); fi
  "$numrise" --headless --seed 2 --data-dir "$work/data" "${run[@]}" > /dev/null 2> "$work/err.txt" ||
    fail "$how with room: exit $? ($(cat "$work/err.txt"))"
done
for picture in scripted option; do
  head -c 8 "$disk/$picture.png" | od -An -c | grep -q 'P   N   G' || fail "$picture.png is not a PNG"
done
echo "ok"
