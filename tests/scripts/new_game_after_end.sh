#!/usr/bin/env bash
# A player who quits on the end screen through the real program: the built-in player
# plays exactly one game to its end and quits there (the fewest merges that finish a
# game, found by halving); the next start on the same data folder deals a new game with
# no score and no new best, while the best score, the best number and the stars stay.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

autoplay() {  # autoplay MERGES FOLDER: the built-in player's summary line
  "$numrise" --headless --seed 7 --data-dir "$work/$2" --autoplay "$1" 2>/dev/null | tail -n 1
}
games() { python3 -c 'import json, sys; print(json.loads(sys.stdin.read())["games"])'; }

low=1
high=400
[ "$(autoplay "$high" probe | games)" -ge 1 ] || fail "no game ended in $high merges"
while [ $((high - low)) -gt 1 ]; do
  mid=$(((low + high) / 2))
  if [ "$(autoplay "$mid" "probe$mid" | games)" -ge 1 ]; then high=$mid; else low=$mid; fi
done
autoplay "$high" d > "$work/ended.json"
[ "$(games < "$work/ended.json")" = 1 ] || fail "the last merge of the first game did not end it: $(cat "$work/ended.json")"

printf 'wait-idle\ndump-state\nquit\n' > "$work/look.txt"
"$numrise" --headless --seed 8 --data-dir "$work/d" --script "$work/look.txt" 2>"$work/err.txt" | tail -n 1 \
  > "$work/next.json" || fail "the next start: $(cat "$work/err.txt")"
python3 - "$work/ended.json" "$work/next.json" <<'PY' || fail "$(cat "$work/ended.json" "$work/next.json")"
import json, sys
ended = json.load(open(sys.argv[1]))
nxt = json.load(open(sys.argv[2]))
game = nxt["game"]
assert nxt["scene"] == "game" and nxt["state"] == 1, nxt
assert ended["score"] > 0, ended
assert game["score"] == 0, "the finished game's score came along: %r" % game
assert game["isNewBest"] is False, game
assert game["bestScore"] == ended["score"], "the first game's score is the best score: %r" % game
assert game["bestNumber"] == ended["bestNumber"], game
assert game["star"] > 0, "the game's award stays: %r" % game
assert game["countAppPlay"] == 2, game
PY
echo "ok"
