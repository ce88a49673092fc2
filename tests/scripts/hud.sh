#!/usr/bin/env bash
# The labels around the board in the real program, in both arts: the score label follows
# the score after a merge, the goal chip names the goal, the hammer without its stars
# answers with a toast, and Restart on a played board asks first (Escape goes back to the
# pause panel, Enter starts a new game). The first-run lesson is skipped with Escape. The
# merge is planned headless first from the seeded board, since a script cannot branch.
set -u
numrise="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

for art in new old; do
  printf 'wait-idle\ndump-state\n' > "$work/look.txt"
  "$numrise" --headless --seed 7 --art "$art" --data-dir "$work/plan-$art" --script "$work/look.txt" --frames 400 \
    > "$work/plan-$art.json" 2> "$work/plan-$art.err" || fail "$art: planning failed: $(cat "$work/plan-$art.err")"
  python3 - "$work/plan-$art.json" "$work/$art.txt" <<'PY' || fail "$art: no merge to plan"
import json, sys
state = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
board = state["board"]
size = len(board)
cell = next((r, c) for r in range(size) for c in range(size)
            if (c + 1 < size and board[r][c] == board[r][c + 1]) or (r + 1 < size and board[r][c] == board[r + 1][c]))
open(sys.argv[2], "w").write("\n".join([
    "wait-idle", "key Escape", "wait 2", "dump-state",
    "key B", "wait 2", "dump-state",
    "tap-cell %d %d" % cell, "wait-idle", "wait 40", "dump-state",
    "press UI_PAUSE", "wait 20", "press UI_RESTART", "wait 2", "dump-state",
    "key Escape", "wait 2", "dump-state",
    "press UI_RESTART", "wait 20", "key Return", "wait-idle", "wait 40", "dump-state", "quit"]) + "\n")
PY
  "$numrise" --headless --seed 7 --art "$art" --data-dir "$work/$art" --script "$work/$art.txt" --frames 3000 \
    > "$work/$art.json" 2> "$work/$art.err" || fail "the $art session failed: $(cat "$work/$art.err")"
  python3 - "$work/$art.json" "$root/assets/board_data.json" <<'PY' || fail "$art: $(cat "$work/$art.json")"
import json, re, sys
start, locked, merged, asked, back, fresh = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-6:]
cost = int(re.search(r'"starSkillBreakRequire"\s*:\s*(\d+)', open(sys.argv[2]).read()).group(1))
ui = start["ui"]
assert ui["scoreLabel"] == "0" and ui["goalLabel"] == "Goal %d" % start["game"]["targetNumber"], ui
assert ui["toast"] == "" and not ui["breakHint"] and not ui["confirmRestart"] and not ui.get("lesson"), ui
assert start["game"]["star"] < cost, start["game"]
assert locked["ui"]["toast"] == "%d stars needed" % cost and not locked["ui"]["breakHint"], locked["ui"]
assert merged["game"]["score"] > 0 and merged["ui"]["scoreLabel"] == str(merged["game"]["score"]), merged
assert asked["ui"]["confirmRestart"] and not asked["ui"]["pause"], asked["ui"]
assert asked["board"] == merged["board"], "the board changed before the answer"
assert not back["ui"]["confirmRestart"] and back["ui"]["pause"] and back["board"] == merged["board"], back["ui"]
assert not fresh["ui"]["confirmRestart"] and not fresh["ui"]["pause"], fresh["ui"]
assert fresh["game"]["score"] == 0 and fresh["ui"]["scoreLabel"] == "0", fresh
assert fresh["board"] != merged["board"], "Enter did not start a new game"
PY
done
echo "ok"
