#!/usr/bin/env bash
# Remakes docs/screenshots/: both art variants at a phone's 540x960, a tablet's 1536x2048
# and a desktop window's 1280x720 (the side-by-side layout of a wide window), each in
# play, with the new-goal notice, paused, with the settings card (also with larger text),
# the board in the colour-blind palette, the more-stars offer and on the game-over
# screen, and the first-run lesson's three cards, the list of best games, the stats card
# and a daily game's result card; and a few of them in German, Russian and Japanese.
#   tools/screenshots.sh [BUILDDIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 2 --target numrise_screenshots >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
for art in new old; do
  for size in 540x960 1536x2048 1280x720; do
    SDL_AUDIODRIVER=dummy "$build/tools/screenshots/numrise_screenshots" "$out" "$art" "$size" >/dev/null
  done
done
# The languages: a few screens each, at a phone's size, to see the texts in their boxes.
languages="$(mktemp -d)"
trap 'rm -rf "$languages"' EXIT
for language in de ru ja; do
  SDL_AUDIODRIVER=dummy "$build/tools/screenshots/numrise_screenshots" "$languages" new 540x960 "$language" >/dev/null
done
cp "$languages/de-new-540x960-lesson3.png" "$languages/ru-new-540x960-gameover.png" \
  "$languages/ja-new-540x960-pause.png" "$languages/de-new-540x960-settings.png" \
  "$languages/ja-new-540x960-settings.png" "$out/"
echo "screenshots written to $out"
