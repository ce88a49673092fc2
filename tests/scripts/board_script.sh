#!/usr/bin/env bash
# The board's script commands through the real program: wait for the first board, tap
# the cell the state line names as part of a pair, wait for the refill, and the next
# state line shows a score and one undo step.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait-idle\ndump-state\n' > "$work/look.txt"
"$numrise" --headless --seed 7 --data-dir "$work/d" --script "$work/look.txt" --frames 200 > "$work/first.txt" \
  || fail "first run"
cell="$(python3 - "$work/first.txt" <<'PY'
import json, sys
board = json.loads(open(sys.argv[1]).read().splitlines()[-1])["board"]
n = len(board)
for r in range(n):
    for c in range(n):
        if (c + 1 < n and board[r][c] == board[r][c + 1]) or (r + 1 < n and board[r][c] == board[r + 1][c]):
            print(r, c)
            sys.exit(0)
sys.exit(1)
PY
)" || fail "no pair on the first board: $(cat "$work/first.txt")"

# A first start opens the lesson; Escape skips it.
printf 'wait-idle\nkey Escape\ntap-cell %s\nwait-idle\ndump-state\n' "$cell" > "$work/tap.txt"
"$numrise" --headless --seed 7 --data-dir "$work/d2" --script "$work/tap.txt" --frames 300 > "$work/second.txt" \
  || fail "tap run"
python3 - "$work/second.txt" <<'PY' || fail "after the tap: $(cat "$work/second.txt")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["scene"] == "game" and state["state"] == 1, state
assert state["game"]["score"] > 0 and state["undoCount"] == 1, state
PY

printf 'wait-idle\ntap-cell 9 0\n' > "$work/bad.txt"
"$numrise" --headless --seed 7 --data-dir "$work/d3" --script "$work/bad.txt" --frames 300 2> "$work/bad_err.txt"
code=$?
[ "$code" = 3 ] || fail "a cell off the board ends with code $code, not 3"
echo "ok"
