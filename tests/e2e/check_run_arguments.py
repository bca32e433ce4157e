#!/usr/bin/env python3
"""The main job's arguments: a malformed or missing --resolution, a missing
scenario file or an unknown argument each get one clear line and exit status
2, before anything is installed, built or started."""
import os
import subprocess
import sys

RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run")
CASES = [
    (["--resolution", "3440by1440"], "WIDTHxHEIGHT"),
    (["--resolution", "3440x"], "WIDTHxHEIGHT"),
    (["--resolution", "0x1440"], "WIDTHxHEIGHT"),
    (["--resolution"], "--resolution needs a value"),
    (["--scenario", "/nonexistent/scenario.txt"], "no scenario file"),
    (["--scenario"], "--scenario needs a file"),
    (["--frobnicate"], "unknown argument"),
]


def main():
    failures = 0
    for args, text in CASES:
        result = subprocess.run([RUN] + args, capture_output=True, timeout=60)
        err = result.stderr.decode()
        ok = result.returncode == 2 and not result.stdout and len(err.splitlines()) == 1 and text in err
        failures += not ok
        print(("PASS " if ok else "FAIL ") + f"scripts/run {' '.join(args)}: status {result.returncode}: {err.strip()}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
