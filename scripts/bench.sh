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
# middle of each window, five runs each in turn, and prints the ratios of processor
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
peer_runs=5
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
  python3 "$root/bench/idle_share.py" "$pid" "$idle_seconds" > "$work/idle.json" || echo "bench: the idle measurement failed" >&2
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

python3 "$root/bench/report.py" "$work" "$startup_runs" "$headless_moves" "$window_moves" "$window_note" "$SDL_AUDIODRIVER" \
  "$peer_runs" "$peer_note"
