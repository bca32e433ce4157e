#!/usr/bin/env python3
"""Packs the release from a built DLL and checks what a player unpacks."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ENTRIES = ["Data/", "Data/SFSE/", "Data/SFSE/Plugins/", "Data/SFSE/Plugins/Tessaryn.dll",
           "Data/SFSE/Plugins/Tessaryn.ini", "Tessaryn-README.txt"]
README_MUST_SAY = ["1.15.222", "2560 x 1080", "3440 x 1440", "3840 x 1600", "5120 x 1440", "64:27", "43:18", "12:5",
                   "32:9", "mod manager", "By hand", "Uninstalling", "bDisableFOVChange=1", "Fatal error has occured",
                   "do not hold what it expects", "remove Tessaryn.dll"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--max-size", type=int, default=1 << 20)
    args = parser.parse_args()
    failures = []

    def check(condition, message):
        print(("ok   " if condition else "FAIL ") + message)
        if not condition:
            failures.append(message)

    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "Tessaryn-3.0.zip")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools/release/make_release.py"), "--dll", args.dll,
                        "--ini", os.path.join(ROOT, "release/Tessaryn.ini"),
                        "--readme", os.path.join(ROOT, "release/README.txt"), "--output", output], check=True)
        with zipfile.ZipFile(output) as archive:
            names = archive.namelist()
            check(names == ENTRIES, f"entries {names}")
            check(archive.testzip() is None, "every entry reads back")
            with open(args.dll, "rb") as f:
                check(archive.read("Data/SFSE/Plugins/Tessaryn.dll") == f.read(), "the DLL is the built one")
            check(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in archive.infolist()), "fixed entry times")
            ini = archive.read("Data/SFSE/Plugins/Tessaryn.ini").decode("ascii")
            readme = archive.read("Tessaryn-README.txt").decode("ascii")

    dll_size = os.path.getsize(args.dll)
    check(dll_size < args.max_size, f"the DLL is {dll_size} bytes, under {args.max_size}")

    lines = ini.split("\r\n")
    check(all("\r" not in line and "\n" not in line for line in lines), "the INI uses CRLF line ends throughout")
    check("[Settings]" in lines and "bDisableFOVChange=0" in lines, "the INI ships [Settings] bDisableFOVChange=0")
    check("bAnyWideScreen=0" in lines, "the INI documents bAnyWideScreen, set to 0")
    for line in lines:
        if line and not line.startswith(";") and not line.startswith("["):
            check(re.fullmatch(r"\w+=[^;]*", line) is not None, f"no comment after a value: {line!r}")
    comments = "\n".join(line for line in lines if line.startswith(";"))
    for phrase in ("1         turns the field-of-view change off", "anything else", "lines of their own",
                   "bAnyWideScreen", "wider than 16:9 and at", "most 32:9"):
        check(phrase in comments, f"the INI's comments say {phrase!r}")
    for phrase in README_MUST_SAY:
        check(phrase in readme, f"the readme says {phrase!r}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
