#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: in a window where there is a
# display, headless (a short autoplay demo) where there is none. Extra arguments go to
# the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/src/numrise" "$@"
fi
echo "No display found: running headless."
exec "$root/build/src/numrise" --headless --autoplay 200 "$@"
