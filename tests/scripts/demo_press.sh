#!/usr/bin/env bash
# The framework's whole path in the real program: a scripted press of the demo button
# raises its event through the hub, and the label it drives changes on screen.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$work/press.txt" <<SCRIPT
wait 30
screenshot $work/before.png
press PLAY_CLICK
wait 2
SCRIPT
"$numrise" --headless --scene demo --data-dir "$work/d" --script "$work/press.txt" --frames 60 --screenshot "$work/after.png" \
  || fail "the run failed"
[ -s "$work/before.png" ] && [ -s "$work/after.png" ] || fail "screenshots missing"
cmp -s "$work/before.png" "$work/after.png" && fail "the label did not change after the press"
echo "ok"
