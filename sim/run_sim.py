#!/usr/bin/env python3
"""Runs the simulator with the built Tessaryn.dll under Wine, on a virtual
screen of a chosen size.

    run_sim.py --build-dir build/windows --resolution 3440x1440 SCENARIO

Each run gets a fresh game folder holding the simulator and
Data/SFSE/Plugins/Tessaryn.dll. One Wine prefix serves every run; its
wineserver is ended whenever the screen size changes, since it keeps the
size it first saw.
"""
import argparse
import os
import re
import sys

from winegame import WineGame


def resolution(text):
    if not re.fullmatch(r"[1-9][0-9]{2,4}x[1-9][0-9]{2,4}", text):
        raise argparse.ArgumentTypeError(f"must be WIDTHxHEIGHT in pixels, such as 3440x1440 (got '{text}')")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("scenario")
    parser.add_argument("--build-dir", default="build/windows")
    parser.add_argument("--resolution", default="2560x1080", type=resolution)
    args = parser.parse_args()
    if not os.path.isfile(args.scenario):
        parser.exit(2, f"run_sim.py: no scenario file {args.scenario}\n")
    with open(args.scenario) as f:
        scenario = f.read()
    game = WineGame(args.build_dir)
    with game.screen(args.resolution):
        code, report = game.run(scenario)
    print(report, end="")
    print(f"== simulator exit status {code}")
    return code


if __name__ == "__main__":
    sys.exit(main())
