#!/usr/bin/env python3
"""Runs a Windows test program under Wine, on a Wine prefix of its own, in a
folder laid out for it: a file, folders, a link to a file and a dangling
link.

    run_under_wine.py TEST_EXE BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile

from winegame import WinePrefix, WineTrouble


def main():
    test = os.path.abspath(sys.argv[1])
    try:
        prefix = WinePrefix(sys.argv[2])
    except WineTrouble as trouble:
        print(f"WINE, NOT THE TEST: {trouble}")
        return 1
    wine, env = prefix.wine, prefix.env
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "present.ini"), "w") as f:
            f.write("[Settings]\n")
        os.mkdir(os.path.join(folder, "folder"))
        os.mkdir(os.path.join(folder, "folder.ini"))
        os.symlink("present.ini", os.path.join(folder, "link-to-file.ini"))
        os.symlink("nowhere.ini", os.path.join(folder, "dangling-link.ini"))
        try:
            result = subprocess.run([wine, test], cwd=folder, env=env, capture_output=True, timeout=300)
        finally:
            prefix.close()
    output = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    print(output, end="")
    print(result.stderr.decode("utf-8", "replace"), end="", file=sys.stderr)
    # Every test program ends on its count of failures: without it, Wine
    # never ran the program, which says nothing of what it tests.
    if result.returncode != 0 and "failure(s)" not in output:
        print(f"WINE, NOT THE TEST: Wine did not run {os.path.basename(test)} (exit status {result.returncode})")
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
