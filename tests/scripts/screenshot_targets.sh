#!/usr/bin/env bash
# A picture aimed at something that is not a regular file writes through it and never
# replaces it: a full device fails with its reason (exit 1 for --screenshot, 3 for the
# script command), a pipe nobody reads and a folder fail the same way, and each is still
# what it was afterwards. The device needs the right to make device nodes (root).
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/folder"
mkfifo "$work/pipe"
targets=(pipe folder)
if mknod "$work/full" c 1 7 2>/dev/null; then targets+=(full); else echo "skipped: the full device, no mknod here"; fi

kind() { stat -c %F "$1"; }
# case: target | what the reason says
for target in "${targets[@]}"; do
  case "$target" in
    full) says="write: No space left on device" ;;
    pipe) says="No such device or address" ;;
    folder) says="Is a directory" ;;
  esac
  file="$work/$target"
  before="$(kind "$file")"
  printf 'wait-idle\nscreenshot %s\nquit\n' "$file" > "$work/shot.txt"
  for how in option script; do
    if [ "$how" = option ]; then
      run=(--frames 3 --screenshot "$file"); expected=1
    else
      run=(--script "$work/shot.txt"); expected=3
    fi
    timeout 60 "$numrise" --headless --seed 2 --data-dir "$work/data" "${run[@]}" > /dev/null 2> "$work/err.txt"
    rc=$?
    [ "$rc" = "$expected" ] || fail "$target, $how: exit $rc, not $expected ($(cat "$work/err.txt"))"
    grep -qF "cannot" "$work/err.txt" && grep -qF "$says" "$work/err.txt" ||
      fail "$target, $how: the reason: $(cat "$work/err.txt")"
    [ "$(kind "$file")" = "$before" ] || fail "$target, $how: replaced by a $(kind "$file")"
    [ -z "$(ls "$work" | grep -F .tmp-)" ] || fail "$target, $how: left $(ls "$work")"
  done
done
echo "ok"
