#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP are a quit: the game saves the board in play and exits 0, and the
# next start on the same data folder finds that board. Headless, and in a window under
# Xvfb where an X server can run.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

board_of() { python3 -c 'import json, sys; print(json.loads(sys.stdin.readlines()[-1])["board"])' < "$1"; }

printf 'wait-idle\ndump-state\nwait 100000\n' > "$work/hold.txt"
printf 'wait-idle\ndump-state\nquit\n' > "$work/look.txt"

check() {  # check SIGNAL MODE: quit a running game with SIGNAL, then look again
  local signal="$1" mode="$2"
  local dir="$work/d-$signal-$mode"
  rm -f "$work/pid" "$work/rc" "$work/first.txt" "$work/second.txt"
  local run=("$numrise" --seed 5 --data-dir "$dir" --script "$work/hold.txt")
  if [ "$mode" = headless ]; then
    ( "${run[@]}" --headless > "$work/first.txt" 2>/dev/null & echo $! > "$work/pid"; wait $!; echo $? > "$work/rc" ) &
  else
    # The game runs inside the X server's wrapper; the signal goes to the game itself.
    SDL_AUDIODRIVER=dummy xvfb-run -a bash -c '"$@" > "'"$work"'/first.txt" 2>/dev/null & echo $! > "'"$work"'/pid";
      wait $!; echo $? > "'"$work"'/rc"' runner "${run[@]}" &
  fi
  local wrapper=$!
  for _ in $(seq 1 300); do [ -s "$work/first.txt" ] && break; sleep 0.1; done
  if [ ! -s "$work/first.txt" ]; then
    kill -9 "$(cat "$work/pid" 2>/dev/null)" 2>/dev/null
    fail "$signal ($mode): the game did not reach play"
  fi
  kill "-$signal" "$(cat "$work/pid")"
  wait "$wrapper"
  local rc
  rc="$(cat "$work/rc" 2>/dev/null)"
  [ "$rc" = 0 ] || fail "$signal ($mode): exit code ${rc:-unknown}, not 0"
  "$numrise" --headless --seed 9 --data-dir "$dir" --script "$work/look.txt" > "$work/second.txt" 2>/dev/null ||
    fail "$signal ($mode): second start"
  [ "$(board_of "$work/first.txt")" = "$(board_of "$work/second.txt")" ] ||
    fail "$signal ($mode): the board in play was not kept"
}

check TERM headless
check INT headless
check HUP headless
if command -v xvfb-run >/dev/null && xvfb-run -a true 2>/dev/null; then
  check TERM window
  check HUP window
else
  echo "skipped: the window part, no X server can run here"
fi
echo "ok"
