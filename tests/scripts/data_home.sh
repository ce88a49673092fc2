#!/usr/bin/env bash
# With neither HOME nor XDG_DATA_HOME the saves go to the home folder the password
# database gives the user, never into the working folder; a user the database does not
# know runs on memory with one log line, and writes nothing anywhere. For the first case
# the database is a file of the test's own, bound over /etc/passwd in a mount namespace
# of the test's own; the second runs as a user id that no one has. Both need root.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
  echo "skipped: not root, or no mount namespace can be made here"
  exit 0
fi
printf 'wait-idle\ntap-cell 0 0\nwait-idle\nquit\n' > "$work/play.txt"
chmod 755 "$work"
mkdir -p "$work/home" "$work/cwd"
chmod 777 "$work/cwd"

# case: who runs the game | where the saves must be
for user in known unknown; do
  find "$work/home" "$work/cwd" -mindepth 1 -delete
  if [ "$user" = known ]; then
    echo "root:x:0:0:player:$work/home:/bin/sh" > "$work/passwd"
    (cd "$work/cwd" && unshare -m sh -c 'mount --bind "$1" /etc/passwd && shift && exec env -u HOME -u XDG_DATA_HOME "$@"' \
      sh "$work/passwd" "$numrise" --headless --seed 5 --script "$work/play.txt") > /dev/null 2> "$work/err.txt"
  else
    nobody=4243
    while getent passwd "$nobody" > /dev/null; do nobody=$((nobody + 1)); done
    (cd "$work/cwd" && setpriv --reuid="$nobody" --regid="$nobody" --clear-groups \
      env -u HOME -u XDG_DATA_HOME "$numrise" --headless --seed 5 --script "$work/play.txt") > /dev/null 2> "$work/err.txt"
  fi
  rc=$?
  [ "$rc" = 0 ] || fail "$user: exit $rc ($(cat "$work/err.txt"))"
  [ -z "$(ls -A "$work/cwd")" ] || fail "$user: the working folder holds $(ls -A "$work/cwd")"
  if [ "$user" = known ]; then
    [ -s "$work/home/.local/share/io.numrise.game/prefs.sqlite" ] ||
      fail "$user: no saves in the password database's home: $(find "$work/home")"
  else
    [ "$(grep -c "no data folder" "$work/err.txt")" = 1 ] && grep -qF "runs on memory only" "$work/err.txt" ||
      fail "$user: the log does not say once that the game runs on memory: $(cat "$work/err.txt")"
  fi
done
echo "ok"
