#!/usr/bin/env bash
# The consent answer through the real program: a fresh data folder starts the routing
# scene on the consent question; tapping Yes stores the answer in the data folder's
# preference file at once.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

stored() {
  python3 - "$work/d/prefs.sqlite" <<'PY'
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
echo "ok"
