#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: in a window where there is a
# display, headless (a short autoplay demo) where there is none. Extra arguments go to
# the game. Only the game is built, with what it plays (its sounds): no tests,
# benchmarks or test tools, and none of their packages is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --game
"$root/scripts/build.sh" --target numrise "$root/build" -DCMAKE_BUILD_TYPE=Release -DNUMRISE_TESTS=OFF \
  -DNUMRISE_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/src/numrise" "$@"
fi
echo "No display found: running headless."
exec "$root/build/src/numrise" --headless --autoplay 200 "$@"
