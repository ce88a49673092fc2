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

# Numbers of the board beyond their bounds: a timing of 3e38 seconds would never let the
# board rest, a goal past the saved record's range would reset the progress at every
# start, and a tile 1e30 times its cell would overflow the drawing.
# case: field | value | what the message says about it
bounds=(
  "timeMergeTile|3e38|must be at most 60 seconds"
  "normalTargetNumber|2147483647|must be from 2 to 1000"
  "testTargetNumber|1001|must be from 2 to 1000"
  "tileGridRatio|1e30|must be from 0.1 to 2"
)
for entry in "${bounds[@]}"; do
  IFS='|' read -r field value says <<< "$entry"
  rm -rf "$work/assets"
  cp -r "$packaged" "$work/assets"
  python3 - "$work/assets/board_data.json" "$field" "$value" <<'PY'
import re, sys
path, field, value = sys.argv[1:]
text = open(path).read()
changed = re.sub(r'"%s": [0-9.]+' % field, '"%s": %s' % (field, value), text)
assert changed != text, field
open(path, "w").write(changed)
PY
  "$numrise" --headless --frames 1 --data-dir "$work/data" --assets "$work/assets" > /dev/null 2> "$work/err.txt"
  rc=$?
  [ "$rc" = 2 ] && grep -qF "numrise: $work/assets/board_data.json: field '$field' $says" "$work/err.txt" ||
    fail "$field $value: exit $rc, $(cat "$work/err.txt")"
done

# The untouched copy starts.
rm -rf "$work/assets"
cp -r "$packaged" "$work/assets"
"$numrise" --headless --frames 1 --data-dir "$work/data" --assets "$work/assets" > /dev/null 2> "$work/err.txt" ||
  fail "the packaged copy does not start: $(cat "$work/err.txt")"
echo "ok"
