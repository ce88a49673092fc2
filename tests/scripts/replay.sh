#!/usr/bin/env bash
# --replay through the real program: the record of a game played and saved by the program
# plays again to the board that the next start restores, from a file and from standard
# input; a malformed record, another rules version or an action the game would not take
# exits 2 and names the trouble, printing nothing on standard output.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$numrise" --headless --seed 21 --autoplay 45 --data-dir "$work/d" > /dev/null 2> "$work/err.txt" \
  || fail "autoplay: $(cat "$work/err.txt")"
printf 'wait-idle\ndump-state\nquit\n' > "$work/dump.txt"
"$numrise" --headless --seed 5 --data-dir "$work/d" --script "$work/dump.txt" > "$work/state.txt" 2>> "$work/err.txt" \
  || fail "restoring: $(cat "$work/err.txt")"
python3 - "$work/state.txt" "$work/record.txt" <<'PY' || fail "no record in $(cat "$work/state.txt")"
import json, sys
state = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
assert state["record"] and state["record"].startswith("1.s"), state["record"]
open(sys.argv[2], "w").write(state["record"] + "\n")
PY
"$numrise" --replay "$work/record.txt" > "$work/from-file.txt" 2> "$work/err.txt" || fail "replay: $(cat "$work/err.txt")"
"$numrise" --replay - < "$work/record.txt" > "$work/from-stdin.txt" 2> "$work/err.txt" \
  || fail "replay from standard input: $(cat "$work/err.txt")"
cmp -s "$work/from-file.txt" "$work/from-stdin.txt" || fail "file and standard input differ"
python3 - "$work/state.txt" "$work/from-file.txt" <<'PY' || fail "replayed: $(cat "$work/from-file.txt")"
import json, sys
state = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
lines = open(sys.argv[2]).read().splitlines()
assert len(lines) == 1, lines
result = json.loads(lines[0])
assert list(result) == ["score", "topTile", "moves", "state", "board"], result
assert result["board"] == state["board"], (result, state["board"])
assert (result["score"], result["topTile"], result["state"]) == (state["game"]["score"], state["maxNumber"], 1), result
assert result["moves"] >= 1, result
PY

# Seed 3 deals [[1,1,1,3,5],...]: the 3 at row 0, column 3 (code 3, "D") has no equal
# neighbour; code 25 ("Z") breaks the cell 0,0; code 53 ("1") is no action on 5 x 5.
refuse() {  # refuse WHAT EXPECTED-TEXT [numrise arguments...]
  local what="$1" says="$2"
  shift 2
  "$numrise" "$@" > "$work/out.txt" 2> "$work/err.txt"
  local code=$?
  [ "$code" -eq 2 ] || fail "$what: exit code $code, not 2 ($(cat "$work/err.txt"))"
  grep -qF -- "$says" "$work/err.txt" || fail "$what: the message does not say \"$says\": $(cat "$work/err.txt")"
  [ ! -s "$work/out.txt" ] || fail "$what: printed $(cat "$work/out.txt")"
}
while IFS='|' read -r what record says; do
  printf '%s\n' "$record" > "$work/bad.txt"
  refuse "$what" "$says" --replay "$work/bad.txt"
done <<'CASES'
nothing||not a game record
a word|hello|not a game record
another rules version|2.s3.n5.k0.u5.b30.D|a record of rules version 2; this game plays version 1
a board size no game has|1.s3.n17.k0.u5.b30.|board size "17"
a code that names nothing|1.s3.n5.k0.u5.b30.1|action 1 (code 53) names no action on a 5 x 5 board
a tap on a lone tile|1.s3.n5.k0.u5.b30.D|action 1 (tap 0,3): the tile at 0,3 has no equal neighbour to merge with
a break without the stars|1.s3.n5.k29.u5.b30.Z|action 1 (break 0,0): 29 stars, and a break costs 30
an undo with nothing to take back|1.s3.n5.k0.u5.b30.y|action 1 (undo): no merge to take back
the offer during the game|1.s3.n5.k0.u5.b30.Az|action 2 (take the offer): the game is not over
CASES
refuse "a missing file" "cannot open" --replay "$work/none.txt"
mkdir "$work/folder"
refuse "a folder" "not a regular file" --replay "$work/folder"
refuse "no file named" "--replay needs a file" --replay
head -c 1048577 /dev/zero | tr '\0' 'A' > "$work/long.txt"
refuse "a record over 1 MiB on standard input" "at most 1 MiB" --replay - < "$work/long.txt"
echo "ok"
