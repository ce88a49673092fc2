#!/usr/bin/env bash
# The whole game in a real SDL window under Xvfb, as a player meets it: on a fresh data
# folder it plays a game to its end, declines the offer, restarts, makes a move and quits;
# then it starts again on the same folder. Through dump-state it checks that the window
# plays the very game the headless program plays with the same seed and taps, that the
# game over credits its award, and that the board and the progress survive the restart of
# the program; through screenshots, that the pixels round every tile centre carry the face
# of that tile's number.
#
# The taps are planned headless first (a script cannot branch): a sweep that taps every
# cell in turn, from the bottom row up, is played until the board is stuck, and only the
# taps that merged are kept. The shortest such game among a few seeds keeps the window
# part short. Where no X server can run, the test says "skipped: ..." and passes.
set -u
numrise="$1"
build="$2"
facecheck="$build/tools/facecheck/numrise_facecheck"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
screen="-screen 0 640x1024x24"

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "skipped: xvfb-run or Xvfb is not installed (scripts/setup.sh installs them)"
  exit 0
fi
if ! xvfb-run -a -s "$screen" true 2>"$work/xvfb.txt"; then
  echo "skipped: no X server can run here ($(tail -n 1 "$work/xvfb.txt"))"
  exit 0
fi
[ -x "$facecheck" ] || fail "the face check tool $facecheck is missing"

# The game's own configuration, but with a minute to answer the more-stars offer: a
# loaded machine (or a sanitizer build) draws a window far below 60 frames a second, and
# the planned "No, thanks" must find the offer still open.
cp -r "$(dirname "$0")/../../assets" "$work/assets"
sed -i 's/"getMoreStarTimeCountDown": [0-9.]*/"getMoreStarTimeCountDown": 60/' "$work/assets/board_data.json"
grep -q '"getMoreStarTimeCountDown": 60' "$work/assets/board_data.json" || fail "could not lengthen the offer"
export NUMRISE_ASSETS="$work/assets"

# Plans the game and writes the window's script; prints the seed. The rehearsals run the
# same script headless, so that a failure later points at the window, not at the plan.
python3 - "$numrise" "$work" > "$work/seed.txt" <<'PY' || fail "planning: $(cat "$work/plan.log" 2>/dev/null)"
import json, os, subprocess, sys
numrise, work = sys.argv[1], sys.argv[2]
log = open(os.path.join(work, "plan.log"), "w")
SIZE = 5
sweep = [(r, c) for r in range(SIZE) for c in range(SIZE)] * 60

def run(name, lines, seed, extra=()):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([numrise, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, name),
                        "--script", path, *extra], capture_output=True, text=True, timeout=120)
    dumps = [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]
    return p.returncode, dumps, p.stderr

def plan(seed):
    # Each plan starts on a fresh folder, where the first-run lesson opens: it is skipped.
    lines = ["wait-idle", "key Escape", "dump-state"]
    for r, c in sweep:
        lines += [f"tap-cell {r} {c}", "wait-idle", "dump-state"]
    code, dumps, err = run(f"sweep{seed}", lines, seed, ("--frames", "100000"))
    # The stuck board ends the sweep: the wait after the last tap never sees play again.
    if code != 3 or "did not come to rest" not in err or len(dumps) < 2:
        print(f"seed {seed}: the sweep did not end in a game over (exit {code}): {err.strip()}", file=log)
        return None
    if dumps[-1]["game"]["targetNumber"] != dumps[0]["game"]["targetNumber"]:
        print(f"seed {seed}: the sweep reached the target; its notice would hold taps", file=log)
        return None
    taps = [sweep[k] for k in range(len(dumps) - 1) if dumps[k + 1]["board"] != dumps[k]["board"]]
    boards = [dumps[k + 1]["board"] for k in range(len(dumps) - 1) if dumps[k + 1]["board"] != dumps[k]["board"]]
    return taps + [sweep[len(dumps) - 1]], [dumps[0]["board"]] + boards

best = None
for seed in (8, 7, 5, 6):
    found = plan(seed)
    if found and (best is None or len(found[0]) < len(best[1][0])):
        best = (seed, found)
    if best and len(best[1][0]) <= 40:
        break
if not best:
    sys.exit("no seed gave a game that ends")
seed, (taps, boards) = best
json.dump({"seed": seed, "boards": boards}, open(os.path.join(work, "plan.json"), "w"))

game = ["wait-idle", "key Escape", "dump-state", f"screenshot {work}/first.png"]
for r, c in taps[:-1]:
    game += [f"tap-cell {r} {c}", "wait-idle", "dump-state"]
r, c = taps[-1]
game += [f"tap-cell {r} {c}", "wait 90", "dump-state"]
code, dumps, err = run("rehearse_over", game, seed, ("--frames", str(60 * 60)))
over = dumps[-1] if dumps else {}
ui = over.get("ui") or {}
if over.get("state") != 0 or not (ui.get("moreStars") or ui.get("gameOver")):
    sys.exit(f"the planned game does not end on an end screen: {over}")
ends = ["press UI_MORE_STAR_NO", "wait 30"] if ui.get("moreStars") else []
game += ends + ["press UI_RESTART", "wait-idle", "dump-state"]
code, dumps, err = run("rehearse_restart", game, seed, ("--frames", str(60 * 60)))
if code != 0 or not dumps or dumps[-1].get("state") != 1:
    sys.exit(f"the restart after the game over failed (exit {code}): {err.strip()}")
fresh = dumps[-1]["board"]
pair = next(((r, c) for r in range(SIZE) for c in range(SIZE)
             if (c + 1 < SIZE and fresh[r][c] == fresh[r][c + 1]) or (r + 1 < SIZE and fresh[r][c] == fresh[r + 1][c])),
            None)
if pair is None:
    sys.exit("the new board has no pair to tap")
game += [f"tap-cell {pair[0]} {pair[1]}", "wait-idle", "dump-state", f"screenshot {work}/played.png", "quit"]
code, dumps, err = run("rehearse_all", game, seed)
if code != 0:
    sys.exit(f"the whole script fails headless (exit {code}): {err.strip()}")
with open(os.path.join(work, "game.txt"), "w") as f:
    f.write("\n".join(game) + "\n")
with open(os.path.join(work, "again.txt"), "w") as f:
    f.write("\n".join(["wait-idle", "dump-state", f"screenshot {work}/restored.png", "quit"]) + "\n")
print(f"seed {seed}: {len(taps)} merges to the game over", file=log)
print(seed)
PY
seed="$(cat "$work/seed.txt")"

# Both runs in one X server: the game, then the start again on the same folder. In a
# sanitizer build the leak check stays with the headless tests: the display and D-Bus
# libraries a window loads keep allocations at exit (some in drivers already unloaded)
# that are not the game's; every other sanitizer check stays on.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
timeout 300 xvfb-run -a -s "$screen" bash -c '
  "$1" --seed "$2" --data-dir "$3/d" --script "$3/game.txt" > "$3/game.out" 2> "$3/game.err"; echo $? > "$3/game.rc"
  "$1" --seed "$2" --data-dir "$3/d" --script "$3/again.txt" > "$3/again.out" 2> "$3/again.err"; echo $? > "$3/again.rc"
' _ "$numrise" "$seed" "$work" 2>"$work/xvfb.txt" || fail "xvfb-run: $(tail -n 3 "$work/xvfb.txt")"
[ "$(cat "$work/game.rc")" = 0 ] || fail "the game in the window ended with exit code $(cat "$work/game.rc"): $(tail -n 3 "$work/game.err")"
[ "$(cat "$work/again.rc")" = 0 ] || fail "the second start ended with exit code $(cat "$work/again.rc"): $(tail -n 3 "$work/again.err")"

python3 - "$work" <<'PY' || exit 1
import json, os, sys
work = sys.argv[1]
plan = json.load(open(os.path.join(work, "plan.json")))
def dumps(name):
    return [json.loads(l) for l in open(os.path.join(work, name)).read().splitlines() if l.startswith("{")]
game, again = dumps("game.out"), dumps("again.out")
def fail(why):
    print("FAIL: " + why)
    sys.exit(1)

boards = plan["boards"]
played = len(boards)  # the first board, then one after every merge but the last
if len(game) != played + 3 or len(again) != 1:
    fail(f"{len(game)} and {len(again)} state lines, expected {played + 3} and 1")
first = game[0]
if first["scene"] != "game" or first["state"] != 1 or first["game"]["countAppPlay"] != 1:
    fail(f"the first start is not a new player's game: {first}")
for i, (seen, expected) in enumerate(zip(game[:played], boards)):
    if seen["board"] != expected:
        fail(f"after merge {i} the window's board {seen['board']} is not the headless one {expected}")

over, fresh, moved = game[played], game[played + 1], game[played + 2]
if over["state"] != 0 or not (over["ui"]["moreStars"] or over["ui"]["gameOver"]):
    fail(f"no game over after the last merge: {over}")
if over["game"]["score"] <= 0 or over["game"]["bestScore"] != over["game"]["score"]:
    fail(f"the first game's score is not the best score: {over['game']}")
if over["game"]["star"] != first["game"]["star"] + over["starAdd"]:
    fail(f"the award of {over['starAdd']} stars is not credited: {first['game']['star']} -> {over['game']['star']}")
if fresh["state"] != 1 or fresh["game"]["score"] != 0 or fresh["board"] == game[played - 1]["board"]:
    fail(f"the restart did not deal a new game: {fresh}")
if moved["game"]["score"] <= 0 or moved["undoCount"] != 1:
    fail(f"the move after the restart did not count: {moved}")

restored = again[0]
if restored["state"] != 1 or restored["board"] != moved["board"]:
    fail(f"the saved board did not come back: {restored['board']} instead of {moved['board']}")
for key in ("score", "bestScore", "star", "bestNumber", "targetNumber"):
    if restored["game"][key] != moved["game"][key]:
        fail(f"the progress lost {key}: {moved['game'][key]} before the quit, {restored['game'][key]} after")
if restored["game"]["countAppPlay"] != moved["game"]["countAppPlay"] + 1:
    fail(f"the play count did not rise by one: {moved['game']['countAppPlay']} -> {restored['game']['countAppPlay']}")

# The states the screenshots were taken with, for the face check.
for name, state in (("first", first), ("played", moved), ("restored", restored)):
    json.dump(state, open(os.path.join(work, name + ".json"), "w"))
# A board one number off everywhere must not pass: the check can tell faces apart.
wrong = dict(restored, board=[[n + 1 for n in row] for row in restored["board"]])
json.dump(wrong, open(os.path.join(work, "wrong.json"), "w"))
PY

for shot in first played restored; do
  [ -s "$work/$shot.png" ] || fail "no screenshot $shot.png"
  "$facecheck" "$work/$shot.png" "$work/$shot.json" > "$work/$shot.check" \
    || fail "the $shot screenshot does not show the board's faces: $(cat "$work/$shot.check")"
done
"$facecheck" "$work/restored.png" "$work/wrong.json" > /dev/null && fail "the face check accepted a board of wrong numbers"
echo "ok ($(tail -n 1 "$work/plan.log"); $(cat "$work/restored.check"))"
