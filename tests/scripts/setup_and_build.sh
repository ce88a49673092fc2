#!/usr/bin/env bash
# The developer scripts. build.sh answers a call without its folder (or with an option
# where the folder goes) with its usage and exit 2, and makes nothing. setup.sh --game
# asks for the game's packages alone, none that only the tests, benchmarks or package
# checks use; plain setup.sh asks for those too. What setup.sh asks for is seen as on a
# fresh machine with no package installed, as a user who is not root: it prints the one
# apt-get line and stops (dpkg-query and id are stand-ins here, so that nothing is
# installed or removed on this machine).
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/cwd"
for args in "" "-DCMAKE_BUILD_TYPE=Release" "--target" "--target numrise" "--target numrise -G"; do
  # shellcheck disable=SC2086
  out="$(cd "$work/cwd" && bash "$root/scripts/build.sh" $args 2>&1)"
  code=$?
  [ "$code" -eq 2 ] || fail "build.sh $args exited $code, not 2: $out"
  case "$out" in *"usage: scripts/build.sh"*) ;; *) fail "build.sh $args printed no usage: $out" ;; esac
  [ -z "$(ls -A "$work/cwd")" ] || fail "build.sh $args made $(ls -A "$work/cwd")"
done

mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho 1000\n' > "$work/bin/id"
chmod +x "$work/bin/dpkg-query" "$work/bin/id"
# The packages one run of setup.sh asks for, one a line.
asked() {
  PATH="$work/bin:$PATH" bash "$root/scripts/setup.sh" "$@" > "$work/out" 2>&1
  local code=$?
  [ "$code" -eq 1 ] || fail "setup.sh $* exited $code, not 1: $(cat "$work/out")"
  grep -o 'apt-get install -y .*' "$work/out" | cut -d' ' -f4- | tr ' ' '\n'
}
game="$(asked --game)" || exit 1
everything="$(asked)" || exit 1
for p in build-essential cmake ninja-build libsdl2-dev libsdl2-mixer-dev libsqlite3-dev libssl-dev \
  libcurl4-openssl-dev nlohmann-json3-dev fonts-dejavu-core python3; do
  grep -qx "$p" <<< "$game" || fail "setup.sh --game does not ask for $p: $game"
  grep -qx "$p" <<< "$everything" || fail "setup.sh does not ask for $p"
done
for p in googletest libgtest-dev libbenchmark-dev xvfb xauth lintian appstream; do
  grep -qx "$p" <<< "$game" && fail "setup.sh --game asks for $p, which only the tests use"
  grep -qx "$p" <<< "$everything" || fail "setup.sh does not ask for $p: $everything"
done
out="$(bash "$root/scripts/setup.sh" --tests 2>&1)"
code=$?
[ "$code" -eq 2 ] || fail "setup.sh --tests exited $code, not 2: $out"
case "$out" in *"usage: scripts/setup.sh"*) ;; *) fail "setup.sh --tests printed no usage: $out" ;; esac
echo "ok"
