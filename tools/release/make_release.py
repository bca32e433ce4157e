#!/usr/bin/env python3
"""Packs the player's zip: the game's Data folder as its root, so mod managers
install it as it is, and a readme beside it.

The zip is reproducible: fixed entry order, times and permissions, so the same
DLL and texts always give the same bytes.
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--ini", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    files = [
        ("Data/SFSE/Plugins/Tessaryn.dll", args.dll),
        ("Data/SFSE/Plugins/Tessaryn.ini", args.ini),
        ("Tessaryn-README.txt", args.readme),
    ]
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temporary = args.output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for folder in ("Data", "Data/SFSE", "Data/SFSE/Plugins"):
            archive.writestr(entry(folder, is_dir=True), b"")
        for name, source in files:
            with open(source, "rb") as f:
                archive.writestr(entry(name), f.read(), compresslevel=9)
    os.replace(temporary, args.output)
    print(f"wrote {args.output} ({os.path.getsize(args.output)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
