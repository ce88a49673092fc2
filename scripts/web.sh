#!/usr/bin/env bash
# The browser build: installs what is missing and builds build-web/ (numrise.html, its
# .js, .wasm and packed data, the cryptography, the offline worker, the manifest and
# icons; each file but the icons also as .gz and .br).
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/numrise.html
#   scripts/web.sh --test     build with what the browser test needs (Chromium, puppeteer-core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-web"
mode="${1:-build}"
case "$mode" in
  build|--serve|--test) ;;
  *) echo "usage: scripts/web.sh [--serve|--test]" >&2; exit 2 ;;
esac

packages=(emscripten node-acorn libstb-dev fonts-dejavu-core fonttools esbuild vorbis-tools g++ cmake ninja-build python3 gettext
  fonts-noto-cjk python3-fonttools)
[ "$mode" = "--test" ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian (NodeSource's package has both).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the browser build needs these packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$dir/host"
# npm packages go into build-web/node_modules, from the npm registry, at the versions
# web/package.json names.
cp "$root/web/package.json" "$dir/package.json"
npm_flags=(--no-audit --no-fund --no-package-lock --loglevel=error --prefix "$dir")
[ "$mode" = "--test" ] || npm_flags+=(--omit=optional)
have() { [ -f "$dir/node_modules/$1/package.json" ] && grep -q "\"version\": \"$2\"" "$dir/node_modules/$1/package.json"; }
if ! have @noble/hashes 2.5.1 || ! have @noble/ciphers 2.5.0 || { [ "$mode" = "--test" ] && ! have puppeteer-core 24.43.1; }; then
  npm install "${npm_flags[@]}"
fi

# Host tools: the sound synthesiser and the icon painter, built with the host compiler.
host_flags=(-std=c++20 -O2 -I"$root/src" -isystem /usr/include/stb)
# The sources and every header of ours they include, as the compiler finds them.
host_inputs() {
  g++ "${host_flags[@]}" -MM "$@" | sed 's/^[^:]*://; s/\\$//' | tr ' ' '\n' | grep -v '^$' | sort -u
}
# A tool is built again when any of its sources or their headers is newer than it.
host_build() {
  local out="$1"; shift
  local newest
  newest="$(host_inputs "$@" | xargs ls -t | head -1)"
  if [ ! -x "$out" ] || [ "$newest" -nt "$out" ]; then
    g++ "${host_flags[@]}" "$@" -o "$out"
  fi
}
# The art's sources the icon painter needs: those of every art header it reaches.
icon_sources() {
  local sources=("$root/web/icon/main.cpp") more
  while :; do
    mapfile -t more < <(host_inputs "${sources[@]}" | sed -n 's|\.h$|.cpp|p' | grep "^$root/src/app/art/" |
      while read -r f; do [ -f "$f" ] && echo "$f"; done)
    mapfile -t more < <(printf '%s\n' "${sources[@]}" "${more[@]}" | sort -u)
    [ ${#more[@]} -eq ${#sources[@]} ] && break
    sources=("${more[@]}")
  done
  printf '%s\n' "${sources[@]}"
}
host_build "$dir/host/numrise_synth" "$root"/tools/synth/*.cpp
mapfile -t icon < <(icon_sources)
host_build "$dir/host/numrise_web_icon" "${icon[@]}"
"$dir/host/numrise_web_icon" "$dir"

# The sounds as Ogg Vorbis (a tenth of the download of the WAV files), under the names
# the game asks for: the clip decoder tells the format from the bytes.
if [ ! -f "$dir/host/sounds/music.wav" ] || [ "$dir/host/numrise_synth" -nt "$dir/host/sounds/music.wav" ]; then
  "$dir/host/numrise_synth" "$dir/host/sounds"
fi
mkdir -p "$dir/host/web-sounds"
for wav in "$dir"/host/sounds/*.wav; do
  out="$dir/host/web-sounds/$(basename "$wav")"
  [ "$out" -nt "$wav" ] || oggenc -Q -q 3 -o "$out" "$wav"
done

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNUMRISE_WEB_SOUNDS="$dir/host/web-sounds" >/dev/null
cmake --build "$dir" --parallel "${NUMRISE_JOBS:-$(nproc)}"

if [ "$mode" = "--serve" ]; then
  echo "numrise: serving http://127.0.0.1:8080/numrise.html (Ctrl-C stops)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$dir"
fi
