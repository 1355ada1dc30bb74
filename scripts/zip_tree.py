#!/usr/bin/env python3
"""Packs a folder into a zip under its own name: zip_tree.py OUT.zip FOLDER.

Names that are not ASCII are stored as UTF-8 with the zip's UTF-8 flag set,
which Windows' Explorer and every unzip honour (Info-ZIP's zip writes only
its own extra field, which Explorer ignores)."""
import os
import sys
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: zip_tree.py OUT.zip FOLDER")
    out, folder = sys.argv[1], os.path.normpath(sys.argv[2])
    top = os.path.basename(folder)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.write(folder, top)
        for here, folders, files in os.walk(folder):
            folders.sort()  # walked in name order, so two packings list alike
            inside = os.path.relpath(here, folder)
            for name in sorted(folders + files):
                path = os.path.join(here, name)
                archive.write(path, top + "/" + os.path.normpath(os.path.join(inside, name)).replace(os.sep, "/"))


if __name__ == "__main__":
    main()
