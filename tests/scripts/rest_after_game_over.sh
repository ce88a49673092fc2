#!/usr/bin/env bash
# The end of a game comes to rest in a real window, in both arts: a game is played to its
# end in an SDL window under Xvfb, the game-over clip is heard in the state line, and once
# the offer has run out and the wobble has settled, the program spends next to no
# processor time (the window sleeps in its event wait) until it is told to quit.
#
# The taps are planned headless first (a script cannot branch): a sweep that taps every
# cell in turn is played until the board is stuck, and only the taps that merged are
# kept. Where no X server can run, the test says "skipped: ..." and passes.
set -u
numrise="$1"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

if ! command -v xvfb-run >/dev/null || ! xvfb-run -a true >/dev/null 2>&1; then
  echo "skipped: no virtual X server can start here (xvfb-run)"
  exit 0
fi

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
    return p.returncode, [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")], p.stderr

for seed in (8, 7, 5, 6):
    # Every run starts on a fresh folder, where the first-run lesson opens: it is skipped.
    lines = ["wait-idle", "key Escape", "dump-state"]
    for r, c in sweep:
        lines += [f"tap-cell {r} {c}", "wait-idle", "dump-state"]
    code, dumps, err = run(f"sweep{seed}", lines, seed, ("--frames", "100000"))
    # The stuck board ends the sweep: the wait after the last tap never sees play again.
    if code != 3 or len(dumps) < 2 or dumps[-1]["game"]["targetNumber"] != dumps[0]["game"]["targetNumber"]:
        print(f"seed {seed}: no plain game over (exit {code}): {err.strip()}", file=log)
        continue
    taps = [sweep[k] for k in range(len(dumps) - 1) if dumps[k + 1]["board"] != dumps[k]["board"]]
    taps.append(sweep[len(dumps) - 1])
    game = ["wait-idle", "key Escape"]
    for r, c in taps[:-1]:
        game += [f"tap-cell {r} {c}", "wait-idle"]
    r, c = taps[-1]
    game += [f"tap-cell {r} {c}", "wait 60", "dump-state"]
    code, dumps, err = run(f"rehearse{seed}", game, seed, ("--frames", str(len(game) * 200)))
    if not dumps or dumps[-1].get("state") != 0:
        print(f"seed {seed}: the planned game does not end: {dumps[-1:]} {err.strip()}", file=log)
        continue
    with open(os.path.join(work, "game.txt"), "w") as f:
        f.write("\n".join(game) + "\n")
    print(seed)
    sys.exit(0)
sys.exit("no seed gave a game that ends")
PY
seed="$(cat "$work/seed.txt")"

# The script ends on the end screen without quitting: from then on only the game decides
# whether frames come.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"

play_in_window() {
  local art="$1" out="$work/$1"
  mkdir -p "$out"
  xvfb-run -a bash -c '"$1" --seed "$2" --art "$3" --data-dir "$4/d" --script "$5" > "$4/game.out" 2> "$4/game.err" &
    echo $! > "$4/pid"; wait' _ "$numrise" "$seed" "$art" "$out" "$work/game.txt" &
  local runner=$!
  for _ in $(seq 1 300); do
    [ -s "$out/pid" ] && break
    sleep 0.1
  done
  pid="$(cat "$out/pid" 2>/dev/null)"
  [ -n "$pid" ] || fail "$art art: the window session did not start: $(cat "$out/game.err" 2>/dev/null)"

  # The game over: the script's last line.
  for _ in $(seq 1 1200); do
    grep -q '^{' "$out/game.out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "$art art: the window session ended early: $(cat "$out/game.err")"
    sleep 0.1
  done
  local over
  over="$(grep '^{' "$out/game.out" | tail -n 1)"
  [ -n "$over" ] || fail "$art art: the game never ended in the window"
  python3 - "$over" <<'PY' || fail "$art art: state line at the game over: $over"
import json, sys
over = json.loads(sys.argv[1])
assert over["state"] == 0, over["state"]
assert over["sounds"].count("gameover.wav") == 1, over["sounds"]
PY

  # The offer counts down for a few seconds, the wobble settles within three; then three
  # seconds in a row must cost under 3 % of one core.
  local rested="" last now sum second
  local window=()
  last="$(ticks)"
  for second in $(seq 1 30); do
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$art art: the window session ended on its own: $(cat "$out/game.err")"
    now="$(ticks)"
    window+=($((now - last)))
    last="$now"
    [ "${#window[@]}" -gt 3 ] && window=("${window[@]:1}")
    if [ "${#window[@]}" -eq 3 ]; then
      sum=$((window[0] + window[1] + window[2]))
      if [ $((sum * 100)) -lt $((3 * hz * 3)) ]; then
        rested="$second"
        break
      fi
    fi
  done
  [ -n "$rested" ] || fail "$art art: the end screen never rests: the last three seconds cost ${window[*]} ticks of $hz a second"

  kill -TERM "$pid"
  wait "$runner"
  pid=""
  echo "$art art: at rest ${rested} s after the game over (${window[*]} ticks of $hz a second)"
}

play_in_window new
play_in_window old
echo "ok"
