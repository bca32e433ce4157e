#!/usr/bin/env python3
"""Packs one release zip from files named on the command line:

    make_release.py --output ZIP --file NAME_IN_ZIP=SOURCE [--file ...]

The folders above each entry come first, then the files in the order given.
The zip is reproducible: fixed entry order, times and permissions, so the same
inputs always give the same bytes.
"""
import argparse
import os
import sys
import zipfile

# 1980-01-01, the earliest time a zip entry can carry.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def entry(name, is_dir=False):
    info = zipfile.ZipInfo(name + ("/" if is_dir else ""), date_time=FIXED_TIME)
    info.create_system = 3  # unix, so the permission bits below are read
    info.external_attr = ((0o40755 if is_dir else 0o100644) << 16) | (0x10 if is_dir else 0)
    info.compress_type = zipfile.ZIP_STORED if is_dir else zipfile.ZIP_DEFLATED
    return info


def folders_of(names):
    folders = []
    for name in names:
        parts = name.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            folder = "/".join(parts[:depth])
            if folder not in folders:
                folders.append(folder)
    return folders


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("--file", action="append", required=True, metavar="NAME_IN_ZIP=SOURCE")
    args = parser.parse_args()
    files = [tuple(pair.split("=", 1)) for pair in args.file]
    if any(len(f) != 2 or not f[0] or not f[1] for f in files):
        parser.error("each --file is NAME_IN_ZIP=SOURCE")

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temporary = args.output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for folder in folders_of(name for name, _ in files):
            archive.writestr(entry(folder, is_dir=True), b"")
        for name, source in files:
            with open(source, "rb") as f:
                archive.writestr(entry(name), f.read(), compresslevel=9)
    os.replace(temporary, args.output)
    print(f"wrote {args.output} ({os.path.getsize(args.output)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
