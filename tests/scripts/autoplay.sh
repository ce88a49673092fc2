#!/usr/bin/env bash
# The built-in player through the real program: 500 merges headless with a fixed seed
# end with exit code 0 after several whole games, and the result line says so.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$numrise" --headless --seed 7 --autoplay 500 --data-dir "$work/d" > "$work/out.txt" 2> "$work/err.txt" \
  || fail "exit code $? ($(cat "$work/err.txt"))"
python3 - "$work/out.txt" <<'PY' || fail "result line: $(cat "$work/out.txt")"
import json, sys
lines = [l for l in open(sys.argv[1]).read().splitlines() if l.strip()]
result = json.loads(lines[-1])
assert list(result) == ["moves", "games", "bestNumber", "frames", "score"], result
assert result["moves"] == 500, result
assert result["games"] >= 2, result
assert result["bestNumber"] >= 7 and result["frames"] > 500 and result["score"] > 0, result
PY
echo "ok"
