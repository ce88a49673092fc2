#!/usr/bin/env bash
# The undo skill through the real program: with --platform android the undo button plays
# a rewarded video and the board goes back to how it was before the merge only once the
# video has run to its end; with --editor it goes back at once, without a video.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'wait 60\ndump-state\n' > "$work/look.txt"
"$numrise" --headless --seed 7 --data-dir "$work/look" --script "$work/look.txt" --frames 120 > "$work/look.json" \
  || fail "the look at the board failed"
pair="$(python3 - "$work/look.json" <<'PY'
import json, sys
board = json.loads(open(sys.argv[1]).read().splitlines()[-1])["board"]
n = len(board)
print(next(f"{r} {c}" for r in range(n) for c in range(n)
           if (c + 1 < n and board[r][c] == board[r][c + 1]) or (r + 1 < n and board[r][c] == board[r + 1][c])))
PY
)" || fail "no pair on the board: $(cat "$work/look.json")"

# Each dump-state prints one line: after the press, then after the video's length.
session() {
  local name="$1"; shift
  # A first start opens the lesson; Escape skips it.
  printf 'wait 60\nkey Escape\ntap-cell %s\nwait-idle\npress PLAY_UNDO\nwait 2\ndump-state\nwait 240\ndump-state\n' "$pair" \
    > "$work/$name.txt"
  "$numrise" --headless --seed 7 --data-dir "$work/$name" --script "$work/$name.txt" --frames 600 "$@" \
    > "$work/$name.json" 2> "$work/$name.err" || fail "the $name session failed: $(cat "$work/$name.err")"
}
session android --platform android
session editor --editor

python3 - "$work/look.json" "$work/android.json" "$work/editor.json" <<'PY' || fail "$(cat "$work/android.json" "$work/editor.json")"
import json, sys
def lines(path):
    return [json.loads(line) for line in open(path).read().splitlines() if line.startswith("{")]
before = lines(sys.argv[1])[-1]["board"]
during, after = lines(sys.argv[2])[-2:]
assert during["ads"]["rewardedShowing"] and during["undoCount"] == 1 and during["board"] != before, during
assert not after["ads"]["rewardedShowing"] and after["undoCount"] == 0 and after["board"] == before, after
assert after["game"]["score"] == 0, "the merge's points outlived its undo"
at_once = lines(sys.argv[3])[-2]
assert not at_once["ads"]["rewardedShowing"] and at_once["undoCount"] == 0 and at_once["board"] == before, at_once
PY
echo "ok"
