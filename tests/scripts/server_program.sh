#!/usr/bin/env bash
# numrise-server as it is run: its command line, a start on a free port of 127.0.0.1 with
# a SQLite file in a folder it makes, answers over HTTP, a second server refused the same
# port, a database it cannot open, and SIGTERM stopping it cleanly. Traffic stays on
# 127.0.0.1.
set -u
server="$2/src/numrise-server"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$server" --help > "$work/help.txt" || fail "--help exits $?"
grep -q -- "--listen HOST:PORT" "$work/help.txt" || fail "--help: $(cat "$work/help.txt")"
"$server" --version | grep -q "^numrise-server [0-9]" || fail "--version"

"$server" --port 1 > /dev/null 2> "$work/err.txt"
[ $? -eq 2 ] || fail "a bad option must exit 2"
grep -q "numrise-server: unknown option: --port" "$work/err.txt" || fail "bad option: $(cat "$work/err.txt")"

"$server" --listen 127.0.0.1:0 --database "mysql://x" > /dev/null 2> "$work/err.txt"
[ $? -eq 1 ] || fail "an unknown database must exit 1"
grep -q "the database must be sqlite:PATH or postgresql://" "$work/err.txt" || fail "$(cat "$work/err.txt")"
"$server" --listen 127.0.0.1:0 --database "postgresql://nobody@/x?host=$work/none&port=1" > /dev/null 2> "$work/err.txt"
[ $? -eq 1 ] || fail "a PostgreSQL that is not there must exit 1"
grep -q "cannot connect to PostgreSQL" "$work/err.txt" || fail "$(cat "$work/err.txt")"

"$server" --listen 127.0.0.1:0 --database "sqlite:$work/data/deeper/scores.sqlite" --allow-origin http://localhost:8080 \
  > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/out.txt" 2>/dev/null && break; sleep 0.05; done
port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/out.txt")"
[ -n "$port" ] || fail "no start line: $(cat "$work/out.txt" "$work/err.txt")"
grep -q "scores in sqlite:$work/data/deeper/scores.sqlite" "$work/out.txt" || fail "start line: $(cat "$work/out.txt")"

python3 - "$port" <<'PY' || fail "HTTP answers"
import json, sys, urllib.request, urllib.error
base = f"http://127.0.0.1:{sys.argv[1]}"
def call(method, path, body=None, headers={}):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(base + path, data=data, method=method, headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, dict(reply.headers), json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, dict(error.headers), json.loads(error.read())
status, headers, body = call("GET", "/v1/health", headers={"Origin": "http://localhost:8080"})
assert (status, body) == (200, {"status": "ok"}), (status, body)
assert headers.get("Access-Control-Allow-Origin") == "http://localhost:8080", headers
status, _, body = call("POST", "/v1/players", {"name": "Ann"})
assert status == 201 and set(body) == {"id", "token"}, (status, body)
status, _, body = call("POST", "/v1/scores", {"record": "1.s1"}, {"Authorization": "Bearer " + body["token"]})
assert status == 422 and "error" in body, (status, body)
status, _, body = call("GET", "/v1/leaderboards/alltime?limit=5")
assert (status, body) == (200, {"entries": []}), (status, body)
PY

"$server" --listen "127.0.0.1:$port" --database "sqlite:$work/other.sqlite" > /dev/null 2> "$work/err2.txt"
[ $? -eq 1 ] || fail "a second server on a port in use must exit 1"
grep -q "cannot listen on 127.0.0.1:$port" "$work/err2.txt" || fail "$(cat "$work/err2.txt")"

kill -TERM "$pid"
wait "$pid"
status=$?
pid=""
[ $status -eq 0 ] || fail "SIGTERM: exit $status, $(cat "$work/err.txt")"
grep -q "numrise-server: stopped" "$work/out.txt" || fail "no stop line"
[ -s "$work/data/deeper/scores.sqlite" ] || fail "no database file"
echo "ok"
