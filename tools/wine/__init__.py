"""Wine for the project's Windows programs: a private prefix cloned from one
template per build folder, a virtual X screen of a chosen size, one way to
start a program and read what it said, the simulated game run on top of
them, and the pass/fail lines every check program prints.

Library code here raises (WineTrouble when Wine or the screen failed,
MissingBuild when a build product is not there); the program that calls it
decides its own exit status.

    import os, sys
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    from wine import WineGame
    with WineGame("build/windows") as game, game.screen("3440x1440"):
        code, report, errors = game.run(scenario_text)
"""
from .game import MissingBuild, WineGame
from .launch import Launched, at_the_prompt, launch, run_test_program, wines_own_fault
from .prefix import WinePrefix, WineTrouble, wine_version
from .screen import virtual_screen
from .verdicts import Verdicts

__all__ = ["Launched", "MissingBuild", "Verdicts", "WineGame", "WinePrefix", "WineTrouble", "at_the_prompt", "launch",
           "run_test_program", "virtual_screen", "wine_version", "wines_own_fault"]
