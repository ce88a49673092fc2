#!/usr/bin/env bash
# An undo takes the merge's points back with its board, through the real program: merge,
# undo and the same merge again score the merge once, and an undo after a merge that set
# a new best score gives the old best back. What the undo restored is what the store
# keeps: a restart finds those scores (and no undo step, as the history lives only while
# the game runs).
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {
  local name="$1"
  "$numrise" --headless --editor --seed 7 --data-dir "$work/data" --script "$work/$name.txt" --frames 2000 \
    > "$work/$name.json" 2> "$work/$name.err" || fail "the $name session failed: $(cat "$work/$name.err")"
}
# The first pair of equal neighbours on the board of the last dump in a session's output.
pair() {
  python3 - "$1" <<'PY'
import json, sys
board = [json.loads(l) for l in open(sys.argv[1]).read().splitlines() if l.startswith("{")][-1]["board"]
n = len(board)
print(next(f"{r} {c}" for r in range(n) for c in range(n)
           if (c + 1 < n and board[r][c] == board[r][c + 1]) or (r + 1 < n and board[r][c] == board[r + 1][c])))
PY
}

# A first start: the lesson opens and Escape skips it.
printf 'wait 60\nkey Escape\nwait-idle\ndump-state\nquit\n' > "$work/look.txt"
run look
first="$(pair "$work/look.json")" || fail "no pair on the first board: $(cat "$work/look.json")"

# Merge, undo, merge: one dump after each.
printf 'wait 60\nwait-idle\ntap-cell %s\nwait-idle\ndump-state\npress PLAY_UNDO\nwait 2\ndump-state\ntap-cell %s\nwait-idle\ndump-state\nquit\n' \
  "$first" "$first" > "$work/farm.txt"
run farm
second="$(pair "$work/farm.json")" || fail "no pair after the farm session: $(cat "$work/farm.json")"

# On the restored board: a merge past the best score, its undo, then a restart.
printf 'wait 60\nwait-idle\ndump-state\ntap-cell %s\nwait-idle\ndump-state\npress PLAY_UNDO\nwait 2\ndump-state\nquit\n' \
  "$second" > "$work/best.txt"
run best
printf 'wait 60\nwait-idle\ndump-state\nquit\n' > "$work/again.txt"
run again

python3 - "$work" <<'PY' || fail "$(cat "$work/farm.json" "$work/best.json" "$work/again.json")"
import json, sys
def lines(name):
    return [json.loads(l) for l in open(f"{sys.argv[1]}/{name}.json").read().splitlines() if l.startswith("{")]
look = lines("look")[-1]
merged, undone, again = lines("farm")
points = merged["game"]["score"] - look["game"]["score"]
assert points > 0, merged
for key in ("score", "bestScore", "bestNumber", "isNewBest"):
    assert undone["game"][key] == look["game"][key], (key, undone["game"], look["game"])
assert undone["board"] == look["board"] and undone["undoCount"] == 0, undone
assert undone["ui"]["scoreLabel"] == str(look["game"]["score"]), undone["ui"]
assert again["game"]["score"] == merged["game"]["score"], ("the undone merge still counted", again["game"])
assert again["game"]["bestScore"] == merged["game"]["bestScore"], again["game"]

start, best, back = lines("best")
assert start["game"]["score"] == again["game"]["score"] == start["game"]["bestScore"], start["game"]
assert start["undoCount"] == 0, "an undo step outlived the restart"
assert best["game"]["bestScore"] == best["game"]["score"] > start["game"]["bestScore"], best["game"]
for key in ("score", "bestScore", "bestNumber", "isNewBest"):
    assert back["game"][key] == start["game"][key], (key, back["game"], start["game"])
assert back["ui"]["scoreLabel"] == str(start["game"]["score"]), back["ui"]

restarted = lines("again")[-1]
for key in ("score", "bestScore", "bestNumber", "isNewBest"):
    assert restarted["game"][key] == back["game"][key], (key, restarted["game"], back["game"])
assert restarted["board"] == back["board"] and restarted["undoCount"] == 0, restarted
PY
echo "ok"
