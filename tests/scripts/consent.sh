#!/usr/bin/env bash
# The consent answer through the real program: a fresh data folder starts the routing
# scene on the consent question; tapping Yes stores the answer in the data folder's
# preference file at once, and the thank-you panel's Continue goes on to the ads demo.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

stored() {  # stored [FOLDER]: the consent keys in the preference file of $work/FOLDER (default d)
  python3 - "$work/${1:-d}/prefs.sqlite" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "select key, value from prefs where key in ('result_gdpr', 'result_gdpr_sdk') order by key")
print(" ".join(f"{k}={v}" for k, v in rows))
PY
}

# The Yes button's centre in window pixels of the 540 x 960 screen.
printf 'wait 2\ntap 270 718\nwait 2\n' > "$work/yes.txt"
"$numrise" --headless --scene loading --data-dir "$work/d" --frames 6 || fail "headless run on a fresh folder"
[ -z "$(stored)" ] || fail "an answer was stored before any was given: $(stored)"
"$numrise" --headless --scene loading --data-dir "$work/d" --script "$work/yes.txt" --frames 8 || fail "answering"
[ "$(stored)" = "result_gdpr=1 result_gdpr_sdk=1" ] || fail "stored after Yes: '$(stored)'"

# No on a second fresh folder, then Continue on the thank-you panel.
printf 'wait 2
tap 270 806
wait 2
tap 270 733
wait 5
dump-state
quit
' > "$work/no.txt"
scene="$("$numrise" --headless --scene loading --data-dir "$work/n" --script "$work/no.txt" 2>/dev/null | tail -n 1 |
  python3 -c 'import json, sys; print(json.loads(sys.stdin.read())["scene"])')"
[ "$scene" = "AdsDemo" ] || fail "Continue after an answer must lead to the ads demo, not '$scene'"
[ "$(stored n)" = "result_gdpr=1 result_gdpr_sdk=0" ] || fail "stored after No: '$(stored n)'"
echo "ok"
