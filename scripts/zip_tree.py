#!/usr/bin/env python3
"""Packs a folder into a zip under its own name: zip_tree.py OUT.zip FOLDER.

Names that are not ASCII are stored as UTF-8 with the zip's UTF-8 flag set,
which Windows' Explorer and every unzip honour (Info-ZIP's zip writes only
its own extra field, which Explorer ignores).

The same files give the same zip, byte for byte: entries in name order,
every one stamped with SOURCE_DATE_EPOCH (when it is set; else with the
newest time in the folder), folders 0755, programs 0755, other files 0644,
no owner and no extra fields. Subfolders are packed too."""
import os
import sys
import time
import zipfile

# The oldest time a zip can hold.
ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def entries(folder, top):
    """(path on disk, name in the zip) for the folder and all below it, sorted."""
    found = [(folder, top + "/")]
    for parent, folders, files in os.walk(folder):
        relative = os.path.relpath(parent, folder)
        prefix = top + "/" if relative == "." else top + "/" + relative.replace(os.sep, "/") + "/"
        for name in folders:
            found.append((os.path.join(parent, name), prefix + name + "/"))
        for name in files:
            found.append((os.path.join(parent, name), prefix + name))
    return sorted(found, key=lambda entry: entry[1].encode("utf-8"))


def stamp(paths):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch else max(int(os.lstat(path).st_mtime) for path in paths)
    return time.gmtime(max(seconds, ZIP_EPOCH))[:6]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: zip_tree.py OUT.zip FOLDER")
    out, folder = sys.argv[1], os.path.normpath(sys.argv[2])
    listed = entries(folder, os.path.basename(folder))
    date_time = stamp([path for path, _ in listed])
    with zipfile.ZipFile(out, "w") as archive:
        for path, name in listed:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so that the modes below are read
            if name.endswith("/"):
                info.external_attr = (0o40755 << 16) | 0x10  # and MS-DOS's folder flag
                archive.writestr(info, b"")
                continue
            executable = os.stat(path).st_mode & 0o111
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)


if __name__ == "__main__":
    main()
