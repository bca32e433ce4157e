#!/usr/bin/env python3
"""Runs the Windows build of tessaryn-check under Wine, on small PE files made
here, a file that is not there and one that is not the game's, each on a
screen of a chosen size and with the INI files a player might have."""
import os
import struct
import subprocess
import sys
import tempfile

from winegame import WineGame, WineTrouble

# RUNTIME-COPY: the site offsets and 16/9 bytes of runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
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


def run(game, checker, folder, args):
    result = subprocess.run([game.wine, checker] + args, cwd=folder, env=dict(game.env, DISPLAY=game.display),
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    return result.returncode, (result.stdout + result.stderr).decode("utf-8", "replace").replace("\r\n", "\n")


def main():
    try:
        with WineGame(sys.argv[2]) as game:
            return check(game)
    except WineTrouble as trouble:
        print(f"WINE, NOT THE CHECKER: {trouble}")
        return 1


def check(game):
    checker = os.path.abspath(sys.argv[1])
    harness = os.path.abspath(sys.argv[3])
    plugin = os.path.join(os.path.abspath(sys.argv[2]), "Tessaryn.dll")
    failures = 0

    def expect(name, outcome, status, texts):
        nonlocal failures
        code, output = outcome
        missing = [t for t in texts if t not in output]
        ok = code == status and not missing
        failures += not ok
        print(("PASS " if ok else "FAIL ") + f"{name}: status {code}")
        if not ok:
            print(f"     missing {missing}\n" + output)

    with tempfile.TemporaryDirectory() as folder:
        for name, content in (("Starfield.exe", small_game()), ("other.exe", small_game(differing=(0, 3)))):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        ini = os.path.join(folder, "Data", "SFSE", "Plugins", "Tessaryn.ini")
        os.makedirs(os.path.dirname(ini))

        with game.screen("2560x1080"):
            expect("a matching executable", run(game, checker, folder, ["Starfield.exe"]), 0,
                   ["verdict: matches", "your screen: 2560 x 1080", "one of the four screens the plugin knows",
                    "2.37037 (float bits 0x4017B426)", "INI file: none at"])
            expect("another build", run(game, checker, folder, ["other.exe"]), 1,
                   ["places 0 and 3 differ (error code 0x00x3)", "run the game version this build is for"])
            expect("a file that is not there", run(game, checker, folder, ["missing.exe"]), 2, ["no such file"])
            expect("a file that is not the game's, with its version", run(game, checker, folder, [plugin]), 2,
                   ["file version: 3.0.0.0, not the game build this plugin is for", "not the game's executable"])
        with game.screen("3840x1080"):
            expect("a wide screen, without the key", run(game, checker, folder, []), 0,
                   ["pre-flight check of Starfield.exe", "your screen: 3840 x 1080",
                    "the menus stay at 16:9; set bAnyWideScreen=1", "3.555556"])
            with open(ini, "wb") as f:
                f.write(b"[Settings]\r\nbDisableFOVChange=1\r\nbAnyWideScreen=1\r\n")
            expect("a wide screen, with the key", run(game, checker, folder, []), 0,
                   ["bAnyWideScreen=1 is set, so the menus get 3.555556", 'bDisableFOVChange: "1"',
                    "the field-of-view change is off", 'bAnyWideScreen: "1"'])
            # A double-click or a drop gives the checker a console of its own,
            # which closes when it ends: it waits for Enter. From a console it
            # shares, it does not.
            expect("in a console of its own it waits for Enter",
                   run(game, harness, folder, ["new", checker, "Starfield.exe"]), 0, ["prompted: yes, exit 0"])
            expect("in a console it shares it does not wait",
                   run(game, harness, folder, ["shared", checker, "Starfield.exe"]), 0, ["prompted: no, exit 0"])
        with game.screen("1920x1080"):
            with open(ini, "wb") as f:
                f.write(b"[Settings]\r\nbDisableFOVChange= 1 ; off\r\n")
            expect("a 16:9 screen, and a comment after a value", run(game, checker, folder, []), 0,
                   ["16:9 or narrower: the plugin leaves the menus at 16:9",
                    'bDisableFOVChange: "1 ; off": the field-of-view change is on'])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
