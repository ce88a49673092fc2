#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, when any is missing.
#   scripts/setup.sh          everything: the game, its tests, benchmarks and package checks
#   scripts/setup.sh --game   what building and playing the game needs, nothing more
# The build configures the leaderboard server too, so its headers (Boost.Beast, libpq)
# are among the game's; PostgreSQL itself is only for the server's tests.
set -euo pipefail

# The game: the compiler and build tools, the libraries it links, its font, and Python
# for the manual page the build writes.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libstb-dev libx11-dev libxext-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev
  fonts-dejavu-core python3 libboost-dev libpq-dev
  gettext fonts-noto-cjk python3-fonttools
)
case "${1:-}" in
  --game) ;;
  "")
    # The tests and benchmarks, the virtual X server for the window tests, and the tools
    # that check the Debian package.
    packages+=(
      googletest libgtest-dev libbenchmark-dev postgresql
      xvfb xauth x11-utils x11-apps
      desktop-file-utils appstream dpkg-dev file lintian groff-base
    )
    ;;
  *)
    echo "usage: scripts/setup.sh [--game]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "numrise needs these packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
