#!/usr/bin/env python3
"""The main job's arguments: a malformed, missing or impossible
--resolution, a missing or non-UTF-8 scenario file, a plugin that is not
there, not a DLL, or another Tessaryn.dll, or an unknown argument each get one clear line and exit
status 2, before anything is installed, built or started; --help prints the
usage."""
import os
import shutil
import subprocess
import sys
import tempfile

RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run")
CASES = [
    (["--resolution", "3440by1440"], "WIDTHxHEIGHT"),
    (["--resolution", "3440x"], "WIDTHxHEIGHT"),
    (["--resolution", "0x1440"], "WIDTHxHEIGHT"),
    # The message names the limits, the smallest first.
    (["--resolution", "99x1000"], "from 100x100 up to 32767 a side and 536,870,911 pixels in all"),
    (["--resolution"], "--resolution needs a value"),
    (["--scenario", "/nonexistent/scenario.txt"], "no scenario file"),
    (["--scenario"], "--scenario needs a file"),
    (["--resolution", "99999x1000"], "at most 32767 pixels"),
    (["--resolution", "32767x32767"], "at most 536,870,911 pixels, such as 32767x16384"),
    (["--resolution", "23171x23171"], "at most 536,870,911 pixels"),
    (["--keep"], "--keep needs a folder"),
    (["--keep", os.path.dirname(os.path.abspath(__file__))], "is there already"),
    (["--frobnicate"], "unknown argument"),
    (["--dll", "/nonexistent/Tessaryn.dll"], "no such file"),
    (["--plugin"], "--plugin needs a file"),
    (["--plugin", __file__], "is not a .dll file"),
    (["--json"], "--json needs a file"),
    (["--json", "/nonexistent/folder/result.json"], "no folder for --json"),
]


def main():
    failures = 0
    latin1 = tempfile.NamedTemporaryFile(suffix=".txt", delete=False)
    latin1.write("# caf\u00e9\nload\n".encode("latin-1"))
    latin1.close()
    # Another file named Tessaryn.dll would take the plugin under test's place.
    other = tempfile.mkdtemp()
    for name in ("Tessaryn.dll", "TESSARYN.DLL"):
        with open(os.path.join(other, name), "wb") as f:
            f.write(b"MZ")
    cases = CASES + [(["--scenario", latin1.name], "is not UTF-8 text")] + [
        (["--plugin", os.path.join(other, name)], "would take the place of Tessaryn.dll, the plugin under test: give "
         "another build of it with --dll") for name in ("Tessaryn.dll", "TESSARYN.DLL")]

    result = subprocess.run([RUN, "--help"], capture_output=True, timeout=60)
    ok = result.returncode == 0 and b"usage: scripts/run" in result.stdout and b"--plugin FILE.dll" in result.stdout
    failures += not ok
    print(("PASS " if ok else "FAIL ") + f"scripts/run --help: status {result.returncode}")

    for args, text in cases:
        result = subprocess.run([RUN] + args, capture_output=True, timeout=60)
        err = result.stderr.decode()
        ok = result.returncode == 2 and not result.stdout and len(err.splitlines()) == 1 and text in err
        failures += not ok
        print(("PASS " if ok else "FAIL ") + f"scripts/run {' '.join(args)}: status {result.returncode}: {err.strip()}")
    os.unlink(latin1.name)
    shutil.rmtree(other)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
