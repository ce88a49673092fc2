#!/usr/bin/env bash
# What the X server shows in the game's window is the frame the game drew: after taps that
# merge, fall and refill (frames redrawn in part and put in part), the window's pixels as
# xwd reads them back from the server equal the game's own screenshot of the same frame.
# Where no X server or no X tools can run, it says "skipped".
set -u
numrise="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

for tool in xvfb-run Xvfb xwd xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 0; }
done
if ! xvfb-run -a -s "-screen 0 640x1024x24" true 2>"$work/xvfb.txt"; then
  echo "skipped: no X server can run here ($(tail -n 1 "$work/xvfb.txt"))"
  exit 0
fi

# A board of taps on every cell of the bottom rows, then a still frame: its picture, and a
# long wait in which the window is read.
{
  echo "wait-idle"
  echo "key Escape"
  for col in 0 1 2 3 4; do echo "tap-cell 0 $col"; echo "wait 12"; done
  for col in 0 1 2 3 4; do echo "tap-cell 1 $col"; echo "wait 5"; done
  echo "wait-idle"
  echo "screenshot $work/drawn.png"
  echo "wait 600"
  echo "quit"
} > "$work/script.txt"
cat > "$work/look.sh" <<'SH'
#!/usr/bin/env bash
"$1" --seed 7 --data-dir "$2/data" --script "$2/script.txt" > "$2/game.txt" 2>&1 &
game=$!
for _ in $(seq 300); do
  [ -s "$2/drawn.png" ] && break
  sleep 0.1
done
sleep 0.5
id="$(xwininfo -root -tree 2>/dev/null | awk '/"numrise"/ {print $1; exit}')"
[ -n "$id" ] && xwd -silent -id "$id" > "$2/shown.xwd"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
[ -n "$id" ] && [ -s "$2/drawn.png" ]
SH
chmod +x "$work/look.sh"
xvfb-run -a -s "-screen 0 640x1024x24" "$work/look.sh" "$numrise" "$work" ||
  fail "no window or no screenshot: $(tail -n 5 "$work/game.txt")"

python3 - "$work/drawn.png" "$work/shown.xwd" <<'PY' || exit 1
import struct, sys, zlib

def png_pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6), "an 8-bit RGB(A) PNG"
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows

def xwd_pixels(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    byte_order, bits, line, ncolors = header[7], header[11], header[12], header[19]
    assert bits == 32, "a 32-bit window"
    pos = size + ncolors * 12
    fmt = "<I" if byte_order == 0 else ">I"
    rows = []
    for y in range(height):
        row = data[pos + y * line:pos + y * line + width * 4]
        rows.append([((p >> 16) & 255, (p >> 8) & 255, p & 255) for (p,) in struct.iter_unpack(fmt, row)])
    return width, height, rows

dw, dh, drawn = png_pixels(sys.argv[1])
sw, sh, shown = xwd_pixels(sys.argv[2])
if (dw, dh) != (sw, sh):
    sys.exit(f"FAIL: the window is {sw} x {sh}, the frame {dw} x {dh}")
wrong = [(x, y) for y in range(dh) for x in range(dw) if drawn[y][x] != shown[y][x]]
if wrong:
    x, y = wrong[0]
    sys.exit(f"FAIL: {len(wrong)} pixels of the window differ from the frame drawn, first at {x},{y}: "
             f"shown {shown[y][x]}, drawn {drawn[y][x]}")
PY
echo "ok"
