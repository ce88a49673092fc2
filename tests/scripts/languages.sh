#!/usr/bin/env bash
# The catalogues: po/numrise.pot holds every text the sources mark (po/extract.sh run
# again finds no other), every po/LANG.po translates each of them with the same %d and %s
# places, and the build compiled each. Then the real program in each language: --lang
# and the environment choose it, dump-state names it, the goal chip and the hammer's
# "30 stars needed" are in it (three plural forms in Russian and Polish), and a language
# without a catalogue is English with one log line.
set -u
numrise="$1"
build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
command -v msgfmt > /dev/null || fail "no msgfmt (the gettext package)"

"$root/po/extract.sh" "$work/fresh.pot" || fail "po/extract.sh failed"
msgcat --no-location --no-wrap --sort-output "$work/fresh.pot" | grep -v '^"POT-Creation' > "$work/fresh.txt"
msgcat --no-location --no-wrap --sort-output "$root/po/numrise.pot" | grep -v '^"POT-Creation' > "$work/kept.txt"
diff -u "$work/kept.txt" "$work/fresh.txt" > "$work/pot.diff" ||
  fail "po/numrise.pot is not the sources' texts (run po/extract.sh and msgmerge): $(cat "$work/pot.diff")"

languages=$(grep -v '^#' "$root/po/LINGUAS")
for language in $languages; do
  po="$root/po/$language.po"
  msgcmp "$po" "$root/po/numrise.pot" 2> "$work/cmp.txt" || fail "$language: $(cat "$work/cmp.txt")"
  msgfmt --check --statistics -o /dev/null "$po" 2> "$work/stats.txt" || fail "$language: $(cat "$work/stats.txt")"
  grep -Eq 'untranslated|fuzzy' "$work/stats.txt" && fail "$language: $(cat "$work/stats.txt")"
  [ -s "$build/data/locale/$language/LC_MESSAGES/numrise.mo" ] || fail "$language: no compiled catalogue in the build"
done

printf 'wait-idle\nkey Escape\nwait 2\nkey B\nwait 2\ndump-state\nquit\n' > "$work/look.txt"
run() {  # run NAME [ENV...] -- [OPTIONS...]: the session's last state in $work/NAME.json
  local name="$1"; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${envs[@]}" "$numrise" --headless --seed 7 \
    --data-dir "$work/data-$name" --script "$work/look.txt" --frames 600 "$@" > "$work/$name.out" 2> "$work/$name.err" ||
    fail "$name: the session failed: $(cat "$work/$name.err")"
  grep '^{' "$work/$name.out" | tail -1 > "$work/$name.json"
}
check() {  # check NAME LANGUAGE GOAL TOAST
  python3 - "$work/$1.json" "$2" "$3" "$4" <<'PY' || fail "$1: $(cat "$work/$1.json") $(cat "$work/$1.err")"
import json, sys
state = json.load(open(sys.argv[1]))
language, goal, toast = sys.argv[2:]
assert state["settings"]["language"] == language, state["settings"]
assert state["ui"]["goalLabel"] == goal, state["ui"]["goalLabel"]
assert state["ui"]["toast"] == toast, state["ui"]["toast"]
PY
}
run en -- --lang en
check en en "Goal 8" "30 stars needed"
run ru -- --lang ru
check ru ru "Цель 8" "Нужно 30 звёзд"
run pl -- --lang pl
check pl pl "Cel 8" "Potrzeba 30 gwiazdek"
run ja -- --lang ja
check ja ja "目標 8" "スターが30個必要"
run pt LANG=pt_BR.UTF-8 --
check pt pt_BR "Meta 8" "30 estrelas necessárias"
run list LANGUAGE=sv:fr LANG=de_DE.UTF-8 --
check list fr "But 8" "30 étoiles requises"
run zh LC_ALL=zh_CN.UTF-8 LANG=ko_KR.UTF-8 --
check zh zh_CN "目标 8" "需要 30 颗星星"
run unknown -- --lang sv
check unknown en "Goal 8" "30 stars needed"
[ "$(grep -c 'language sv: no translation; the game speaks English' "$work/unknown.err")" = 1 ] ||
  fail "an unknown language does not say so in one line: $(cat "$work/unknown.err")"
run plain LANG=C.UTF-8 --
check plain en "Goal 8" "30 stars needed"
grep -q "language" "$work/plain.err" && fail "the C locale is no request for a language: $(cat "$work/plain.err")"
echo ok
