#!/usr/bin/env bash
# The game and the real leaderboard server (numrise-server on a free port of 127.0.0.1,
# over a SQLite file of the test's), through the real program, headless: a finished
# daily game is sent and shows on the "Today's top" tab with the player's own line;
# the player renames themselves by typing into the stats card and the server's board
# takes the name; a game ended while the server is down waits in the store, and the
# next start sends it.
set -u
numrise="$1"
build="$2"
server="$build/src/numrise-server"
work="$(mktemp -d)"
pid=""
stop_server() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=""; }
trap 'stop_server; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_server() {
  rm -f "$work/server.out"
  "$server" --listen "127.0.0.1:$1" --database "sqlite:$work/server.sqlite" --threads 2 > "$work/server.out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.out" 2>/dev/null)"
    [ -n "$port" ] && return 0
    sleep 0.05
  done
  fail "the server did not start: $(cat "$work/server.out")"
}
start_server 0

cp -r "$(dirname "$0")/../../assets" "$work/assets"
python3 - "$work/assets/services.json" "$port" <<'PY'
import json, sys
path, port = sys.argv[1], sys.argv[2]
config = json.load(open(path))
config["leaderboardHost"] = "http://127.0.0.1:" + port
json.dump(config, open(path, "w"))
PY
run() {
  "$numrise" --headless --seed 5 --assets "$work/assets" --data-dir "$work/data" "$@" 2>> "$work/err"
}

# One daily game to its end; then, in the classic game (whose list has the same tab),
# the tab and the stats card's rename (the pause panel's chart button at its top left,
# Rename at the card's foot).
run --daily --autoplay 1000 > /dev/null || fail "autoplay: $(cat "$work/err")"
cat > "$work/look.txt" <<'SCRIPT'
wait-idle
press UI_PAUSE
wait 20
press UI_LEADER_BOARD
wait 20
tap 370 796
wait-web
dump-state
key Escape
wait 20
tap 102 182
wait 20
tap 410 832
wait 2
type Ann
key Return
wait-web
dump-state
quit
SCRIPT
run --script "$work/look.txt" --frames 100000 > "$work/look.out" || fail "look: $(cat "$work/err")"
python3 - "$work/look.out" <<'PY' || fail "$(cat "$work/look.out")"
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
assert len(dumps) == 2, len(dumps)
tab, renamed = dumps
player = tab["player"]
assert player["registered"] and player["pending"] == 0, player
assert player["name"].startswith("Player ") and len(player["name"]) == 11, player
assert tab["ui"]["leaderboard"] and tab["ui"]["leaderboardTab"] == "everyone", tab["ui"]
today = player["today"]
assert today["status"] == "ready", today
assert [e["name"] for e in today["top"]] == [player["name"]], today
assert today["own"] == today["top"][0], today
assert renamed["ui"]["stats"], renamed["ui"]
assert renamed["player"]["name"] == "Ann", renamed["player"]
PY
day="$(python3 -c 'import datetime; print(datetime.datetime.now(datetime.timezone.utc).date())')"
board="$(curl -s --noproxy 127.0.0.1 "http://127.0.0.1:$port/v1/leaderboards/daily/$day")"
case "$board" in *'"name":"Ann"'*) ;; *) fail "the server's board: $board" ;; esac

# The server down: a day's second game is practice, so another player (a new data
# folder) plays the day's first game while nobody answers.
stop_server
"$numrise" --headless --seed 6 --assets "$work/assets" --data-dir "$work/offline" --daily --autoplay 1000 \
  > /dev/null 2>> "$work/err" || fail "offline autoplay: $(cat "$work/err")"
printf 'wait-idle\nwait-web\ndump-state\nquit\n' > "$work/dump.txt"
"$numrise" --headless --assets "$work/assets" --data-dir "$work/offline" --script "$work/dump.txt" --frames 100000 \
  > "$work/offline.out" 2>> "$work/err" || fail "offline start: $(cat "$work/err")"
python3 -c '
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
assert d["player"]["pending"] == 1 and not d["player"]["registered"], d["player"]' "$work/offline.out" \
  || fail "offline: $(cat "$work/offline.out")"
start_server "$port"
"$numrise" --headless --assets "$work/assets" --data-dir "$work/offline" --script "$work/dump.txt" --frames 100000 \
  > "$work/back.out" 2>> "$work/err" || fail "back online (exit $?): $(cat "$work/err")"
python3 -c '
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")][-1]
assert d["player"]["pending"] == 0 and d["player"]["registered"], d["player"]' "$work/back.out" \
  || fail "back online: $(cat "$work/back.out")"
board="$(curl -s --noproxy 127.0.0.1 "http://127.0.0.1:$port/v1/leaderboards/daily/$day")"
entries="$(python3 -c 'import json,sys; print(len(json.loads(sys.argv[1])["entries"]))' "$board")"
[ "$entries" = 2 ] || fail "two players' games on the board: $board"
echo "ok"
