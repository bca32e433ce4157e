#!/usr/bin/env python3
"""Packs one release zip from files named on the command line:

    make_release.py --output ZIP --time-file FILE --file NAME_IN_ZIP=SOURCE [--file ...]
    make_release.py --write-time FILE

The folders above each entry come first, then the files in the order given.
The zip is reproducible: fixed entry order and permissions, and every entry
carries the release commit's time (SOURCE_DATE_EPOCH when it is set, else the
commit git has checked out, else 1980-01-01 outside a git checkout), so the
same commit always gives the same bytes. Text files for players (.txt, .ini)
go in with CRLF line ends, as Notepad and every Windows tool expect.

--write-time writes that time to FILE, and leaves FILE untouched when it
already holds it, so the zips are packed again only for another commit.
"""
import argparse
import os
import subprocess
import sys
import time
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# 1980-01-01, the earliest time a zip entry can carry.
EARLIEST = 315532800
PLAYER_TEXTS = (".txt", ".ini")


def release_time():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        result = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True,
                                timeout=60)
        if result.returncode == 0 and result.stdout.strip():
            return int(result.stdout.strip())
    except (OSError, ValueError, subprocess.TimeoutExpired):
        pass
    return EARLIEST


def write_time(path):
    text = f"{release_time()}\n"
    try:
        with open(path) as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(path, "w") as f:
        f.write(text)
    return 0


def entry_time(path):
    with open(path) as f:
        seconds = max(int(f.read().strip()), EARLIEST)
    # A zip entry's time counts seconds in twos.
    return time.gmtime(seconds - seconds % 2)[:6]


def with_crlf(data):
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def entry(name, date_time, is_dir=False):
    info = zipfile.ZipInfo(name + ("/" if is_dir else ""), date_time=date_time)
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
    parser.add_argument("--write-time", metavar="FILE")
    parser.add_argument("--output")
    parser.add_argument("--time-file")
    parser.add_argument("--file", action="append", metavar="NAME_IN_ZIP=SOURCE")
    args = parser.parse_args()
    if args.write_time:
        return write_time(args.write_time)
    if not args.output or not args.time_file or not args.file:
        parser.error("--output, --time-file and --file are needed")
    date_time = entry_time(args.time_file)
    files = [tuple(pair.split("=", 1)) for pair in args.file]
    if any(len(f) != 2 or not f[0] or not f[1] for f in files):
        parser.error("each --file is NAME_IN_ZIP=SOURCE")

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temporary = args.output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for folder in folders_of(name for name, _ in files):
            archive.writestr(entry(folder, date_time, is_dir=True), b"")
        for name, source in files:
            with open(source, "rb") as f:
                data = f.read()
            if name.endswith(PLAYER_TEXTS):
                data = with_crlf(data)
            archive.writestr(entry(name, date_time), data, compresslevel=9)
    os.replace(temporary, args.output)
    print(f"wrote {args.output} ({os.path.getsize(args.output)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
