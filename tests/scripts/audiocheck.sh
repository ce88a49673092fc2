#!/usr/bin/env bash
# The recording check: loud and silent windows of a WAV and of raw disk-driver samples,
# a window past the end, and the exit codes of bad invocations.
set -u
build="$2"
check="$build/tools/audiocheck/numrise_audiocheck"
merge="$build/data/sounds/merge.wav"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
expect_rc() {
  local want="$1"; shift
  local out; out="$("$check" "$@" 2>&1)"; local rc=$?
  [ "$rc" -eq "$want" ] || fail "$* exited $rc, expected $want: $out"
  printf '%s' "$out"
}

[ -x "$check" ] || fail "no $check (build the numrise_audiocheck target)"
[ -s "$merge" ] || fail "no $merge (build the numrise_sounds target)"

expect_rc 0 "$merge" --quiet --expect-sound 0 0.3 >/dev/null

# Headerless samples as SDL's disk driver writes them: one second of silence (mono 16-bit
# at 44100 Hz is 88200 bytes), then the merge chime.
head -c 88200 /dev/zero > "$work/session.raw"
tail -c +45 "$merge" >> "$work/session.raw"
expect_rc 1 "$work/session.raw" --raw-channels 1 --quiet --expect-sound 0 0.9 | grep -q 'SILENT' ||
  fail "the silent second must be reported"
expect_rc 0 "$work/session.raw" --raw-channels 1 --quiet --expect-sound 1.0 1.3 >/dev/null
expect_rc 1 "$work/session.raw" --raw-channels 1 --quiet --expect-sound 0 0.9 --expect-sound 1.0 1.3 >/dev/null
# Read as the device's stereo format, the same bytes last half as long.
expect_rc 1 "$work/session.raw" --quiet --expect-sound 1.0 1.3 | grep -q 'ends at 0.95' ||
  fail "a window past the end must name where the recording ends"

expect_rc 2 "$work/missing.raw" >/dev/null
expect_rc 2 "$merge" --expect-sound 2 1 >/dev/null
expect_rc 2 "$merge" --window 0 >/dev/null
expect_rc 2 "$merge" --raw-format s24 >/dev/null
expect_rc 2 >/dev/null
printf 'RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x08\x00' > "$work/eight_bit.wav"
expect_rc 2 "$work/eight_bit.wav" | grep -q '8 bits' || fail "an 8-bit WAV must be refused by name"
echo "ok"
