#!/usr/bin/env bash
# The browser build's cut font against the texts of the game: bash font.sh BUILD_WEB
# DESKTOP_NUMRISE OUTPUT. Skipped (exit 77, one line) where the browser build or node is
# missing; scripts/test.sh makes the build (scripts/web.sh --test) before the suite.
set -euo pipefail
web="$1"
here="$(cd "$(dirname "$0")" && pwd)"
skip() { echo "skipped: $1"; exit 77; }
command -v node >/dev/null || skip "no node"
[ -f "$web/fonts/DejaVuSans-Bold.ttf" ] || skip "no browser build in $web (scripts/web.sh --test makes it)"
exec node --test-reporter=tap "$here/font_glyphs.mjs" "$web/fonts/DejaVuSans-Bold.ttf" "$here/../.."
