#!/usr/bin/env python3
"""Runs the simulator with the built Tessaryn.dll, or another build of it,
under Wine, on a virtual screen of a chosen size, with any other plugins
beside it in the game's plugin folder.

    run_sim.py --build-dir build/windows --resolution 3440x1440 [--dll FILE.dll]
               [--plugin FILE.dll]... [--keep DIR] [--json FILE] SCENARIO

The report is the simulator's own, passed on as it prints it: its first
screen (the verdict, each plugin's outcome in the host's words, the pools,
the boxes, one plain line per event), then the details. --keep DIR keeps
the game folder (the plugin folder and whatever the plugins wrote) and the
host's log in DIR; --json FILE writes the report as data. Exit status: the
simulator's (sim/README.md), or 2 for an argument, scenario or screen that
cannot be used.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from wine import MissingBuild, WineGame, WineTrouble  # noqa: E402

# X counts pixels in 15 bits a side; Xvfb keeps the screen in one block of
# 4 bytes a pixel that must stay under 2 GiB, so 32767x16384 is the largest.
LARGEST_SIDE = 32767
MOST_PIXELS = (2 ** 31 - 1) // 4


def resolution(text):
    match = re.fullmatch(r"([1-9][0-9]{2,4})x([1-9][0-9]{2,4})", text)
    if not match:
        raise argparse.ArgumentTypeError(f"must be WIDTHxHEIGHT in pixels, from 100x100 up to {LARGEST_SIDE} a side "
                                         f"and {MOST_PIXELS:,} pixels in all, such as 3440x1440 (got '{text}')")
    width, height = int(match[1]), int(match[2])
    if max(width, height) > LARGEST_SIDE:
        raise argparse.ArgumentTypeError(f"a virtual screen has at most {LARGEST_SIDE} pixels a side (got '{text}')")
    if width * height > MOST_PIXELS:
        raise argparse.ArgumentTypeError(f"a virtual screen has at most {MOST_PIXELS:,} pixels, such as 32767x16384 "
                                         f"(got '{text}', {width * height:,})")
    return text


def plugin_file(text):
    """A plugin put beside Tessaryn.dll: never one that would take its place."""
    path = dll_file(text)
    if os.path.basename(path).lower() == "tessaryn.dll":
        raise argparse.ArgumentTypeError(f"{text} would take the place of Tessaryn.dll, the plugin under test: give "
                                         f"another build of it with --dll")
    return path


def dll_file(text):
    if not os.path.isfile(text):
        raise argparse.ArgumentTypeError(f"no such file {text}")
    if not text.lower().endswith(".dll"):
        raise argparse.ArgumentTypeError(f"{text} is not a .dll file")
    return os.path.abspath(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario")
    parser.add_argument("--build-dir", default="build/windows")
    parser.add_argument("--resolution", default="2560x1080", type=resolution)
    parser.add_argument("--dll", type=dll_file, help="run this build of Tessaryn.dll in place of the project's")
    parser.add_argument("--plugin", type=plugin_file, action="append", default=[],
                        help="put this plugin beside Tessaryn.dll in the plugin folder (repeatable)")
    parser.add_argument("--keep", metavar="DIR",
                        help="keep the game folder and the host's log in DIR after the run (DIR must not exist)")
    parser.add_argument("--json", metavar="FILE", help="write the report as data, one JSON document, to FILE")
    args = parser.parse_args()
    if args.keep and os.path.exists(args.keep):
        parser.exit(2, f"run_sim.py: {args.keep} is there already: --keep makes a folder of its own\n")
    if not os.path.isfile(args.scenario):
        parser.exit(2, f"run_sim.py: no scenario file {args.scenario}\n")

    # The simulator sets the run up itself, as on Windows: Wine's Z: drive
    # is this machine's root.
    def windows(path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")
    program = ["--scenario", windows(args.scenario), "--resolution", args.resolution]
    program += ["--dll", windows(args.dll or os.path.join(args.build_dir, "Tessaryn.dll"))]
    for plugin in args.plugin:
        program += ["--plugin", windows(plugin)]
    program += ["--keep", windows(args.keep)] if args.keep else []
    program += ["--json", windows(args.json)] if args.json else []
    try:
        with WineGame(args.build_dir) as game, game.screen(args.resolution):
            result = game.launch(game.sim, program, cwd=os.getcwd(), timeout=3600, on_error_line=progress)
    except MissingBuild as missing:
        parser.exit(2, f"run_sim.py: {missing}\n")
    except WineTrouble as trouble:
        parser.exit(2, f"run_sim.py: Wine could not run the game: {trouble}\n")
    # The simulator's own words come first: a scenario it cannot read gives no report.
    sys.stderr.write("".join(line.replace(windows(args.scenario), args.scenario)
                             for line in result.err.splitlines(True) if not line.startswith(PROGRESS)))
    sys.stderr.flush()
    # A failed expectation names the scenario as it was given here.
    out = result.out.replace(windows(args.scenario) + ": line ", args.scenario + ": line ")
    if args.keep:
        out = out.replace("== kept in " + windows(args.keep), "== kept in " + args.keep)
    print(out, end="")
    return result.code


# The simulator's lines of progress, shown as they come.
PROGRESS = "tessaryn-sim: soak: "


def progress(line):
    if line.startswith(PROGRESS):
        sys.stderr.write(line)
        sys.stderr.flush()


if __name__ == "__main__":
    sys.exit(main())
