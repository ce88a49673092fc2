#!/usr/bin/env bash
# Play without a mouse and the settings card through the real program, in both arts: a
# tap by the arrow keys and Space comes out exactly as the same tap by the pointer; the
# card is reached, switched and closed by keys alone; the next start comes up with its
# choices; and the state line shows the settings and the focused cell.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The first Escape skips the lesson of a first start. From the ring's first place, the
# middle cell, two steps left and two down reach [0, 0].
printf 'wait 60\nkey Escape\nwait-idle\nkey Left\nkey Left\nkey Left\nkey Down\nkey Down\ndump-state\nkey space\nwait-idle\ndump-state\nquit\n' \
  > "$work/keys.txt"
printf 'wait 60\nkey Escape\nwait-idle\ntap-cell 0 0\nwait-idle\ndump-state\nquit\n' > "$work/pointer.txt"
# Pause; the frame starts on Resume, then Restart, then the row below it, where the gear
# is first; in the card Close, then the language (English goes on to German) and the
# three switches, each pressed; out of the card and back to the game.
printf 'wait 60\nkey Escape\nwait-idle\nkey Escape\nwait 20\nkey Down\nkey Down\nkey Down\nkey Left\nkey space\nwait 20\nkey Down\nkey Down\nkey space\nkey Down\nkey space\nkey Down\nkey space\nkey Down\nkey space\nwait 2\ndump-state\nkey Escape\nkey Escape\nwait 20\ndump-state\nquit\n' \
  > "$work/card.txt"
printf 'wait-idle\ndump-state\nquit\n' > "$work/again.txt"
# The system's language is English: the choice on the card is what makes it German.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C

for art in new old; do
  # run SCRIPT DATA [OPTIONS...]: the script's session on a data folder, its lines in
  # SCRIPT.json (SCRIPTOPTIONS.json with options).
  run() {
    local name="$1" data="$2"
    shift 2
    "$numrise" --headless --seed 11 --art "$art" --data-dir "$work/$art-$data" --script "$work/$name.txt" "$@" \
      > "$work/$art-$name$*.json" 2> "$work/$art-$name.err" || fail "$art $name: $(cat "$work/$art-$name.err")"
  }
  run keys keys
  run pointer pointer
  run card card
  # --lang goes before the card's choice, for that run only; the next start has the card's.
  run again card --lang fr
  run again card
  python3 - "$work" "$art" <<'PY' || fail "$art"
import json, sys
work, art = sys.argv[1], sys.argv[2]
def lines(name):
    return [json.loads(l) for l in open(f"{work}/{art}-{name}.json").read().splitlines() if l.startswith("{")]
aimed, keyed = lines("keys")
(pointed,) = lines("pointer")
assert aimed["ui"]["focus"] == [0, 0], aimed["ui"]
assert aimed["ui"]["announcement"].endswith("row 1, column 1."), aimed["ui"]
for key in ("board", "game", "undoCount", "maxNumber"):
    assert keyed[key] == pointed[key], (key, keyed[key], pointed[key])
assert keyed["ui"]["focus"] == [0, 0] and pointed["ui"]["focus"] is None, (keyed["ui"], pointed["ui"])
card, back = lines("card")
(again,) = lines("again")
(asked,) = lines("again--lang fr")
assert card["ui"]["settingsCard"] and card["ui"]["pause"], card["ui"]
assert card["ui"]["panelFocus"] == "LargeText", card["ui"]
chosen = {"language": "de", "palette": "colorblind", "reducedMotion": True, "largeText": True}
assert card["settings"] == chosen, card["settings"]
assert not back["ui"]["pause"] and not back["ui"]["settingsCard"] and back["ui"]["inGame"], back["ui"]
assert again["settings"] == chosen, again["settings"]
assert asked["settings"] == dict(chosen, language="fr"), asked["settings"]
PY
done
echo "ok"
