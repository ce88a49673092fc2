#!/usr/bin/env bash
# A merge and a lone tap are heard: three sessions of the real program in a window (under
# a virtual X server), recorded through SDL's disk audio driver, the same board in all.
# One taps a pair, one a lone tile, one nothing (the music alone). Where the tap happens
# the first two recordings hold sound clearly above everything the quiet one holds, and
# each session's state line names the clips it played: the merge clip, the short wrong
# clip, nothing.
set -u
numrise="$1"
build="$2"
check="$build/tools/audiocheck/numrise_audiocheck"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$check" ] || fail "no $check (build the numrise_audiocheck target)"
if ! command -v xvfb-run >/dev/null || ! xvfb-run -a true >/dev/null 2>&1; then
  echo "SKIP: no virtual X server can start here (xvfb-run), so no window session is recorded"
  exit 0
fi

# The board of seed 7 once it stands, and on it a cell of a pair and a lone cell.
printf 'wait 60\ndump-state\n' > "$work/look.txt"
"$numrise" --headless --seed 7 --data-dir "$work/look" --script "$work/look.txt" --frames 120 > "$work/look.json" \
  || fail "the headless look at the board failed"
cells="$(python3 - "$work/look.json" <<'PY'
import json, sys
board = json.loads(open(sys.argv[1]).read().splitlines()[-1])["board"]
n = len(board)
def neighbours(r, c):
    return [board[rr][cc] for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)) if 0 <= rr < n and 0 <= cc < n]
pair = next((r, c) for r in range(n) for c in range(n) if board[r][c] in neighbours(r, c))
lone = next((r, c) for r in range(n) for c in range(n) if board[r][c] not in neighbours(r, c))
print(*pair, *lone)
PY
)" || fail "no pair and lone tile on the board: $(cat "$work/look.json")"
read -r pair_row pair_col lone_row lone_col <<< "$cells"

record() {
  local kind="$1" row="${2:-}" col="${3:-}"
  # A first start opens the lesson; Escape skips it.
  if [ -n "$row" ]; then
    printf 'wait 60\nkey Escape\ntap-cell %s %s\nwait 120\ndump-state\n' "$row" "$col" > "$work/$kind.txt"
  else
    printf 'wait 60\nkey Escape\nwait 121\ndump-state\n' > "$work/$kind.txt"
  fi
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$kind.raw" xvfb-run -a \
    "$numrise" --seed 7 --data-dir "$work/$kind" --script "$work/$kind.txt" --frames 300 \
    > "$work/$kind.json" 2> "$work/$kind.err" || fail "the $kind session failed: $(cat "$work/$kind.err")"
  [ -s "$work/$kind.raw" ] || fail "the $kind session recorded nothing: $(cat "$work/$kind.err")"
}
record merge "$pair_row" "$pair_col"
record lone "$lone_row" "$lone_col"
record quiet

python3 - "$work/merge.json" "$work/lone.json" "$work/quiet.json" <<'PY' || fail "state lines: $(tail -n1 "$work/merge.json") / $(tail -n1 "$work/lone.json") / $(tail -n1 "$work/quiet.json")"
import json, sys
merge, lone, quiet = (json.loads(open(p).read().splitlines()[-1]) for p in sys.argv[1:])
assert merge["undoCount"] == 1 and merge["sounds"] == ["merge.wav"], merge
assert lone["undoCount"] == 0 and lone["sounds"] == ["wrong.wav"], lone
assert quiet["sounds"] == [], quiet
assert merge["music"] and lone["music"] and quiet["music"], (merge["music"], lone["music"], quiet["music"])
PY

"$check" "$work/merge.raw" --window 0.1 > "$work/merge.levels" 2>&1 || fail "cannot read the merge recording"
"$check" "$work/quiet.raw" --window 0.1 > "$work/quiet.levels" 2>&1 || fail "cannot read the quiet recording"
# From the quiet session: when the music starts, and the loudest it gets from then on.
# The taps are expected from a little after the board stands to well after the tap (a
# loaded machine or a sanitizer build may take seconds to get there).
window="$(python3 - "$work/merge.levels" "$work/quiet.levels" <<'PY'
import re, sys
def read(path):
    text = open(path).read()
    length = float(re.search(r": ([0-9.]+) s,", text).group(1))
    levels = [(float(a), float(b), float(d)) for a, b, d in re.findall(r"([0-9.]+) -\s+([0-9.]+) s\s+rms \S+\s+(-?[0-9.]+) dBFS", text)]
    return length, levels
merge_length, _ = read(sys.argv[1])
_, quiet = read(sys.argv[2])
start = next(a for a, b, d in quiet if d > -50.0)
peak = max(d for a, b, d in quiet if a >= start)
print(f"{min(peak + 3.0, 0.0):.1f} {start + 0.3:.2f} {min(start + 10.0, merge_length - 0.05):.2f}")
PY
)" || fail "the quiet recording holds no music: $(head -c 2000 "$work/quiet.levels")"
read -r threshold from to <<< "$window"

for kind in merge lone; do
  "$check" "$work/$kind.raw" --quiet --threshold "$threshold" --expect-sound "$from" "$to" > "$work/verdict.txt" 2>&1 ||
    fail "the $kind tap is not heard over the music (above $threshold dBFS) from $from to $to s: $(cat "$work/verdict.txt")"
done
echo "ok"
