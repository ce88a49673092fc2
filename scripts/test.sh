#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh              the suite as the game ships (RelWithDebInfo), and the
#                                browser build in headless Chromium
#   scripts/test.sh --sanitize   the same suite built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
dir="$root/build-test"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  opts=(-DCMAKE_BUILD_TYPE=Debug -DNUMRISE_SANITIZE=ON -DNUMRISE_BENCH=OFF)
fi
"$root/scripts/build.sh" "$dir" "${opts[@]}"
# The plain run also plays the browser build in headless Chromium (tests/web).
[ "${1:-}" = "--sanitize" ] || "$root/scripts/web.sh" --test
cd "$dir"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
