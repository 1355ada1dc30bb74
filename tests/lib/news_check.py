#!/usr/bin/env python3
"""The newest entry of NEWS against the release notes that were made from it:
news_check.py NEWS [--metainfo FILE] [--changelog FILE(.gz)]

The AppStream metadata's newest <release> must carry the entry's version and
date and, as its <li> items, the entry's items; the Debian changelog's newest
entry the version (with a Debian revision) and the same items. Items are
compared word for word, so line breaks may differ. Prints what agreed, or
the first difference and exits 1."""
import gzip
import re
import sys
import xml.etree.ElementTree as ElementTree

HEADER = re.compile(r"^(\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)$")


def words(text):
    return " ".join(text.split())


def newest_news(path):
    version = date = None
    items = []
    for line in open(path, encoding="utf-8").read().splitlines():
        header = HEADER.match(line)
        if header:
            if version:
                break
            version, date = header.groups()
        elif version and line.startswith("* "):
            items.append(line[2:])
        elif version and line.startswith("  ") and items:
            items[-1] += " " + line
    return version, date, [words(item) for item in items]


def metainfo_release(path):
    release = ElementTree.parse(path).getroot().find("releases/release")
    return release.get("version"), release.get("date"), [words("".join(li.itertext())) for li in release.iter("li")]


def changelog_entry(path):
    opener = gzip.open if path.endswith(".gz") else open
    lines = opener(path, "rt", encoding="utf-8").read().splitlines()
    version = re.match(r"^velmora \(([^)]*)\)", lines[0]).group(1)
    items = []
    for line in lines[1:]:
        if line.startswith(" -- "):
            break
        if line.startswith("  * "):
            items.append(line[4:])
        elif line.startswith("    ") and items:
            items[-1] += " " + line
    return version, [words(item) for item in items]


def main():
    args = sys.argv[1:]
    if not args or len(args) % 2 != 1:
        sys.exit(__doc__)
    version, date, items = newest_news(args[0])
    if not version or not items:
        sys.exit("NEWS: no entry with items")
    said = []
    for flag, path in zip(args[1::2], args[2::2]):
        if flag == "--metainfo":
            got = metainfo_release(path)
            if got[:2] != (version, date):
                sys.exit(f"metainfo: release {got[0]} of {got[1]}, NEWS {version} of {date}")
            got_items = got[2]
        elif flag == "--changelog":
            debian_version, got_items = changelog_entry(path)
            if not debian_version.startswith(version + "-"):
                sys.exit(f"changelog: version {debian_version}, NEWS {version}")
        else:
            sys.exit(__doc__)
        if got_items != items:
            sys.exit(f"{flag[2:]}: items {got_items} differ from NEWS {items}")
        said.append(flag[2:])
    print(f"the release notes of the {' and the '.join(said)} are NEWS {version}'s {len(items)} items")


if __name__ == "__main__":
    main()
