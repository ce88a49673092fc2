#!/usr/bin/env bash
# Installs what is missing, builds numrise-server and starts it on 127.0.0.1:8787 with
# its embedded database, a SQLite file in server-data/ (made at the first start). Extra
# arguments go to the server, and win over these:
#   scripts/server.sh --allow-origin http://localhost:8080
#   scripts/server.sh --database postgresql://numrise@localhost/numrise
# Ctrl-C (or SIGTERM) stops it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target numrise-server
cd "$root"
exec "$root/build/src/numrise-server" --listen 127.0.0.1:8787 --database sqlite:server-data/numrise.sqlite "$@"
