#!/usr/bin/env bash
# A broken configuration file stops the start, whichever of the seven it is: exit code 2
# and one message naming the file and the field. Each case breaks one file of a copy of
# the packaged configuration, given with --assets.
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

packaged="$(cd "$(dirname "$0")/../../assets" && pwd)"

# case: file | its broken content | what the message must say after "<file>: "
cases=(
  "board_data.json|{}|missing field 'size'"
  "events.json|[1]|"
  "sound_paths.json|{\"button\": \"../../../../etc/passwd\"}|field \"button\" must name a file inside the data folder"
  "services_config.json|[]|"
  "services.json|{\"timeServerHost\": \"ftp://x\"}|field 'timeServerHost' must be an http:// or https:// address"
  "ads.json|{\"bannerReadySeconds\": \"soon\"}|member 'bannerReadySeconds'"
  "secure_store.json|{\"firstPassPhrase\": \"short\"}|field \"firstPassPhrase\" must be 32 lowercase hexadecimal characters"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file content says <<< "$entry"
  rm -rf "$work/assets"
  cp -r "$packaged" "$work/assets"
  printf '%s\n' "$content" > "$work/assets/$file"
  "$numrise" --headless --frames 1 --data-dir "$work/data" --assets "$work/assets" > /dev/null 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 2 ] || fail "$file: exit $rc, not 2 ($(cat "$work/err.txt"))"
  grep -qF "numrise: $work/assets/$file: $says" "$work/err.txt" || fail "$file: the message is: $(cat "$work/err.txt")"
done

# A board timing of 3e38 seconds would never let the board rest.
cp "$packaged/board_data.json" "$work/assets/board_data.json"
python3 - "$work/assets/board_data.json" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
open(path, "w").write(re.sub(r'"timeMergeTile": [0-9.]+', '"timeMergeTile": 3e38', text))
PY
"$numrise" --headless --frames 1 --data-dir "$work/data" --assets "$work/assets" > /dev/null 2> "$work/err.txt"
rc=$?
[ "$rc" = 2 ] && grep -qF "field 'timeMergeTile' must be at most 60 seconds" "$work/err.txt" ||
  fail "timeMergeTile 3e38: exit $rc, $(cat "$work/err.txt")"

# The untouched copy starts.
rm -rf "$work/assets"
cp -r "$packaged" "$work/assets"
"$numrise" --headless --frames 1 --data-dir "$work/data" --assets "$work/assets" > /dev/null 2> "$work/err.txt" ||
  fail "the packaged copy does not start: $(cat "$work/err.txt")"
echo "ok"
