#!/usr/bin/env python3
"""Runs the status-query test program under Wine, on a Wine prefix of its
own, in a folder laid out for it: a file, folders, a link to a file and a
dangling link.

    run_file_status_test.py TEST_EXE BUILD_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import run_test_program  # noqa: E402


def lay_out(folder):
    with open(os.path.join(folder, "present.ini"), "w") as f:
        f.write("[Settings]\n")
    os.mkdir(os.path.join(folder, "folder"))
    os.mkdir(os.path.join(folder, "folder.ini"))
    os.symlink("present.ini", os.path.join(folder, "link-to-file.ini"))
    os.symlink("nowhere.ini", os.path.join(folder, "dangling-link.ini"))


def main(test, build_dir):
    with tempfile.TemporaryDirectory() as folder:
        lay_out(folder)
        return run_test_program(test, build_dir, cwd=folder)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
