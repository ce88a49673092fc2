#!/usr/bin/env bash
# The second star award through the real program, on the desktop and with
# --platform android: a game is played to its end (taps planned headless by a sweep that
# keeps the taps that merged), the offer is taken, and at every step the star label and
# the break button tell the count the game holds, which is the count the next start on
# the same folder reads back. Off Android the offer pays at once; on Android only a
# video watched to its end pays, and one closed with Escape pays nothing.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 - "$numrise" "$work" <<'PY' || fail "see above"
import json, os, subprocess, sys
numrise, work = sys.argv[1], sys.argv[2]
SIZE = 5

def run(name, lines, seed, *extra):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([numrise, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, name.split("-")[0]),
                        "--script", path, "--frames", "100000", *extra], capture_output=True, text=True, timeout=120)
    return p.returncode, [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")], p.stderr

def plan(seed):
    sweep = [(r, c) for r in range(SIZE) for c in range(SIZE)] * 60
    lines = ["wait-idle", "key Escape", "dump-state"]
    for r, c in sweep:
        lines += [f"tap-cell {r} {c}", "wait-idle", "dump-state"]
    code, dumps, err = run(f"sweep{seed}", lines, seed)
    if code != 3 or len(dumps) < 2 or dumps[-1]["game"]["targetNumber"] != dumps[0]["game"]["targetNumber"]:
        return None
    return [sweep[k] for k in range(len(dumps) - 1) if dumps[k + 1]["board"] != dumps[k]["board"]] + [sweep[len(dumps) - 1]]

for seed in (8, 7, 5, 6):
    taps = plan(seed)
    if taps:
        break
else:
    sys.exit("FAIL: no seed gave a game that ends before its target")

game = ["wait-idle", "key Escape"]
for r, c in taps[:-1]:
    game += [f"tap-cell {r} {c}", "wait-idle"]
game += [f"tap-cell {taps[-1][0]} {taps[-1][1]}", "wait 60", "dump-state", "press UI_MORE_STAR_YES", "wait 20", "dump-state"]

def agree(state, when):
    ui, star = state["ui"], state["game"]["star"]
    assert ui["starLabel"] == str(star), f"{when}: the label shows {ui['starLabel']}, the game holds {star}"
    assert ui["breakInteractable"] == (star >= 30), f"{when}: break button {ui['breakInteractable']} with {star} stars"

def session(name, ending, *extra):
    script = game + ending + ["wait 40", "press UI_RESTART", "wait-idle", "dump-state", "quit"]
    code, dumps, err = run(name, script, seed, *extra)
    if code != 0:
        sys.exit(f"FAIL: {name} (exit {code}): {err.strip()}")
    code, again, err = run(name + "-again", ["wait-idle", "dump-state", "quit"], seed + 1, *extra)
    if code != 0 or not again:
        sys.exit(f"FAIL: {name}, the next start (exit {code}): {err.strip()}")
    offer = dumps[0]
    assert offer["state"] == 0 and offer["ui"]["moreStars"], f"{name}: no offer at the game's end: {offer}"
    for k, state in enumerate(dumps):
        agree(state, f"{name}, step {k}")
    agree(again[-1], f"{name}, next start")
    assert again[-1]["game"]["star"] == dumps[-1]["game"]["star"], f"{name}: the store holds another count"
    return offer["game"]["star"], offer["starAdd"], dumps

try:
    star, award, dumps = session("desktop", [])
    assert award > 0 and dumps[1]["ui"]["gameOver"] and dumps[1]["game"]["star"] == star + award, dumps[1]

    star, award, dumps = session("watched", ["wait 240", "dump-state"], "--platform", "android")
    assert dumps[1]["ads"]["rewardedShowing"] and dumps[1]["game"]["star"] == star, "nothing paid before the video ends"
    assert dumps[2]["ui"]["gameOver"] and dumps[2]["game"]["star"] == star + award, dumps[2]

    star, award, dumps = session("escaped", ["key Escape", "wait 5", "dump-state"], "--platform", "android")
    assert dumps[1]["ads"]["rewardedShowing"] and dumps[1]["game"]["star"] == star, dumps[1]
    assert not dumps[2]["ads"]["rewardedShowing"] and dumps[2]["ui"]["gameOver"], dumps[2]
    assert dumps[2]["game"]["star"] == star, "a video closed early pays nothing"
except AssertionError as error:
    sys.exit(f"FAIL: {error}")
PY
echo "ok"
