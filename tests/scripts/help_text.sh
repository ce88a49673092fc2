#!/usr/bin/env bash
# One text tells the options: the README's option list is `numrise --help` word for word,
# and the manual page made at build time lists every option of --help with its text and
# renders without a warning.
set -u
numrise="$1"
build="$2"
readme="$(dirname "$0")/../../README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$numrise" --help > "$work/help.txt" || fail "--help exited $?"
# The README's first code block after "## Command line".
awk '/^## Command line/ { section = 1; next } section && /^```/ { if (inside) exit; inside = 1; next } inside' \
  "$readme" > "$work/readme.txt"
diff -u "$work/readme.txt" "$work/help.txt" > "$work/diff.txt" ||
  fail "the README's option list and --help differ (- README, + --help):
$(cat "$work/diff.txt")"

page="$build/packaging/numrise.6.gz"
[ -s "$page" ] || fail "no manual page at $page"
gzip -dc "$page" > "$work/numrise.6"
command -v groff > /dev/null || { echo "skipped: no groff to render the manual page"; echo "ok"; exit 0; }
LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -rLL=1000n -rHY=0 "$work/numrise.6" 2> "$work/warnings.txt" |
  sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' > "$work/page.txt"
[ -s "$work/warnings.txt" ] && fail "groff warns about the manual page: $(cat "$work/warnings.txt")"
# Each option line of --help, its continuation lines joined, is a heading and a paragraph
# of the page's OPTIONS.
python3 - "$work/help.txt" "$work/page.txt" <<'PY' || fail "the manual page and --help differ"
import re, sys
help_lines = open(sys.argv[1]).read().splitlines()[1:]
page = re.sub(r"\s+", " ", open(sys.argv[2]).read().replace("\u2010", "-").replace("\u2212", "-"))
entries = []
for line in help_lines:
    if line.startswith("  -"):
        flags, _, text = line.strip().partition("  ")
        entries.append([flags.strip(), text.strip()])
    else:
        entries[-1][1] += " " + line.strip()
missing = [f"{flags}: {text}" for flags, text in entries if f" {flags} {text.strip()}" not in page]
assert entries and not missing, "\n".join(["not in the manual page:"] + missing)
PY
echo "ok"
