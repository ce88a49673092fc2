#!/usr/bin/env bash
# A wide window through the real program: the state line says the side-by-side
# layout is in use and shows the board's cells spread over most of the window's height;
# a tap at the window pixel where a cell's tile is drawn, and a tap-cell, each merge that
# cell's group, for the points the rules give it. A portrait window keeps the column.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first start's lesson is skipped with Escape.
printf 'wait-idle\nkey Escape\ndump-state\n' > "$work/look.txt"
"$numrise" --headless --seed 7 --window 1280x720 --data-dir "$work/look" --script "$work/look.txt" --frames 200 \
  > "$work/look.json" 2> "$work/look.err" || fail "first run: $(cat "$work/look.err")"

# The pair to tap: a cell of a group of two or more, the points its merge scores, and the
# cell's window pixel from the state line.
python3 - "$work/look.json" > "$work/pair.txt" <<'PY' || fail "the first board: $(cat "$work/look.json")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["ui"]["landscape"] is True, state["ui"]
board, centres = state["board"], state["cellCentres"]
n = len(board)
# The cells' centres span the board: n pitches of one cell across it.
pitch = centres[1][0][1] - centres[0][0][1]
assert abs(pitch) * n >= 0.8 * 720, ("the board is %d px high in a 720 px window" % (abs(pitch) * n))
xs = [centres[r][c][0] for r in range(n) for c in range(n)]
ys = [centres[r][c][1] for r in range(n) for c in range(n)]
assert 0 < min(xs) and max(xs) < 1280 and 0 < min(ys) and max(ys) < 720, centres

def group(r, c):
    seen, todo = {(r, c)}, [(r, c)]
    while todo:
        a, b = todo.pop()
        for y, x in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
            if 0 <= y < n and 0 <= x < n and (y, x) not in seen and board[y][x] == board[r][c]:
                seen.add((y, x))
                todo.append((y, x))
    return seen

# A group whose score no other group of the board shares, so that a tap landing on
# another group would show.
scores = {}
for r in range(n):
    for c in range(n):
        g = group(r, c)
        if len(g) > 1:
            scores.setdefault(len(g) * board[r][c], set()).add(frozenset(g))
for score, groups in sorted(scores.items()):
    if len(groups) == 1:
        r, c = min(next(iter(groups)))
        print(r, c, score, centres[r][c][0], centres[r][c][1])
        sys.exit(0)
sys.exit(1)
PY
read -r row col points x y < "$work/pair.txt"

for how in "tap $x $y" "tap-cell $row $col"; do
  printf 'wait-idle\nkey Escape\n%s\nwait-idle\ndump-state\n' "$how" > "$work/tap.txt"
  rm -rf "$work/tap"
  "$numrise" --headless --seed 7 --window 1280x720 --data-dir "$work/tap" --script "$work/tap.txt" --frames 400 \
    > "$work/tap.json" 2> "$work/tap.err" || fail "$how: $(cat "$work/tap.err")"
  python3 - "$work/tap.json" "$points" <<'PY' || fail "after $how: $(tail -1 "$work/tap.json")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["ui"]["landscape"] is True, state["ui"]
assert state["game"]["score"] == int(sys.argv[2]) and state["undoCount"] == 1, state["game"]
PY
done

printf 'wait-idle\ndump-state\n' > "$work/tall.txt"
"$numrise" --headless --seed 7 --window 540x960 --data-dir "$work/tall" --script "$work/tall.txt" --frames 200 \
  > "$work/tall.json" 2> "$work/tall.err" || fail "portrait run: $(cat "$work/tall.err")"
python3 - "$work/tall.json" <<'PY' || fail "portrait: $(tail -1 "$work/tall.json")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["ui"]["landscape"] is False, state["ui"]
PY
echo "ok"
