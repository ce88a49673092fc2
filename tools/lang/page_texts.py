#!/usr/bin/env python3
"""Writes the page's own texts (page-texts.js) from its template and the compiled catalogues.

usage: page_texts.py TEMPLATE LOCALE_FOLDER OUT

The template names its texts with mark('...'); each catalogue's translations of those go
into the file, by language code, so the page speaks the game's language before the game
itself has loaded. A text a catalogue lacks is left out and shows in English.
"""
import gettext
import json
import pathlib
import re
import sys


def main():
    template, folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    source = template.read_text(encoding="utf-8")
    texts = re.findall(r"mark\('((?:[^'\\]|\\.)*)'\)", source)
    if not texts:
        sys.exit(f"{template}: no mark('...') texts")
    languages = {}
    for mo in sorted(folder.glob("*/LC_MESSAGES/numrise.mo")):
        with mo.open("rb") as f:
            catalogue = gettext.GNUTranslations(f)
        translated = {}
        for text in texts:
            english = text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
            found = catalogue.gettext(english)
            if found != english:
                translated[english] = found
        languages[mo.parent.parent.name] = translated
    filled = source.replace("{/*PAGE_TEXTS*/}", json.dumps(languages, ensure_ascii=False, sort_keys=True))
    if filled == source:
        sys.exit(f"{template}: no {{/*PAGE_TEXTS*/}} to fill")
    tmp = out.with_suffix(".tmp")
    tmp.write_text(filled, encoding="utf-8")
    tmp.replace(out)


if __name__ == "__main__":
    main()
