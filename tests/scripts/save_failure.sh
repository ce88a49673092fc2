#!/usr/bin/env bash
# A save that cannot be written, on a full and on a read-only filesystem (a small tmpfs,
# where this machine lets the test mount one): the game plays on, the log says it once
# however many saves fail, the player sees "Progress can't be saved: <reason>", and the
# store file is left as it was.
set -u
numrise="$1"
work="$(mktemp -d)"
disk="$work/disk"
mkdir -p "$disk"
cleanup() { umount "$disk" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: no tmpfs can be mounted here"
  exit 0
fi
printf 'wait-idle\nquit\n' > "$work/first.txt"
# Three saves: after a move, and on the pause button twice.
printf 'wait-idle\ntap-cell 0 0\nwait-idle\npress UI_PAUSE\nwait 2\ndump-state\nkey Escape\nwait 2\npress UI_PAUSE\nwait 2\nquit\n' \
  > "$work/play.txt"

# case: how the filesystem fails | the reason the game gives
for trouble in full read-only; do
  umount "$disk"
  mount -t tmpfs -o size=512k tmpfs "$disk" || fail "remount"
  "$numrise" --headless --seed 3 --data-dir "$disk/d" --script "$work/first.txt" > /dev/null 2>&1 ||
    fail "$trouble: the first start"
  if [ "$trouble" = full ]; then
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
    reason="database or disk is full"
  else
    mount -o remount,ro "$disk" || fail "remount read-only"
    reason="attempt to write a readonly database"
  fi
  before="$(sha256sum "$disk/d/prefs.sqlite")"
  "$numrise" --headless --seed 3 --data-dir "$disk/d" --script "$work/play.txt" > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 0 ] || fail "$trouble: exit $rc ($(cat "$work/err.txt"))"
  [ "$(grep -c "changes not written" "$work/err.txt")" = 1 ] || fail "$trouble: the log: $(cat "$work/err.txt")"
  grep -qF "changes not written ($reason)" "$work/err.txt" || fail "$trouble: the reason: $(cat "$work/err.txt")"
  python3 - "$work/out.txt" "Progress can't be saved: $reason" <<'PY' || fail "$trouble: the notice: $(tail -1 "$work/out.txt")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["ui"]["toast"] == sys.argv[2], state["ui"]["toast"]
PY
  [ "$before" = "$(sha256sum "$disk/d/prefs.sqlite")" ] || fail "$trouble: the store file changed"
done

# Many games in a row on a full disk, on a 3 x 3 board that ends quickly: every game over
# fails to save the progress and the list of best games, and the log says it once.
umount "$disk"
mount -t tmpfs -o size=512k tmpfs "$disk" || fail "remount"
cp -r "$(cd "$(dirname "$0")/../../assets" && pwd)" "$work/assets"
sed -i 's/"size": 5,/"size": 3,/' "$work/assets/board_data.json"
"$numrise" --headless --seed 3 --data-dir "$disk/d" --assets "$work/assets" --script "$work/first.txt" > /dev/null 2>&1 ||
  fail "many games: the first start"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
"$numrise" --headless --seed 3 --data-dir "$disk/d" --assets "$work/assets" --autoplay 200 > "$work/out.txt" 2> "$work/err.txt" ||
  fail "many games: exit $? ($(cat "$work/err.txt"))"
games="$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).read().splitlines()[-1])["games"])' "$work/out.txt")"
[ "$games" -ge 5 ] || fail "many games: only $games games were played"
[ "$(grep -cE "not written|could not be" "$work/err.txt")" = 1 ] ||
  fail "many games: $games games logged: $(grep -E "not written|could not be" "$work/err.txt")"
echo "ok"
