#!/usr/bin/env bash
# The interface through the real program and its keyboard, in both arts: Escape opens and
# closes the pause, M switches the sound icons, U does nothing while there is no step to
# take back, and the state line's "ui" section follows what is on screen.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first Escape skips the lesson of a first start.
printf 'wait 60\nkey Escape\ndump-state\nkey Escape\nwait 2\ndump-state\nkey U\nwait 2\ndump-state\nkey Escape\nkey M\nwait 2\ndump-state\n' \
  > "$work/keys.txt"
for art in new old; do
  "$numrise" --headless --seed 7 --art "$art" --data-dir "$work/$art" --script "$work/keys.txt" --frames 120 \
    > "$work/$art.json" 2> "$work/$art.err" || fail "the $art session failed: $(cat "$work/$art.err")"
  python3 - "$work/$art.json" <<'PY' || fail "$art: $(cat "$work/$art.json")"
import json, sys
rest, paused, undo, back = [json.loads(l) for l in open(sys.argv[1]).read().splitlines() if l.startswith("{")][-4:]
keys = ["block", "pause", "target", "moreStars", "gameOver", "inGame", "undoInteractable", "breakInteractable",
        "bestLabel", "starLabel", "targetText", "scoreLabel", "goalLabel", "toast", "confirmRestart", "breakHint",
        "lesson", "leaderboard", "landscape"]
assert all(key in rest["ui"] for key in keys), rest["ui"]
assert rest["scene"] == "game" and rest["ui"]["inGame"] and not rest["ui"]["pause"], rest["ui"]
assert rest["ui"]["landscape"] is False, rest["ui"]
assert rest["ui"]["bestLabel"] == str(rest["game"]["bestNumber"]), rest
assert paused["ui"]["pause"] and paused["ui"]["block"], paused["ui"]
assert undo["ui"]["pause"] and undo["undoCount"] == 0, undo
assert not back["ui"]["pause"] and not back["ui"]["block"], back["ui"]
assert back["game"]["isSound"] != rest["game"]["isSound"], back["game"]
PY
done
echo "ok"
