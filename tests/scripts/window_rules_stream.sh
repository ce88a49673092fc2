#!/usr/bin/env bash
# A window draws what a headless run does not (the congratulation particles of every new
# goal, among them) and still deals the same tiles: the built-in player makes the same 24
# merges from one seed in a real window under Xvfb and headless, with a goal low enough to
# be reached again and again, and the next start of each finds the same board, score and
# game record. Where no X server can run, the test says "skipped: ..." and passes.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
screen="-screen 0 640x1024x24"

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "skipped: xvfb-run or Xvfb is not installed (scripts/setup.sh installs them)"
  exit 0
fi
if ! xvfb-run -a -s "$screen" true 2>"$work/xvfb.txt"; then
  echo "skipped: no X server can run here ($(tail -n 1 "$work/xvfb.txt"))"
  exit 0
fi

cp -r "$(dirname "$0")/../../assets" "$work/assets"
sed -i 's/"normalTargetNumber": [0-9]*/"normalTargetNumber": 4/' "$work/assets/board_data.json"
grep -q '"normalTargetNumber": 4' "$work/assets/board_data.json" || fail "could not lower the goal"
export NUMRISE_ASSETS="$work/assets"

xvfb-run -a -s "$screen" "$numrise" --seed 19 --autoplay 24 --data-dir "$work/window" > "$work/window.out" \
  2> "$work/window.err" || fail "the window: $(cat "$work/window.err")"
"$numrise" --headless --seed 19 --autoplay 24 --data-dir "$work/headless" > "$work/headless.out" \
  2> "$work/headless.err" || fail "headless: $(cat "$work/headless.err")"
printf 'wait-idle\ndump-state\nquit\n' > "$work/dump.txt"
for run in window headless; do
  "$numrise" --headless --data-dir "$work/$run" --script "$work/dump.txt" > "$work/$run.json" 2>> "$work/$run.err" \
    || fail "reading the $run run's save: $(cat "$work/$run.err")"
done
python3 - "$work" <<'PY' || exit 1
import json, os, sys
work = sys.argv[1]
def last(name):
    return [json.loads(l) for l in open(os.path.join(work, name)) if l.startswith("{")][-1]
window, headless = last("window.json"), last("headless.json")
played = last("window.out")
if played["moves"] != 24:
    sys.exit(f"FAIL: the window made {played['moves']} merges, not 24")
if window["game"]["targetNumber"] < 6:
    sys.exit(f"FAIL: the goal was reached too seldom to show its effect: {window['game']}")
for field in ("board", "record"):
    if window[field] != headless[field]:
        sys.exit(f"FAIL: the window and the headless run differ in {field}: {window[field]} / {headless[field]}")
if window["game"]["score"] != headless["game"]["score"] or not window["record"]:
    sys.exit(f"FAIL: scores {window['game']['score']} / {headless['game']['score']}, record {window['record']}")
PY
echo "ok"
