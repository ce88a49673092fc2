#!/usr/bin/env bash
# Configures and builds one build folder, all of it or one target and what it needs:
#   scripts/build.sh [--target NAME] DIR [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage() {
  echo "usage: scripts/build.sh [--target NAME] DIR [cmake options...]" >&2
  echo "  e.g. scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo" >&2
  exit 2
}
target=()
if [ "${1:-}" = "--target" ]; then
  [ -n "${2:-}" ] || usage
  target=(--target "$2")
  shift 2
fi
# The folder comes first: an option in its place would become a folder of that name.
case "${1:-}" in "" | -*) usage ;; esac
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" "${target[@]}" --parallel "$(nproc)"
