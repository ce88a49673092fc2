#!/usr/bin/env bash
# The panels through the real program, headless, in both arts and as on Android: the
# first start opens the lesson, which takes the taps until its last card and stays shut
# at the next start; the pause panel's "?" opens it again; Share puts the result on the
# clipboard with a "Copied" toast; the leaderboard opens and closes with Escape; and after
# a few played games the stored list holds them, best first.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# At 540 x 960 the pause panel's card stands at the centre, 10 pixels up; its "?" sits in
# the card's top-right corner.
cat > "$work/first.txt" <<'SCRIPT'
wait-idle
dump-state
tap-cell 0 0
wait 2
dump-state
tap 270 480
wait 2
tap 270 480
wait 2
dump-state
press UI_PAUSE
wait 20
press UI_SHARE
wait 2
dump-state
press UI_LEADER_BOARD
wait 20
dump-state
key Escape
wait 2
dump-state
tap 438 182
wait 20
dump-state
key Escape
wait 2
dump-state
quit
SCRIPT
printf 'wait-idle\ndump-state\nquit\n' > "$work/again.txt"
# On Android an interstitial comes before the pause panel: Escape closes it.
sed 's/^press UI_PAUSE$/press UI_PAUSE\nwait 5\nkey Escape/' "$work/first.txt" > "$work/first-android.txt"

for run in "new" "old" "new android"; do
  set -- $run
  art="$1"
  extra=()
  script="$work/first.txt"
  [ $# -gt 1 ] && extra=(--platform "$2") && script="$work/first-$2.txt"
  dir="$work/${run// /-}"
  "$numrise" --headless --seed 11 --art "$art" "${extra[@]}" --data-dir "$dir" --script "$script" \
    --frames 3000 > "$dir.first" 2> "$dir.err" || fail "$run: first start: $(cat "$dir.err")"
  "$numrise" --headless --seed 11 --art "$art" "${extra[@]}" --data-dir "$dir" --script "$work/again.txt" \
    --frames 3000 > "$dir.again" 2>> "$dir.err" || fail "$run: second start: $(cat "$dir.err")"
  python3 - "$dir.first" "$dir.again" <<'PY' || fail "$run: $(cat "$dir.first" "$dir.again")"
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
again = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
start, tapped, done, shared, board, closed, help_, skipped = dumps
assert start["ui"]["lesson"] and start["game"]["countAppPlay"] == 1, start["ui"]
# The tap on a cell went to the lesson, not the board.
assert tapped["board"] == start["board"] and tapped["ui"]["lesson"], tapped
assert not done["ui"]["lesson"], done["ui"]
expected = f"I reached {shared['maxNumber']} in numrise with {shared['game']['score']} points"
assert shared["clipboard"] == expected, (shared["clipboard"], expected)
assert shared["ui"]["toast"] == "Copied" and shared["ui"]["pause"], shared["ui"]
assert board["ui"]["leaderboard"] and board["leaderboard"] == [], board
assert not closed["ui"]["leaderboard"] and closed["ui"]["pause"], closed["ui"]
assert help_["ui"]["lesson"] and help_["ui"]["pause"], help_["ui"]
assert not skipped["ui"]["lesson"] and skipped["ui"]["pause"], skipped["ui"]
assert not again[0]["ui"]["lesson"], again[0]["ui"]
PY
done

# In a real window, Share hands the line to the desktop's clipboard, which the game reads
# back from the X server.
if command -v xvfb-run >/dev/null && xvfb-run -a true >/dev/null 2>&1; then
  printf 'wait-idle\nkey Escape\npress UI_PAUSE\nwait 20\npress UI_SHARE\nwait 2\ndump-state\nquit\n' > "$work/window.txt"
  # The display libraries keep allocations at exit that are not the game's: no leak check
  # for the window run.
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a "$numrise" --seed 11 --data-dir "$work/window" \
    --script "$work/window.txt" > "$work/window.json" 2> "$work/window.err" || fail "window: $(cat "$work/window.err")"
  python3 - "$work/window.json" <<'PY' || fail "window: $(cat "$work/window.json")"
import json, sys
state = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
expected = f"I reached {state['maxNumber']} in numrise with {state['game']['score']} points"
assert state["clipboard"] == expected and state["ui"]["toast"] == "Copied", (state["clipboard"], state["ui"])
PY
else
  echo "no virtual X server can start here (xvfb-run): the desktop clipboard is not tried"
fi

# Games played by the built-in player, then the list as the next start reads it.
"$numrise" --headless --seed 5 --data-dir "$work/auto" --autoplay 600 > "$work/auto.out" 2> "$work/auto.err" \
  || fail "autoplay: $(cat "$work/auto.err")"
"$numrise" --headless --seed 5 --data-dir "$work/auto" --script "$work/again.txt" --frames 3000 \
  > "$work/auto.json" 2>> "$work/auto.err" || fail "reading the list: $(cat "$work/auto.err")"
python3 - "$work/auto.out" "$work/auto.json" "$numrise" <<'PY' || fail "best games: $(cat "$work/auto.out" "$work/auto.json")"
import json, re, subprocess, sys
played = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
state = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")][-1]
games = state["leaderboard"]
assert played["games"] >= 1, played
assert len(games) == min(played["games"], 10), (played, games)
assert all(list(g.keys()) == ["score", "bestNumber", "date", "record"] for g in games), games
# Each game's record plays again to the game over it was kept at.
for g in games:
    replayed = json.loads(subprocess.run([sys.argv[3], "--replay", "-"], input=g["record"], capture_output=True,
                                         text=True, check=True).stdout)
    assert (replayed["score"], replayed["topTile"], replayed["state"]) == (g["score"], g["bestNumber"], 0), (g, replayed)
assert all(re.fullmatch(r"\d{4}-\d{2}-\d{2}", g["date"]) for g in games), games
keys = [(g["score"], g["bestNumber"]) for g in games]
assert keys == sorted(keys, reverse=True), keys
assert games[0]["score"] > 0 and games[0]["bestNumber"] <= state["game"]["bestNumber"], (games, state["game"])
PY
echo "ok"
