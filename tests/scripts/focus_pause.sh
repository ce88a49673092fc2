#!/usr/bin/env bash
# The application's pause (a window losing focus or minimised) through the real program,
# in both arts: in play it opens the pause panel, which stays when the player comes back
# until Resume; a message over it waits while the player is away and goes after its time.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first Escape skips the lesson of a first start.
cat > "$work/away.txt" <<'SCRIPT'
wait 60
key Escape
wait-idle
dump-state
pause
wait 2
dump-state
resume
wait 120
dump-state
press UI_SHARE
pause
wait 600
dump-state
resume
wait 150
dump-state
press UI_RESUME
wait 2
dump-state
quit
SCRIPT
for art in new old; do
  "$numrise" --headless --seed 7 --art "$art" --data-dir "$work/$art" --script "$work/away.txt" \
    > "$work/$art.json" 2> "$work/$art.err" || fail "the $art session failed: $(cat "$work/$art.err")"
  python3 - "$work/$art.json" <<'PY' || fail "$art: $(cat "$work/$art.json")"
import json, sys
rest, away, back, toastAway, toastBack, resumed = [
    json.loads(l)["ui"] for l in open(sys.argv[1]).read().splitlines() if l.startswith("{")][-6:]
assert rest["inGame"] and not rest["pause"] and not rest["block"], rest
assert away["pause"] and away["block"], away
assert back["pause"] and back["block"], back
assert toastAway["toast"] == "Copied" and toastAway["pause"], toastAway
assert toastBack["toast"] == "" and toastBack["pause"], toastBack
assert not resumed["pause"] and not resumed["block"] and resumed["inGame"], resumed
PY
done
echo "ok"
