#!/usr/bin/env bash
# --daily through the real program: one date deals one board whatever --seed says, two
# dates two boards (the far ends of the world's time zones are always on two dates), each
# the board that --replay deals from the day's record header "1.d<YYYYMMDD>..."; a value
# given to --daily, a board configuration without the day's settings and a daily record
# of a day that does not exist exit 2 and say why.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait-idle\ndump-state\nquit\n' > "$work/dump.txt"
daily() {  # daily NAME TZ SEED: the state of a daily run in $work/NAME.json
  TZ="$2" "$numrise" --headless --daily --seed "$3" --data-dir "$work/$1" --script "$work/dump.txt" \
    2> "$work/err.txt" | grep '^{' | tail -n 1 > "$work/$1.json" || fail "$1: $(cat "$work/err.txt")"
  [ -s "$work/$1.json" ] || fail "$1: no state ($(cat "$work/err.txt"))"
}
replayed() {  # replayed NAME: the board --replay deals from the header of the day in NAME.json
  local day
  day=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["daily"]["day"].replace("-", ""))' \
    "$work/$1.json")
  printf '1.d%s.n5.k0.u5.b30.\n' "$day" > "$work/$1.record"
  "$numrise" --replay "$work/$1.record" > "$work/$1.replayed" 2> "$work/err.txt" \
    || fail "replaying $(cat "$work/$1.record"): $(cat "$work/err.txt")"
}

# Two seeds on one date: the run is retried when midnight came between the two.
for _ in 1 2; do
  daily east1 Etc/GMT-14 1
  daily east99 Etc/GMT-14 99
  same=$(python3 -c 'import json, sys; a, b = (json.load(open(f))["daily"] for f in sys.argv[1:]); print(a == b)' \
    "$work/east1.json" "$work/east99.json")
  [ "$same" = True ] && break
done
daily west Etc/GMT+12 1
for name in east1 east99 west; do replayed "$name"; done
python3 - "$work" <<'PY' || fail "the boards: $(cat "$work"/east1.json "$work"/east99.json "$work"/west.json)"
import json, sys
work = sys.argv[1]
state = {n: json.load(open(f"{work}/{n}.json")) for n in ("east1", "east99", "west")}
dealt = {n: json.loads(open(f"{work}/{n}.replayed").read())["board"] for n in state}
for n, s in state.items():
    assert s["mode"] == "daily" and s["daily"]["counted"] is False, (n, s["mode"], s["daily"])
    assert s["record"] == open(f"{work}/{n}.record").read().strip(), (n, s["record"])
    assert s["board"] == dealt[n], (n, s["board"], dealt[n])
assert state["east1"]["daily"]["day"] == state["east99"]["daily"]["day"]
assert state["east1"]["board"] == state["east99"]["board"], "two seeds, one date, two boards"
assert state["east1"]["daily"]["day"] != state["west"]["daily"]["day"], "UTC+14 and UTC-12 on one date"
assert state["east1"]["board"] != state["west"]["board"], "two dates, one board"
PY

# What --daily cannot take: a date (the day is the player's own), and a board
# configuration that would deal another board than everyone's.
packaged="$(cd "$(dirname "$0")/../../assets" && pwd)"
cp -r "$packaged" "$work/assets"
python3 - "$work/assets/board_data.json" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
open(path, "w").write(re.sub(r'("undoMax"\s*:\s*)\d+', r'\g<1>4', text, count=1))
PY
grep -q '"undoMax": *4' "$work/assets/board_data.json" || fail "undoMax not changed in the copy"
# case: arguments | what the message says
cases=(
  "--daily 2026-12-24|numrise: --daily takes no value: it plays the board of today's local date: 2026-12-24"
  "--daily=2026-12-24|numrise: --daily takes no value: it plays the board of today's local date: 2026-12-24"
  "--daily yesterday --frames 1|numrise: --daily takes no value: it plays the board of today's local date: yesterday"
  "--daily --assets $work/assets --frames 1|numrise: --daily needs the board configuration's size 5, undoMax 5 and"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments says <<< "$entry"
  # shellcheck disable=SC2086
  "$numrise" --headless --data-dir "$work/bad" $arguments > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 2 ] || fail "$arguments: exit $rc, not 2 ($(cat "$work/err.txt"))"
  grep -qF "$says" "$work/err.txt" || fail "$arguments: the message is: $(cat "$work/err.txt")"
  grep -q '^{' "$work/out.txt" && fail "$arguments: a game ran: $(cat "$work/out.txt")"
done

# A daily record names a day that exists, written YYYYMMDD.
for day in 20261332 2026122 2026-12-24 00001231; do
  printf '1.d%s.n5.k0.u5.b30.\n' "$day" > "$work/bad.record"
  "$numrise" --replay "$work/bad.record" > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 2 ] || fail "d$day: exit $rc, not 2 ($(cat "$work/err.txt"))"
  grep -qF "the record's day \"$day\" is not a date written YYYYMMDD" "$work/err.txt" \
    || fail "d$day: the message is: $(cat "$work/err.txt")"
  [ -s "$work/out.txt" ] && fail "d$day: printed $(cat "$work/out.txt")"
done
echo "ok"
