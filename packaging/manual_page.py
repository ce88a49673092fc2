#!/usr/bin/env python3
"""Writes the manual page numrise(6) from the program's own --help text, so that the two
never tell different options.

    manual_page.py PROGRAM TEMPLATE CHANGELOG OUTPUT

The template's @OPTIONS@ becomes the option list, @VERSION@ the program's --version and
@DATE@ the date of the changelog's latest entry.
"""
import email.utils
import re
import subprocess
import sys

OPTION = re.compile(r"^  (-\S.*?)(?: {2,}(\S.*))?$")
CONTINUED = re.compile(r"^ {4,}(\S.*)$")


def roff(text):
    """Text as groff shows it literally: backslashes and hyphens escaped, no control line."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def option_heading(flags):
    """'--window WxH' as bold option names and italic arguments; '--a, --b' stays a list."""
    words = []
    for word in flags.split(" "):
        if word.startswith("-"):
            words.append("\\fB" + roff(word) + "\\fR")
        else:
            words.append("\\fI" + roff(word) + "\\fR")
    return " ".join(words)


def options(help_text):
    entries = []
    for line in help_text.splitlines()[1:]:
        if match := OPTION.match(line):
            entries.append([match.group(1), [match.group(2)] if match.group(2) else []])
        elif (match := CONTINUED.match(line)) and entries:
            entries[-1][1].append(match.group(1))
        elif line.strip():
            sys.exit(f"manual_page.py: a --help line that is neither an option nor its text: {line!r}")
    if not entries:
        sys.exit("manual_page.py: --help lists no options")
    out = []
    for flags, text in entries:
        out += [".TP", option_heading(flags), roff(" ".join(text))]
    return "\n".join(out)


def release_date(changelog):
    for line in open(changelog, encoding="utf-8"):
        if line.startswith(" -- "):
            return email.utils.parsedate_to_datetime(line.split(">", 1)[1].strip()).strftime("%Y-%m-%d")
    sys.exit(f"manual_page.py: {changelog} has no entry")


def main():
    program, template, changelog, output = sys.argv[1:]
    run = lambda flag: subprocess.run([program, flag], check=True, capture_output=True, text=True).stdout
    version = run("--version").split()[-1]
    page = open(template, encoding="utf-8").read()
    page = page.replace("@OPTIONS@", options(run("--help")))
    page = page.replace("@VERSION@", version).replace("@DATE@", release_date(changelog))
    with open(output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
