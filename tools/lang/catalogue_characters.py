#!/usr/bin/env python3
"""Writes every character beyond ASCII that the game's texts use, for cutting a font to them.

usage: catalogue_characters.py LOCALE_FOLDER LANGUAGE_NAMES_SOURCE OUT

The characters of every compiled catalogue in LOCALE_FOLDER (LANG/LC_MESSAGES/numrise.mo)
and of the languages' own names as the settings list them (read from LanguageChoice.cpp),
one text file, sorted.
"""
import gettext
import pathlib
import re
import sys


def language_names(source):
    """The languages' own names by code, as LanguageChoice.cpp lists them."""
    return dict(re.findall(r'\{"(\w+)",\s*"([^"]+)"\}', pathlib.Path(source).read_text(encoding="utf-8")))


def catalogue_text(mo):
    """Every translation of a compiled catalogue, run together."""
    with pathlib.Path(mo).open("rb") as f:
        catalogue = gettext.GNUTranslations(f)
    return "".join(catalogue._catalog.values())


def beyond_ascii(text):
    return "".join(sorted({c for c in text if ord(c) > 0x7F}))


def main():
    folder, names_source, out = sys.argv[1:4]
    text = "".join(language_names(names_source).values())
    for mo in sorted(pathlib.Path(folder).glob("*/LC_MESSAGES/numrise.mo")):
        text += catalogue_text(mo)
    pathlib.Path(out).write_text(beyond_ascii(text), encoding="utf-8")


if __name__ == "__main__":
    main()
