#!/usr/bin/env bash
# Writes the message template po/numrise.pot (or the file named) from the texts the game
# marks for translation: Tr, TrC, TrN and TrLater in src/, and mark() in the page's own
# texts (web/page-texts.js.in), and the desktop entry's and AppStream metainfo's texts
# (packaging/*.in, whose translations msgfmt --desktop and --xml merge in). After a change of texts: run this, then
#   msgmerge --update --backup=none po/LANG.po po/numrise.pot
# for each language in po/LINGUAS, and translate what is new or fuzzy.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/po/numrise.pot}"
cd "$root"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
common=(--from-code=UTF-8 --add-comments=Translators: --sort-by-file --package-name=numrise
        --package-version="$(sed -n 's/^project(numrise VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
        --msgid-bugs-address=developers@numrise.io --copyright-holder="The numrise developers")
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
xgettext "${common[@]}" --language=C++ --keyword= --keyword=Tr --keyword=TrLater --keyword=TrC:1c,2 \
  --keyword=TrN:1,2 -o "$tmp" "${sources[@]}"
xgettext "${common[@]}" --language=JavaScript --keyword= --keyword=mark --join-existing -o "$tmp" \
  web/page-texts.js.in
xgettext "${common[@]}" --language=Desktop --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords \
  --join-existing -o "$tmp" packaging/io.numrise.game.desktop.in
xgettext "${common[@]}" --join-existing -o "$tmp" \
  packaging/io.numrise.game.metainfo.xml.in
# The creation date would make every run a change.
sed -i '/^"POT-Creation-Date:/d' "$tmp"
mv "$tmp" "$out"
trap - EXIT
