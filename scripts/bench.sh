#!/usr/bin/env bash
# Builds the game in release mode (build-bench/) and measures the real game on this
# machine: start-up to the first presented frame (in a window under Xvfb and headless),
# resident memory after start and after 500 moves of the built-in player, processor time
# per frame at rest and during moves (median, 99th percentile, max), heap allocations per
# frame at rest and per move, the cost of one save, and the processor share the window
# takes at rest over 10 seconds. Prints a table for people and, last, one JSON line for
# tools. It measures and never fails on a number; without an X server the window figures
# are left out (null) with a note.
#
# With --peer it also measures the game beside KDE's Klickety (a game of another kind,
# run only as the measured peer) under the same X server: 30 clicks 0.3 s apart over the
# middle of each window, three runs each in turn, and prints the ratios of processor
# time during the clicks (every thread), resident memory 3 s after the window maps and
# exec to first map. As root it installs klickety, xdotool, x11-utils (xev) and dbus
# (Klickety needs a session bus) when they are missing.
#
#   scripts/bench.sh                 build, then measure
#   scripts/bench.sh --no-build      measure what build-bench/ holds
#   scripts/bench.sh --peer          also measure beside Klickety
#   scripts/bench.sh --web           the browser build instead (bench/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ "${1:-}" = "--web" ] && exec bash "$root/bench/web/web_bench.sh"
dir="$root/build-bench"
seed=7
headless_moves=500
window_moves=40
idle_seconds=10
startup_runs=5
screen="-screen 0 1280x1024x24"
peer_runs=3
peer_rest_seconds=5
klickety=/usr/games/klickety

# A run that fails is reported and leaves its figures out; the others still count.
measure() {
  "$@" || echo "bench: a run failed (exit code $?), its figures are left out: $*" >&2
}

# Everything that needs the window runs inside one X server: the caller's `xvfb-run`
# starts this script again with --in-window WORK.
window_part() {
  local work="$1" bin="$dir/bench/game_bench" game="$dir/src/numrise"
  for i in $(seq 1 "$startup_runs"); do
    NUMRISE_BENCH_T0_NS="$(date +%s%N)" measure "$bin" --report "$work/window_start_$i.json" -- \
      --seed "$seed" --data-dir "$work/window_start_$i" --frames 60 >/dev/null 2>>"$work/window.log"
  done
  # At rest with frames forced at 60 a second (a window left alone sleeps instead, see
  # the idle share below): what one frame of the board at rest costs when it does run.
  measure "$bin" --report "$work/window_rest.json" -- --seed "$seed" --data-dir "$work/window_rest" --frames 300 \
    >/dev/null 2>>"$work/window.log"
  measure "$bin" --report "$work/window_moves.json" -- --seed "$seed" --data-dir "$work/window_moves" \
    --autoplay "$window_moves" >/dev/null 2>>"$work/window.log"
  # The real program, left alone on its board: processor time of every thread and of the
  # game's own thread, and how often the game's thread woke, from /proc over the window.
  "$game" --seed "$seed" --data-dir "$work/idle" >/dev/null 2>>"$work/window.log" &
  local pid=$!
  sleep 3
  python3 - "$pid" "$idle_seconds" > "$work/idle.json" <<'PY' || echo "bench: the idle measurement failed" >&2
import json, os, sys, time
pid, seconds = int(sys.argv[1]), float(sys.argv[2])

def tasks():
    # CPU nanoseconds and name per thread (schedstat is exact, unlike the tick counts of
    # stat) and the main thread's wake-ups.
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                out[tid] = (ns, f.read().strip())
        except OSError:
            pass
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        wakes = sum(int(l.split()[1]) for l in f if "ctxt_switches" in l)
    return out, wakes

before, wakes0 = tasks()
start = time.monotonic()
time.sleep(seconds)
after, wakes1 = tasks()
elapsed = time.monotonic() - start
share = lambda ns: round(100.0 * ns / (elapsed * 1e9), 3)
spent = {t: ns - before.get(t, (0, ""))[0] for t, (ns, _) in after.items()}
by_name = {}
for t, ns in spent.items():
    name = "game thread" if t == str(pid) else after[t][1].rstrip("0123456789-")
    by_name[name] = by_name.get(name, 0) + ns
print(json.dumps({"seconds": round(elapsed, 3),
                  "processPercent": share(sum(spent.values())),
                  "mainThreadPercent": share(spent.get(str(pid), 0)),
                  "mainWakeupsPerSecond": round((wakes1 - wakes0) / elapsed, 2),
                  "threadsPercent": {n: share(ns) for n, ns in sorted(by_name.items(), key=lambda kv: -kv[1]) if ns > 0}}))
PY
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -m1 "^Renderer:" "$work/window.log" | sed 's/^Renderer: //' > "$work/renderer.txt" || true
}

# numrise and Klickety in turn, on the same X server, each in a fresh folder of its own.
peer_part() {
  local work="$1" game="$dir/src/numrise"
  for i in $(seq 1 "$peer_runs"); do
    python3 "$root/bench/peer.py" --rest "$peer_rest_seconds" -- "$game" --seed "$seed" \
      --data-dir "$work/peer_data_$i" > "$work/peer_numrise_$i.json" 2>>"$work/peer.log" ||
      echo "bench: a numrise peer run failed" >&2
    mkdir -p "$work/peer_home_$i"
    HOME="$work/peer_home_$i" XDG_CONFIG_HOME="$work/peer_home_$i/.config" \
      XDG_DATA_HOME="$work/peer_home_$i/.local/share" \
      python3 "$root/bench/peer.py" --rest "$peer_rest_seconds" -- dbus-run-session -- "$klickety" \
      > "$work/peer_klickety_$i.json" 2>>"$work/peer.log" || echo "bench: a Klickety peer run failed" >&2
  done
}

# Klickety and the tools that drive and watch a window.
peer_tools_missing() {
  [ -x "$klickety" ] && command -v xdotool >/dev/null && command -v xev >/dev/null &&
    command -v dbus-run-session >/dev/null && return 1
  return 0
}

if [ "${1:-}" = "--in-window" ]; then
  window_part "$2"
  [ "${3:-}" = "peer" ] && peer_part "$2"
  exit 0
fi

build=1
peer=""
for arg in "$@"; do
  case "$arg" in
    --no-build) build="" ;;
    --peer) peer=peer ;;
    *) echo "usage: scripts/bench.sh [--no-build] [--peer]" >&2; exit 2 ;;
  esac
done

peer_note=""
if [ -n "$peer" ] && peer_tools_missing; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing the peer and its tools (klickety xdotool x11-utils dbus) ..." >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends klickety xdotool x11-utils dbus \
      >/dev/null 2>&1 || { apt-get update -qq >/dev/null 2>&1 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends klickety xdotool x11-utils dbus \
      >/dev/null 2>&1; } || true
  fi
  if peer_tools_missing; then
    peer_note="no peer figures: klickety, xdotool, xev or dbus-run-session is missing (run as root to install them)"
    peer=""
  fi
fi

if [ -n "$build" ]; then
  "$root/scripts/setup.sh" >/dev/null
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMRISE_TESTS=OFF >/dev/null
  cmake --build "$dir" --parallel 2 --target numrise game_bench numrise_sounds >/dev/null
fi
for f in "$dir/bench/game_bench" "$dir/src/numrise"; do
  [ -x "$f" ] || { echo "bench: $f is missing; run scripts/bench.sh without --no-build" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bin="$dir/bench/game_bench"

echo "measuring headless runs ..." >&2
for i in $(seq 1 "$startup_runs"); do
  NUMRISE_BENCH_T0_NS="$(date +%s%N)" measure "$bin" --report "$work/headless_start_$i.json" -- \
    --headless --seed "$seed" --data-dir "$work/headless_start_$i" --frames 60 >/dev/null
done
measure "$bin" --save-samples 50 --report "$work/headless_rest.json" -- \
  --headless --seed "$seed" --data-dir "$work/headless_rest" --frames 900 >/dev/null
measure "$bin" --report "$work/headless_moves.json" -- \
  --headless --seed "$seed" --data-dir "$work/headless_moves" --autoplay "$headless_moves" >/dev/null

window_note=""
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  window_note="no window figures: xvfb-run or Xvfb is not installed"
else
  echo "measuring window runs under Xvfb (about a minute) ..." >&2
  if ! xvfb-run -a -s "$screen" bash "$0" --in-window "$work" "$peer" 2>>"$work/xvfb.log"; then
    window_note="no window figures: the X server or the window did not start ($(tail -n 1 "$work/xvfb.log"))"
  fi
fi

python3 - "$work" "$startup_runs" "$headless_moves" "$window_moves" "$window_note" "$SDL_AUDIODRIVER" \
  "$peer_runs" "$peer_note" <<'PY'
import json, os, statistics, sys
work, runs, headless_moves, window_moves, note, audio = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6]
peer_runs, peer_note = int(sys.argv[7]), sys.argv[8]

def load(name):
    path = os.path.join(work, name + ".json")
    try:
        with open(path) as f:
            return json.loads(f.read().strip().splitlines()[-1])
    except (OSError, ValueError, IndexError):
        return None

def get(report, *keys):
    for k in keys:
        if report is None:
            return None
        report = report.get(k)
    return report

def median_of(prefix, *keys):
    values = [get(load(f"{prefix}_{i}"), *keys) for i in range(1, runs + 1)]
    values = [v for v in values if v is not None]
    return round(statistics.median(values), 1) if values else None

def spread(report, *keys):
    s = get(report, *keys)
    return None if s is None or s.get("count", 0) == 0 else {"median": s["median"], "p99": s["p99"], "max": s["max"]}

def mb(kb):
    return None if not kb else round(kb / 1024.0, 1)

hr, hm, wr, wm = load("headless_rest"), load("headless_moves"), load("window_rest"), load("window_moves")
idle = load("idle")
try:
    renderer = open(os.path.join(work, "renderer.txt")).read().strip() or None
except OSError:
    renderer = None

result = {
    "startupMs": {
        "headlessFirstFrame": median_of("headless_start", "startup", "firstFrameMs"),
        "headlessBoardReady": median_of("headless_start", "startup", "boardReadyMs"),
        "windowFirstPresented": median_of("window_start", "startup", "firstPresentedMs"),
        "windowBoardReady": median_of("window_start", "startup", "boardReadyMs"),
    },
    "memoryMb": {
        "headlessAfterStart": mb(get(hm, "memory", "boardReadyKb")),
        "headlessAfterMoves": mb(get(hm, "memory", "afterMovesKb")),
        "headlessPeak": mb(get(hm, "memory", "peakKb")),
        "windowAfterStart": mb(get(wm, "memory", "boardReadyKb")),
        "windowAfterMoves": mb(get(wm, "memory", "afterMovesKb")),
    },
    "frameCpuUs": {
        "headlessRest": spread(hr, "restFrames", "cpuUs"),
        "headlessMove": spread(hm, "moveFrames", "cpuUs"),
        "windowRest": spread(wr, "restFrames", "cpuUs"),
        "windowMove": spread(wm, "moveFrames", "cpuUs"),
        "windowMoveAllThreads": spread(wm, "moveFrames", "processCpuUs"),
    },
    "moveCpuUs": {
        "headless": spread(hm, "moves", "cpuUs"),
        "window": spread(wm, "moves", "cpuUs"),
    },
    "allocations": {
        "headlessRestPerFrame": spread(hr, "restFrames", "allocations"),
        "windowRestPerFrame": spread(wr, "restFrames", "allocations"),
        "headlessPerMove": spread(hm, "moves", "allocations"),
        "windowPerMove": spread(wm, "moves", "allocations"),
    },
    "saveUs": {
        "wall": spread(hr, "saves", "wallUs"),
        "cpu": spread(hr, "saves", "cpuUs"),
        "allocations": get(hr, "saves", "allocations", "median"),
    },
    "idle": idle,
    "windowFps": round(wm["frames"] / wm["seconds"], 1) if wm and wm.get("seconds") else None,
    "moves": {"headless": get(hm, "moves", "cpuUs", "count"), "window": get(wm, "moves", "cpuUs", "count")},
    "renderer": renderer,
    "audioDriver": audio,
    "cores": os.cpu_count(),
    "note": note or None,
}

def peer_of(name):
    runs_of = [load(f"peer_{name}_{i}") for i in range(1, peer_runs + 1)]
    runs_of = [r for r in runs_of if r and "error" not in r]
    if not runs_of:
        return None
    keys = ("playCpuPercent", "rssAfterMapMiB", "startMs", "restCpuPercent")
    out = {"runs": len(runs_of)}
    for k in keys:
        values = [r[k] for r in runs_of if r.get(k) is not None]
        out[k] = {"median": round(statistics.median(values), 2), "min": min(values), "max": max(values)} if values else None
    return out

ours, theirs = peer_of("numrise"), peer_of("klickety")
def ratio(key):
    try:
        return round(ours[key]["median"] / theirs[key]["median"], 2)
    except (TypeError, KeyError, ZeroDivisionError):
        return None
result["peer"] = None if not (ours or theirs) else {
    "numrise": ours, "klickety": theirs,
    "ratios": {"playCpu": ratio("playCpuPercent"), "rssAfterMap": ratio("rssAfterMapMiB"), "startup": ratio("startMs")},
}
if peer_note:
    result["peerNote"] = peer_note

def show(v, unit=""):
    return "-" if v is None else f"{v:g}{unit}"

def row(label, s, unit):
    if s is None:
        return f"  {label:<44} {'-':>10} {'-':>10} {'-':>10}"
    return f"  {label:<44} {show(s['median'], unit):>10} {show(s['p99'], unit):>10} {show(s['max'], unit):>10}"

lines = ["numrise benchmark (release build, seed 7)", ""]
s = result["startupMs"]
lines += ["start-up (median of %d runs)" % runs,
          f"  {'headless: first frame / board ready':<44} {show(s['headlessFirstFrame'], ' ms')} / {show(s['headlessBoardReady'], ' ms')}",
          f"  {'window: first presented frame / board ready':<44} {show(s['windowFirstPresented'], ' ms')} / {show(s['windowBoardReady'], ' ms')}",
          ""]
m = result["memoryMb"]
lines += ["resident memory",
          f"  {'headless: after start / after %s moves' % headless_moves:<44} {show(m['headlessAfterStart'], ' MB')} / {show(m['headlessAfterMoves'], ' MB')} (peak {show(m['headlessPeak'], ' MB')})",
          f"  {'window: after start / after %s moves' % window_moves:<44} {show(m['windowAfterStart'], ' MB')} / {show(m['windowAfterMoves'], ' MB')}",
          ""]
f = result["frameCpuUs"]
lines += [f"  {'processor time per frame (game thread)':<44} {'median':>10} {'p99':>10} {'max':>10}",
          row("headless, board at rest", f["headlessRest"], " us"),
          row("headless, during moves", f["headlessMove"], " us"),
          row("window, board at rest (frames forced)", f["windowRest"], " us"),
          row("window, during moves (drawing too)", f["windowMove"], " us"),
          row("window, during moves, every thread", f["windowMoveAllThreads"], " us"),
          row("one whole move, headless", result["moveCpuUs"]["headless"], " us"),
          row("one whole move, window", result["moveCpuUs"]["window"], " us"),
          ""]
a = result["allocations"]
lines += [f"  {'heap allocations (operator new)':<44} {'median':>10} {'p99':>10} {'max':>10}",
          row("per frame at rest, headless", a["headlessRestPerFrame"], ""),
          row("per frame at rest, window", a["windowRestPerFrame"], ""),
          row("per move, headless", a["headlessPerMove"], ""),
          row("per move, window", a["windowPerMove"], ""),
          ""]
v = result["saveUs"]
lines += [f"  {'one save (board and progress, flushed)':<44} {'median':>10} {'p99':>10} {'max':>10}",
          row("wall time", v["wall"], " us"),
          row("processor time", v["cpu"], " us"),
          f"  {'allocations':<44} {show(v['allocations']):>10}",
          ""]
i = result["idle"] or {}
lines += ["window at rest, left alone",
          f"  {'share of one core over %s s, every thread' % i.get('seconds', '-'):<44} {show(i.get('processPercent'), ' %')}",
          f"  {'share of one core, game thread':<44} {show(i.get('mainThreadPercent'), ' %')}",
          f"  {'game thread wake-ups per second':<44} {show(i.get('mainWakeupsPerSecond'))}",
          f"  {'by thread':<44} " + (", ".join(f"{n} {p:g} %" for n, p in (i.get('threadsPercent') or {}).items()) or "-"),
          "",
          f"window frames per second during moves: {show(result['windowFps'])}; renderer: {renderer or '-'}; "
          f"audio driver: {audio}; cores: {result['cores']}"]
p = result["peer"]
if p:
    def cell(side, key, unit):
        v = (p[side] or {}).get(key)
        return "-" if not v else f"{v['median']:g}{unit} ({v['min']:g}-{v['max']:g})"
    r = p["ratios"]
    lines += ["",
              f"beside Klickety (median of {peer_runs} runs each, range; 30 clicks 0.3 s apart, every thread)",
              f"  {'':<34} {'numrise':>22} {'Klickety':>22} {'ratio':>7}",
              f"  {'processor during the clicks':<34} {cell('numrise', 'playCpuPercent', ' %'):>22} {cell('klickety', 'playCpuPercent', ' %'):>22} {show(r['playCpu']):>7}",
              f"  {'resident memory 3 s after map':<34} {cell('numrise', 'rssAfterMapMiB', ' MiB'):>22} {cell('klickety', 'rssAfterMapMiB', ' MiB'):>22} {show(r['rssAfterMap']):>7}",
              f"  {'exec to first map':<34} {cell('numrise', 'startMs', ' ms'):>22} {cell('klickety', 'startMs', ' ms'):>22} {show(r['startup']):>7}",
              f"  {'processor at rest afterwards':<34} {cell('numrise', 'restCpuPercent', ' %'):>22} {cell('klickety', 'restCpuPercent', ' %'):>22}"]
if peer_note:
    lines.append(peer_note)
if note:
    lines.append(note)
print("\n".join(lines))
print(json.dumps(result, separators=(",", ":")))
PY
