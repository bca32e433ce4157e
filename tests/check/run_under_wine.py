#!/usr/bin/env python3
"""Runs the Windows build of tessaryn-check under Wine, on a small PE file
made here, and on a file that is not there."""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim"))
from run_sim import WINE_CANDIDATES, find_program  # noqa: E402

SITES = [0x241D0E6, 0x24D7138, 0x24D745B, 0x24D75BF, 0x4E5AC6C]
PAGES = [0x241D000, 0x24D7000, 0x4E5A000]


def small_game(differing=()):
    table = 0x80 + 24 + 240
    raw = 0x400
    image = bytearray(raw)
    image[0:2] = b"MZ"
    struct.pack_into("<I", image, 0x3C, 0x80)
    image[0x80:0x84] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", image, 0x84, 0x8664, len(PAGES), 0, 0, 0, 240, 0x22)
    struct.pack_into("<H", image, 0x98, 0x20B)
    for i, page in enumerate(PAGES):
        struct.pack_into("<8sIIII", image, table + 40 * i, b".rdata", 0x1000, page, 0x1000, raw + 0x1000 * i)
    image += bytes(0x1000 * len(PAGES))
    for index, site in enumerate(SITES):
        page = max(p for p in PAGES if p <= site)
        at = raw + 0x1000 * PAGES.index(page) + (site - page)
        image[at:at + 4] = b"\xCD\xCC\xCC\x3F" if index in differing else b"\x39\x8E\xE3\x3F"
    return bytes(image)


def main():
    checker = os.path.abspath(sys.argv[1])
    wine = find_program(WINE_CANDIDATES)
    env = dict(os.environ, WINEPREFIX=os.path.abspath(sys.argv[2]), WINEDEBUG="-all")
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        cases = [("matching.exe", small_game(), 0, "verdict: matches"),
                 ("other.exe", small_game(differing=(0, 3)), 1, "error code 0x00x3"),
                 ("missing.exe", None, 2, "no such file")]
        for name, content, status, text in cases:
            path = os.path.join(folder, name)
            if content is not None:
                with open(path, "wb") as f:
                    f.write(content)
            result = subprocess.run([wine, checker, name], cwd=folder, env=env, capture_output=True, timeout=120)
            output = (result.stdout + result.stderr).decode("utf-8", "replace").replace("\r\n", "\n")
            ok = result.returncode == status and text in output
            failures += not ok
            print(("PASS " if ok else "FAIL ") + f"{name}: status {result.returncode}")
            if not ok:
                print(output)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
