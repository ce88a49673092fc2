#!/usr/bin/env bash
# Runs a command against a PostgreSQL of its own: a new cluster in a temporary folder,
# started on a Unix socket there (no TCP port at all), named to the command in
# NUMRISE_TEST_POSTGRESQL, and removed again when the command ends.
#   with_postgresql.sh [--durable] COMMAND [ARGUMENTS...]
# The cluster runs without fsync (a test sees no difference but its speed) unless
# --durable asks for a server as one would run it (for benchmarks).
# PostgreSQL refuses to run as root, so under root the cluster belongs to the postgres
# user that Debian's package makes (or nobody). Without PostgreSQL the run is skipped
# with one line (exit 77); scripts/setup.sh installs it.
set -euo pipefail
fsync=off
if [ "${1:-}" = "--durable" ]; then fsync=on; shift; fi

bindir=""
for dir in "$(pg_config --bindir 2>/dev/null || true)" /usr/lib/postgresql/*/bin; do
  if [ -n "$dir" ] && [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ]; then bindir="$dir"; break; fi
done
if [ -z "$bindir" ]; then
  echo "skipped: PostgreSQL is not installed (scripts/setup.sh installs postgresql)"
  exit 77
fi

folder="$(mktemp -d /tmp/numrise-pg-XXXXXX)"
as=()
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  id "$owner" >/dev/null 2>&1 || owner=nobody
  chown "$owner" "$folder"
  as=(runuser -u "$owner" --)
fi
stop() {
  "${as[@]}" "$bindir/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT

if ! "${as[@]}" "$bindir/initdb" -D "$folder/data" -U numrise --auth=trust -E UTF8 --locale=C >"$folder/initdb.log" 2>&1; then
  cat "$folder/initdb.log" >&2
  exit 1
fi
port=54329
if ! "${as[@]}" "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-k $folder -p $port -c listen_addresses='' -c fsync=$fsync -c max_connections=200" start >/dev/null; then
  cat "$folder/server.log" >&2
  exit 1
fi

export NUMRISE_TEST_POSTGRESQL="postgresql://numrise@/postgres?host=$folder&port=$port"
echo "PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on $folder/.s.PGSQL.$port"
status=0
"$@" || status=$?
exit "$status"
