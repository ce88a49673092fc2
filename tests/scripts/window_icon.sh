#!/usr/bin/env bash
# The game's window carries the game's own icon: under Xvfb the window's _NET_WM_ICON
# holds a 64 x 64 picture. Where no X server or no X tools can run, it says "skipped".
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

for tool in xvfb-run Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 0; }
done
if ! xvfb-run -a -s "-screen 0 640x1024x24" true 2>"$work/xvfb.txt"; then
  echo "skipped: no X server can run here ($(tail -n 1 "$work/xvfb.txt"))"
  exit 0
fi

printf 'wait 600\nquit\n' > "$work/script.txt"
cat > "$work/look.sh" <<'SH'
#!/usr/bin/env bash
"$1" --data-dir "$2/data" --script "$2/script.txt" > "$2/game.txt" 2>&1 &
game=$!
for _ in $(seq 100); do
  id="$(xwininfo -root -tree 2>/dev/null | awk '/"numrise"/ {print $1; exit}')"
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] && xprop -id "$id" _NET_WM_ICON > "$2/icon.txt" 2>&1
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
[ -n "$id" ]
SH
chmod +x "$work/look.sh"
xvfb-run -a -s "-screen 0 640x1024x24" "$work/look.sh" "$numrise" "$work" || fail "no game window appeared: $(cat "$work/game.txt")"
grep -q "Icon (64 x 64)" "$work/icon.txt" || fail "the window has no 64 x 64 icon: $(head -c 300 "$work/icon.txt")"
echo "ok"
