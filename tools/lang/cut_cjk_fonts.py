#!/usr/bin/env python3
"""Cuts the CJK fallback fonts to the characters the game's catalogues use.

usage: cut_cjk_fonts.py PYFTSUBSET COLLECTION LOCALE_FOLDER LANGUAGE_NAMES_SOURCE OUT_FOLDER

DejaVu Sans Bold has no Chinese, Japanese or Korean characters. For each of those
languages, the face of Noto Sans CJK Bold (fonts-noto-cjk) drawn for it, so that a
character shared by Chinese and Japanese has each language's own shape, is cut with
fontTools' pyftsubset to the characters of that language's compiled catalogue and of its
own name as the settings list it (read from LanguageChoice.cpp), into
OUT_FOLDER/numrise-cjk-LANG.otf. A few hundred characters instead of some 65,000 keep the
browser's download small.
"""
import pathlib
import subprocess
import sys

from catalogue_characters import beyond_ascii, catalogue_text, language_names

# The face of the collection for each language.
FACES = {"ja": 0, "ko": 1, "zh_CN": 2}


def main():
    pyftsubset, collection, locale, names_source, out = sys.argv[1:6]
    names = language_names(names_source)
    out_folder = pathlib.Path(out)
    out_folder.mkdir(parents=True, exist_ok=True)
    for language, face in FACES.items():
        if language not in names:
            sys.exit(f"{names_source}: no name for {language}")
        mo = pathlib.Path(locale) / language / "LC_MESSAGES" / "numrise.mo"
        text_file = out_folder / f"numrise-cjk-{language}.txt"
        # ASCII is DejaVu's; anything else the face has is kept (it drops what it has not).
        text_file.write_text(beyond_ascii(names[language] + catalogue_text(mo)), encoding="utf-8")
        font = out_folder / f"numrise-cjk-{language}.otf"
        # No layout tables (neither renderer shapes text) and no hints: both rasterisers
        # draw the outlines as they are.
        subprocess.run([pyftsubset, collection, f"--font-number={face}", f"--text-file={text_file}",
                        f"--output-file={font}.tmp", "--layout-features=", "--no-hinting", "--desubroutinize"],
                       check=True)
        pathlib.Path(f"{font}.tmp").replace(font)
        text_file.unlink()


if __name__ == "__main__":
    main()
