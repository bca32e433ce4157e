#!/usr/bin/env python3
"""Checks the release zips as a player, a mod manager and a modder see them:
the plugin's (only the game's Data folder and text files at its root), the
checker's and the simulated game's, their names, and what the INI file and
the readmes say."""
# RUNTIME-COPY: the zips' names carry runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
import argparse
import os
import re
import subprocess
import sys
import time
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from wine import Verdicts  # noqa: E402


def in_git_checkout():
    try:
        return subprocess.run(["git", "-C", ROOT, "rev-parse", "HEAD"], capture_output=True).returncode == 0
    except OSError:
        return False

PLUGIN_ENTRIES = ["Data/", "Data/SFSE/", "Data/SFSE/Plugins/", "Data/SFSE/Plugins/Tessaryn.dll",
                  "Data/SFSE/Plugins/Tessaryn.ini", "Tessaryn-README.txt", "Tessaryn-LICENSE.txt"]
CHECKER_ENTRIES = ["tessaryn-check.exe", "tessaryn-check-README.txt", "tessaryn-check-LICENSE.txt"]
SIM_ENTRIES = ["Data/", "Data/SFSE/", "Data/SFSE/Plugins/", "scenarios/", "tessaryn-sim.exe",
               "Data/SFSE/Plugins/Tessaryn.dll", "scenarios/default.txt", "scenarios/soak.txt", "Tessaryn-sim-README.txt",
               "Tessaryn-sim-SCENARIOS.txt", "Tessaryn-sim-JSON.txt", "Tessaryn-sim-LICENSE.txt"]
# The simulated game's stand-in image is room the loader makes, not bytes
# of the file: the program stays small to unzip and to copy per run.
SIM_MOST_BYTES = 8 << 20
SIM_README_MUST_SAY = ["tessaryn-sim.exe --plugin C:\\mods\\MyPlugin.dll", "--json result.json", "--keep DIR",
                       "never touches your real game or your Documents", "cannot change the screen's size",
                       "Exit status", "97 a step", "4 a plugin failed", "expect plugin MyPlugin.dll failed",
                       "In a CI job", "1.15.222", "0.2.18"]
# The language's head, and steps of each kind, as the modder reads them.
SIM_LANGUAGE_MUST_SAY = ["tessaryn-sim 3.0 - the scenario language", "One step per line", "The steps",
                         "\r\nload\r\n    the game starts: ", "\r\nexpect listeners N\r\n",
                         "\r\nimage matching|sites-0-3|all-sites|site-4-no-access\r\n"]
SIM_JSON_MUST_SAY = ["tessaryn-sim 3.0 - the JSON document", "--json FILE", "\r\nverdict\r\n    ",
                     "\r\nplugins\r\n    one object per DLL", "`outcome`"]
README_MUST_SAY = ["1.15.222", "2560 x 1080", "3440 x 1440", "3840 x 1600", "5120 x 1440", "64:27", "43:18", "12:5",
                   "32:9", "mod manager", "By hand", "Uninstalling", "bDisableFOVChange=1", "Fatal error has occured",
                   "do not hold what it expects", "remove Tessaryn.dll",
                   # what a player needs around the plugin
                   "0.2.17 or later", "Steam edition", "no address library", "primary monitor's desktop size",
                   "Nothing happened", "bAnyWideScreen=1", r"SFSE\Logs\sfse.txt", "Reporting a problem",
                   "output of tessaryn-check.exe", "Changes", "Tessaryn-check-3.0-1.15.222.zip",
                   "It is not a mod", "Mod Organizer", "loaded correctly (handle 1)",
                   "Mods you have installed have failed", "to load correctly",
                   "Tessaryn.dll v3.0.0.0: disabled, incompatible with current version of the game",
                   "until you restart it"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plugin-zip", required=True)
    parser.add_argument("--checker-zip", required=True)
    parser.add_argument("--dll", required=True)
    parser.add_argument("--checker", required=True)
    parser.add_argument("--sim-zip", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--time-file", required=True)
    args = parser.parse_args()
    verdicts = Verdicts()
    check = verdicts.check

    check(os.path.basename(args.plugin_zip) == "Tessaryn-3.0-1.15.222.zip",
          f"the plugin's zip is named for its version and runtime ({os.path.basename(args.plugin_zip)})")
    check(os.path.basename(args.checker_zip) == "Tessaryn-check-3.0-1.15.222.zip",
          f"the checker's zip too ({os.path.basename(args.checker_zip)})")

    with zipfile.ZipFile(args.plugin_zip) as archive:
        names = archive.namelist()
        check(names == PLUGIN_ENTRIES, f"the plugin's entries {names}")
        roots = {name.split("/")[0] for name in names}
        check(all(root == "Data" or root.endswith(".txt") for root in roots),
              f"only Data and text files at the root ({sorted(roots)})")
        check(archive.testzip() is None, "every entry reads back")
        with open(args.dll, "rb") as f:
            check(archive.read("Data/SFSE/Plugins/Tessaryn.dll") == f.read(), "the DLL is the built one")
        with open(args.time_file) as f:
            seconds = int(f.read().strip())
            released = time.gmtime(seconds - seconds % 2)[:6]  # a zip entry's time counts seconds in twos
        check(all(i.date_time == released for i in archive.infolist()),
              f"every entry carries the release commit's time {released}")
        if in_git_checkout():
            check(released[0] > 1980, f"the release time is a commit's, not 1980 ({released})")
        ini = archive.read("Data/SFSE/Plugins/Tessaryn.ini").decode("ascii")
        readme = archive.read("Tessaryn-README.txt").decode("ascii")
        licence = archive.read("Tessaryn-LICENSE.txt").decode("ascii")

    with zipfile.ZipFile(args.checker_zip) as archive:
        names = archive.namelist()
        check(names == CHECKER_ENTRIES, f"the checker's entries {names}")
        with open(args.checker, "rb") as f:
            check(archive.read("tessaryn-check.exe") == f.read(), "the checker is the built one")
        checker_readme = archive.read("tessaryn-check-README.txt").decode("ascii")
        checker_names = names
    check(os.path.basename(args.sim_zip) == "Tessaryn-sim-3.0-1.15.222.zip",
          f"the simulated game's zip too ({os.path.basename(args.sim_zip)})")
    with zipfile.ZipFile(args.sim_zip) as archive:
        names = archive.namelist()
        check(names == SIM_ENTRIES, f"the simulated game's entries {names}")
        check(archive.testzip() is None, "every entry of the simulated game's zip reads back")
        with open(args.sim, "rb") as f:
            check(archive.read("tessaryn-sim.exe") == f.read(), "the simulated game is the built one")
        size = archive.getinfo("tessaryn-sim.exe").file_size
        check(size <= SIM_MOST_BYTES, f"the simulated game is {size} bytes, at most {SIM_MOST_BYTES}: its stand-in "
                                      "image takes no room in the file")
        with open(args.dll, "rb") as f:
            check(archive.read("Data/SFSE/Plugins/Tessaryn.dll") == f.read(), "its plugin under test is the built one")
        check(all(i.date_time == released for i in archive.infolist()),
              f"every entry of the simulated game's zip carries the release commit's time {released}")
        sim_texts = {name: archive.read(name).decode("ascii") for name in names if name.endswith(".txt")}
    sim_readme = sim_texts.get("Tessaryn-sim-README.txt", "")
    for name, text in sim_texts.items():
        check("\n" not in text.replace("\r\n", ""), f"the simulated game's {name} has CRLF line ends throughout")
    check(sim_texts.get("Tessaryn-sim-LICENSE.txt") == licence, "the simulated game's licence is the project's")
    for phrase in SIM_README_MUST_SAY:
        check(phrase in sim_readme, f"the simulated game's readme says {phrase!r}")
    for name, what, must_say in (("Tessaryn-sim-SCENARIOS.txt", "scenario language", SIM_LANGUAGE_MUST_SAY),
                                 ("Tessaryn-sim-JSON.txt", "list of the JSON document's fields",
                                  SIM_JSON_MUST_SAY)):
        text = sim_texts.get(name, "")
        for phrase in must_say:
            check(phrase in text, f"the simulated game's {what} says {phrase!r}")
        # Read in Notepad: no Markdown table, no escaped bars.
        marks = [line for line in text.split("\r\n") if line.startswith("|") or "\\|" in line or "|---" in line]
        check(not marks, f"the simulated game's {what} is plain text, not a Markdown table ({marks[:2]})")
    # Its texts are named apart from the players' zips', so that no file of
    # theirs is replaced beside it.
    with zipfile.ZipFile(args.plugin_zip) as archive:
        texts = {name.lower() for name in archive.namelist() + checker_names if name.endswith(".txt")}
        check(not texts & {name.lower() for name in sim_texts if "/" not in name},
              "the simulated game's texts have names of their own")
    with zipfile.ZipFile(args.plugin_zip) as archive:
        # Both are unpacked into the game folder, one after the other: the
        # second must not ask to replace a file of the first.
        shared = sorted({name.lower() for name in archive.namelist()} & {name.lower() for name in checker_names})
        check(not shared, f"the two zips share no entry ({shared})")

    check(licence.startswith("MIT License"), "the licence is MIT")
    for name, text in (("the readme", readme), ("the licence", licence), ("the checker's readme", checker_readme),
                       ("the INI file", ini)):
        check("\n" not in text.replace("\r\n", ""), f"{name} has CRLF line ends throughout")
    lines = ini.split("\r\n")
    check(all("\r" not in line and "\n" not in line for line in lines), "the INI uses CRLF line ends throughout")
    check("[Settings]" in lines and "bDisableFOVChange=0" in lines, "the INI ships [Settings] bDisableFOVChange=0")
    check("bAnyWideScreen=0" in lines, "the INI documents bAnyWideScreen, set to 0")
    for line in lines:
        if line and not line.startswith(";") and not line.startswith("["):
            check(re.fullmatch(r"\w+=[^;]*", line) is not None, f"no comment after a value: {line!r}")
    comments = "\n".join(line for line in lines if line.startswith(";"))
    for phrase in ("1         turns the field-of-view change off", "anything else", "lines of their own",
                   "bAnyWideScreen", "wider than 16:9 and at", "most 32:9", "until it restarts",
                   "bDisableFOVChange at the next save-game load", "bAnyWideScreen the next time the main or pause"):
        check(phrase in comments, f"the INI's comments say {phrase!r}")
    for name, text in (("the readme", readme), ("the checker's readme", checker_readme)):
        for inner in ("sink", "callback", "float bits"):
            check(inner not in text.lower(), f"{name} keeps the plugin's inner word {inner!r} out")
    for phrase in README_MUST_SAY:
        check(phrase in readme, f"the readme says {phrase!r}")
    for phrase in ("double-click", "drop Starfield.exe on it", "waits for Enter", "Exit status", "It is not a mod",
                   "Mod Organizer 2", "sfse.txt", "3  the game build is right, but the installation is not"):
        check(phrase in checker_readme, f"the checker's readme says {phrase!r}")
    verdicts.print()
    return verdicts.exit_status()


if __name__ == "__main__":
    sys.exit(main())
