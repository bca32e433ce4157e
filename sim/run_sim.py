#!/usr/bin/env python3
"""Runs the simulator with the built Tessaryn.dll, or another build of it,
under Wine, on a virtual screen of a chosen size, with any other plugins
beside it in the game's plugin folder.

    run_sim.py --build-dir build/windows --resolution 3440x1440 [--dll FILE.dll]
               [--plugin FILE.dll]... [--keep DIR] SCENARIO

The report opens with its verdict: passed, or each failed expectation on a
line of its own, and a fatal box's caption and text with the game's end.
Then one plain line per event (what each menu event wrote, the camera
settings after message 2 and each save-game load, the host's log lines),
then the version record, every call the plugin made and the simulator's own
steps. --keep DIR keeps the game folder (the plugin folder and whatever the
plugins wrote) and the host's log in DIR. Exit status: the simulator's
(sim/README.md), or 2 for an argument, scenario or screen that cannot be
used.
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


FAILED = "EXPECTATION FAILED: "


def verdict(lines, code):
    """The run's verdict, for the first screen: passed, or what failed, and
    how the game ended when it ended early."""
    failed = [line[len(FAILED):] for line in lines if line.startswith(FAILED)]
    if failed:
        out = [f"== verdict: {len(failed)} expectation(s) failed"] + ["   " + line for line in failed]
    elif code == 0:
        out = ["== verdict: passed"]
    else:
        out = [f"== verdict: the run ended with exit status {code}"]
    out += ["   " + line[len("game: "):] for line in lines if line.startswith(("game: CRASH", "game: HANG"))]
    caption = next((line[len("box: caption "):] for line in lines if line.startswith("box: caption ")), None)
    if caption is not None:
        text = next((line[len("box: text "):] for line in lines if line.startswith("box: text ")), '""')
        out += [f"   the plugin's fatal box: caption {caption}", f"   its text: {text}"]
    ended = next((line[len("== "):] for line in lines if re.match(r"== .* with exit code \d+$", line)), None)
    if ended:
        out.append(f"   the game ended there: {ended}")
    return out


def arrange(report, code):
    """The verdict first, then the plain lines, then everything as it happened."""
    lines = report.splitlines()
    summary = [line[len("summary: "):] for line in lines if line.startswith("summary: ")]
    log = [line[len("host: "):] for line in lines if re.match(r"host: plugin \S+ \(", line)]
    details = [line for line in lines if not line.startswith("summary: ")]
    out = verdict(lines, code) + ["== what happened"] + summary
    out += ["== the host's log (sfse.txt)"] + (log or ["(no plugin line)"])
    out += ["== the record, the plugin's calls and the simulator's steps"] + details
    return "\n".join(out) + "\n"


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
    args = parser.parse_args()
    if args.keep and os.path.exists(args.keep):
        parser.exit(2, f"run_sim.py: {args.keep} is there already: --keep makes a folder of its own\n")
    if not os.path.isfile(args.scenario):
        parser.exit(2, f"run_sim.py: no scenario file {args.scenario}\n")
    try:
        with open(args.scenario, encoding="utf-8") as f:
            scenario = f.read()
    except UnicodeDecodeError as error:
        parser.exit(2, f"run_sim.py: the scenario {args.scenario} is not UTF-8 text (byte {error.start})\n")

    try:
        with WineGame(args.build_dir) as game, game.screen(args.resolution):
            seen = game.screen_size()
            if seen != args.resolution:
                parser.exit(2, f"run_sim.py: the virtual screen cannot be {args.resolution} "
                               f"(Wine sees {seen})\n")
            code, report, errors = game.run(scenario, dll=args.dll, plugins=args.plugin, keep=bool(args.keep))
            if args.keep:
                game.keep(args.keep)
    except MissingBuild as missing:
        parser.exit(2, f"run_sim.py: {missing}\n")
    except WineTrouble as trouble:
        parser.exit(2, f"run_sim.py: Wine could not run the game: {trouble}\n")
    # The simulator's own words come first: a scenario it cannot read gives no report.
    sys.stderr.write(errors.replace("scenario.txt:", f"{args.scenario}:"))
    sys.stderr.flush()
    if report:
        print(arrange(report, code), end="")
    if args.keep:
        print(f"== kept in {args.keep}: the game folder (game/) and the host's log (sfse.txt)")
    print(f"== simulator exit status {code}")
    return code


if __name__ == "__main__":
    sys.exit(main())
