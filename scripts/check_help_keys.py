#!/usr/bin/env python3
"""Checks that every Help button of the program finds its page and section of the manual.

Collects the help keys the sources ask for (string literals naming a manual page, a page of an
earlier documentation or a documentation folder, in the files that open help pages), maps each
through the table of platform/owl/ManualPages.cpp (a key of no row is itself a page of the
manual) and looks for the page in doc/ and for a heading whose section name matches.
Exits 1 and lists what is missing. Usage: check_help_keys.py <source root>
"""
import pathlib
import re
import sys

KEY = re.compile(r'"((?:[\w.+-]+/)*[\w.+-]+\.(?:pdf|html?|md)(?:#[\w=.-]+)?|(?:doc|paper)/[\w/]+/)"')
ROW = re.compile(r'\{"([^"]+)", "([^"]+)"\}')
SOURCE_FOLDERS = ("app", "commands", "dialogs", "plot", "platform", "tools")


def section_name(heading):
    name = ""
    for c in heading:
        if c.isascii() and (c.isalnum() or c in "-_"):
            name += c.lower()
        elif c == " ":
            name += "-"
    return name


def sections(page):
    names, fenced = set(), False
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and re.match(r"#{1,6} ", line):
            names.add(section_name(line.lstrip("#").strip()))
    return names


def main(root):
    root = pathlib.Path(root)
    table = dict(ROW.findall((root / "platform/owl/ManualPages.cpp").read_text(encoding="utf-8")))
    keys = {}
    for folder in SOURCE_FOLDERS:
        for source in sorted((root / folder).rglob("*.[ch]*")):
            text = source.read_text(encoding="utf-8", errors="replace")
            if "HelpPage" not in text or source.name.startswith("ManualPages"):
                continue
            for key in KEY.findall(text):
                keys.setdefault(key, source.relative_to(root))
    missing = []
    for key, source in sorted(keys.items()):
        page, _, section = table.get(key, key).partition("#")
        path = root / "doc" / page
        if not path.is_file():
            missing.append(f"{source}: \"{key}\" -> doc/{page}: no such page")
        elif section and section not in sections(path):
            missing.append(f"{source}: \"{key}\" -> doc/{page}: no section \"{section}\"")
    for line in missing:
        print(line)
    print(f"{len(keys)} help keys, {len(missing)} without their page or section")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
