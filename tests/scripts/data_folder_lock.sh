#!/usr/bin/env bash
# One running game per data folder: a second start on a folder in use prints one line and
# exits 4 without touching the folder; the folder is free again once the first game ends,
# however it ends; games on two folders run side by side. A lock file that cannot be
# opened in a folder that can be written (a folder or a symlink in its place) stops the
# start the same way, with the reason; only where nothing can be written at all (a
# read-only disk) does the game run without the lock.
set -u
numrise="$1"
work="$(mktemp -d)"
disk="$work/disk"
trap 'kill -9 $(jobs -p) 2>/dev/null; umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait-idle\ndump-state\nwait 100000\n' > "$work/hold.txt"
printf 'wait-idle\nquit\n' > "$work/brief.txt"

# Starts a game that holds the folder $1 and waits until it is in play; its pid is in $held.
hold() {
  "$numrise" --headless --seed 3 --data-dir "$1" --script "$work/hold.txt" > "$work/held.txt" 2>/dev/null &
  held=$!
  for _ in $(seq 1 300); do [ -s "$work/held.txt" ] && return 0; sleep 0.1; done
  fail "the first game on $1 did not reach play"
}

fingerprint() { (cd "$1" && find . -printf "%p %s %T@\n" | sort && find . -type f -exec sha256sum {} + | sort); }

# case: how the first game ends | whether a start on its folder may run afterwards
for ending in quit kill; do
  dir="$work/d-$ending"
  hold "$dir"
  before="$(fingerprint "$dir")"
  "$numrise" --headless --seed 4 --data-dir "$dir" --script "$work/brief.txt" > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 4 ] || fail "$ending: a second start on a folder in use exited $rc, not 4"
  grep -qxF "numrise is already running with the data folder $dir" "$work/err.txt" ||
    fail "$ending: the second start said: $(cat "$work/err.txt")"
  [ "$(wc -l < "$work/err.txt")" = 1 ] || fail "$ending: more than one line: $(cat "$work/err.txt")"
  [ ! -s "$work/out.txt" ] || fail "$ending: the second start printed: $(cat "$work/out.txt")"
  [ "$before" = "$(fingerprint "$dir")" ] || fail "$ending: the second start touched the folder"
  if [ "$ending" = quit ]; then kill -TERM "$held"; else kill -KILL "$held"; fi
  wait "$held" 2>/dev/null
  "$numrise" --headless --seed 4 --data-dir "$dir" --script "$work/brief.txt" > /dev/null 2> "$work/err.txt" ||
    fail "$ending: no start after the first game ended: $(cat "$work/err.txt")"
done

# Two folders, two games at once.
hold "$work/one"
"$numrise" --headless --seed 4 --data-dir "$work/two" --script "$work/brief.txt" > /dev/null 2> "$work/err.txt" ||
  fail "a game on another folder did not run beside the first: $(cat "$work/err.txt")"
kill -TERM "$held"
wait "$held" 2>/dev/null

# case: what stands in the lock file's place | the reason given
for planted in folder dangling-link; do
  dir="$work/p-$planted"
  mkdir -p "$dir"
  if [ "$planted" = folder ]; then
    mkdir "$dir/numrise.lock"; reason="Is a directory"
  else
    ln -s "$work/nowhere" "$dir/numrise.lock"; reason="Too many levels of symbolic links"
  fi
  before="$(fingerprint "$dir")"
  "$numrise" --headless --seed 4 --data-dir "$dir" --script "$work/brief.txt" > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 4 ] || fail "$planted: a start on a folder that cannot be locked exited $rc, not 4"
  grep -qF "numrise: the data folder $dir cannot be locked against a second game ($dir/numrise.lock: $reason)" \
    "$work/err.txt" || fail "$planted: the start said: $(cat "$work/err.txt")"
  [ "$(wc -l < "$work/err.txt")" = 1 ] || fail "$planted: more than one line: $(cat "$work/err.txt")"
  [ ! -s "$work/out.txt" ] || fail "$planted: the start printed: $(cat "$work/out.txt")"
  [ "$before" = "$(fingerprint "$dir")" ] || fail "$planted: the start touched the folder"
done

# A read-only disk takes no lock file and no save: the game runs, on memory, and says so.
mkdir -p "$disk"
if mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
  mkdir "$disk/d"
  mount -o remount,ro "$disk" || fail "remount read-only"
  "$numrise" --headless --seed 4 --data-dir "$disk/d" --script "$work/brief.txt" > /dev/null 2> "$work/err.txt" ||
    fail "a start on a read-only folder exited $? ($(cat "$work/err.txt"))"
  grep -qF "data folder lock not taken ($disk/d/numrise.lock: " "$work/err.txt" ||
    fail "the read-only start did not say why it runs unlocked: $(cat "$work/err.txt")"
else
  echo "skipped: the read-only case, no tmpfs can be mounted here"
fi
echo "ok"
