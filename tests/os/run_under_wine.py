#!/usr/bin/env python3
"""Runs the Windows status-query test program under Wine, in a folder laid out
for it: a file, folders, a link to a file and a dangling link.

    run_under_wine.py TEST_EXE WINEPREFIX
"""
import os
import subprocess
import sys
import tempfile

from winegame import WINE_CANDIDATES, find_program


def main():
    test = os.path.abspath(sys.argv[1])
    wine = find_program(WINE_CANDIDATES)
    env = dict(os.environ, WINEPREFIX=os.path.abspath(sys.argv[2]), WINEDEBUG="-all")
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "present.ini"), "w") as f:
            f.write("[Settings]\n")
        os.mkdir(os.path.join(folder, "folder"))
        os.mkdir(os.path.join(folder, "folder.ini"))
        os.symlink("present.ini", os.path.join(folder, "link-to-file.ini"))
        os.symlink("nowhere.ini", os.path.join(folder, "dangling-link.ini"))
        result = subprocess.run([wine, test], cwd=folder, env=env, capture_output=True, timeout=300)
    print(result.stdout.decode("utf-8", "replace").replace("\r\n", "\n"), end="")
    print(result.stderr.decode("utf-8", "replace"), end="", file=sys.stderr)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
