#!/usr/bin/env bash
# A headless run with nothing left to run (no --frames, no --autoplay, a script without
# quit, or none) rests like a window instead of spinning a core: over two seconds at rest
# it spends a small share of one core, and SIGTERM still quits at once, saving the board.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
board_of() { python3 -c 'import json, sys; print(json.loads(sys.stdin.readlines()[-1])["board"])' < "$1"; }
printf 'wait-idle\ntap-cell 0 0\nwait-idle\ndump-state\n' > "$work/no-quit.txt"
printf 'wait-idle\ndump-state\nquit\n' > "$work/look.txt"
hz="$(getconf CLK_TCK)"

# case: what the run is given
for given in no-script script-without-quit; do
  dir="$work/d-$given"
  run=("$numrise" --headless --seed 5 --data-dir "$dir")
  [ "$given" = script-without-quit ] && run+=(--script "$work/no-quit.txt")
  "${run[@]}" > "$work/out.txt" 2> "$work/err.txt" &
  pid=$!
  if [ "$given" = script-without-quit ]; then
    for _ in $(seq 1 300); do [ -s "$work/out.txt" ] && break; sleep 0.1; done
    [ -s "$work/out.txt" ] || fail "$given: the script did not run"
  fi
  sleep 2
  before="$(ticks "$pid")"
  sleep 2
  spent=$(( $(ticks "$pid") - before ))
  # A run that spins spends the whole two seconds; one at rest a few hundredths.
  [ "$spent" -lt $(( hz / 2 )) ] || fail "$given: $spent ticks of $hz a second spent in two seconds at rest"
  started="$(date +%s%N)"
  kill -TERM "$pid"
  wait "$pid"; rc=$?
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  [ "$rc" = 0 ] || fail "$given: SIGTERM gave exit $rc ($(cat "$work/err.txt"))"
  [ "$took" -lt 900 ] || fail "$given: SIGTERM took $took ms to quit"
  if [ "$given" = script-without-quit ]; then
    "$numrise" --headless --seed 9 --data-dir "$dir" --script "$work/look.txt" > "$work/again.txt" 2>/dev/null ||
      fail "$given: the second start"
    [ "$(board_of "$work/out.txt")" = "$(board_of "$work/again.txt")" ] || fail "$given: the board in play was not saved"
  fi
done
echo "ok"
