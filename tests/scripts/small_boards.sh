#!/usr/bin/env bash
# Boards of one to three cells a side, set in a copy of the configuration: the built-in
# player always comes to an end (on one cell no merge is ever possible, and every game
# ends as soon as its board has grown in), and a board without a move goes to the end
# screen with its award credited.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

source_assets="$(dirname "$0")/../../assets"
for size in 1 2 3; do
  assets="$work/assets$size"
  cp -r "$source_assets" "$assets"
  sed -i "s/\"size\": 5,/\"size\": $size,/" "$assets/board_data.json"
  grep -q "\"size\": $size," "$assets/board_data.json" || fail "the board size is no longer written as \"size\": 5,"

  timeout 120 "$numrise" --headless --seed 7 --assets "$assets" --data-dir "$work/auto$size" --autoplay 30 \
    > "$work/auto$size.txt" 2> "$work/auto$size.err" || fail "size $size: autoplay exit $? ($(cat "$work/auto$size.err"))"
  python3 - "$work/auto$size.txt" "$size" <<'PY' || fail "size $size: result line $(tail -n 1 "$work/auto$size.txt")"
import json, sys
result = json.loads(open(sys.argv[1]).read().splitlines()[-1])
size = int(sys.argv[2])
assert result["moves"] == 30 or result["games"] == 30, result
if size == 1:
    assert result["moves"] == 0 and result["games"] == 30, result
PY
done

# One cell: the first board ends once it has grown in; Escape skips the first-run lesson.
printf 'wait 30\nkey Escape\nwait 30\ndump-state\nquit\n' > "$work/one.txt"
"$numrise" --headless --seed 7 --assets "$work/assets1" --data-dir "$work/one" --script "$work/one.txt" \
  > "$work/one.json" 2> "$work/one.err" || fail "one cell: exit $? ($(cat "$work/one.err"))"
python3 - "$work/one.json" <<'PY' || fail "one cell: $(tail -n 1 "$work/one.json")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["state"] == 0, state["state"]
assert len(state["board"]) == 1, state["board"]
assert state["ui"]["moreStars"] or state["ui"]["gameOver"], state["ui"]
assert state["game"]["star"] == state["starAdd"], (state["game"], state["starAdd"])
assert "gameover.wav" in state["sounds"], state["sounds"]
PY
echo "ok"
