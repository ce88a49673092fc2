#!/usr/bin/env bash
# The routing scene through the real program: on a fresh data folder it shows the
# consent scene; once an answer is stored, it goes on to the ads demo, whose Play button
# leads to the game.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

scene_after() {  # scene_after SCRIPT: the scene named by the run's last state line
  "$numrise" --headless --scene loading --data-dir "$work/d" --script "$1" 2>/dev/null | tail -n 1 |
    python3 -c 'import json, sys; print(json.loads(sys.stdin.read())["scene"])'
}

printf 'wait 10\ndump-state\nquit\n' > "$work/look.txt"
[ "$(scene_after "$work/look.txt")" = "GDPR" ] || fail "a fresh folder must show the consent scene"

# Yes, at its place on the 540 x 960 screen, stores the answer.
printf 'wait 10\ntap 270 718\nwait 5\nquit\n' > "$work/yes.txt"
"$numrise" --headless --scene loading --data-dir "$work/d" --script "$work/yes.txt" >/dev/null 2>&1 || fail "answering"
[ "$(scene_after "$work/look.txt")" = "AdsDemo" ] || fail "with an answer stored the routing must reach the ads demo"

# The demo's Play button, the lowest of its column.
printf 'wait 10\ntap 270 672\nwait 10\ndump-state\nquit\n' > "$work/play.txt"
[ "$(scene_after "$work/play.txt")" = "game" ] || fail "the ads demo's Play button must lead to the game"
echo "ok"
