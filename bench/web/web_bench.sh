#!/usr/bin/env bash
# scripts/bench.sh --web: builds the browser build with what measuring it needs
# (scripts/web.sh --test), then measures it in headless Chromium (web_bench.mjs).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/web.sh" --test >/dev/null
exec node "$root/bench/web/web_bench.mjs" "$root/build-web"
