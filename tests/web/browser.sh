#!/usr/bin/env bash
# The browser build in headless Chromium: bash browser.sh BUILD_WEB DESKTOP_NUMRISE OUTPUT
# Skipped (exit 77, one line) where the browser build, Chromium or puppeteer-core is
# missing; scripts/test.sh makes all three (scripts/web.sh --test) before the suite.
set -euo pipefail
web="$1"; desktop="$2"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
skip() { echo "skipped: $1"; exit 77; }
[ -x /usr/bin/chromium ] || skip "no Chromium (scripts/web.sh --test installs it)"
[ -f "$web/numrise.wasm" ] || skip "no browser build in $web (scripts/web.sh --test makes it)"
[ -f "$web/node_modules/puppeteer-core/package.json" ] || skip "no puppeteer-core in $web/node_modules (scripts/web.sh --test)"
command -v node >/dev/null || skip "no node"
exec node --test-reporter=tap "$here/browser_test.mjs" "$web" "$desktop" "$out"
