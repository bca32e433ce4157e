"""The end-to-end checks that take more than one game start, or none: each
takes the build folder and returns its problems."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import WineGame  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")


def check_log_new_at_each_start(build_dir):
    """Two game starts in one Wine prefix: the second start's sfse.txt holds
    none of the first one's lines."""
    sim = os.path.join(build_dir, "sim")
    with WineGame(build_dir) as game, game.screen("2560x1080"):
        game.run("load\n", plugins=[os.path.join(sim, "TessarynProbe.dll")])
        game.run("load\n")
        log = game.host_log()
        text = open(log, encoding="utf-8", errors="replace").read() if log else ""
    problems = [] if "Tessaryn.dll" in text else ["the second start wrote no log"]
    if "TessarynProbe.dll" in text:
        problems.append("the second start's log still holds the first start's line for TessarynProbe.dll")
    return problems


def check_steps_table(build_dir):
    """The scenario language in sim/README.md is the simulator's own table,
    and every scenario we keep reads with it."""
    scenarios = [os.path.join(d, f) for d in (os.path.join(HERE, "scenarios"), os.path.join(ROOT, "sim", "scenarios"))
                 for f in sorted(os.listdir(d))]
    problems = []
    with WineGame(build_dir) as game:
        table = game.launch(game.sim, ["--steps"]).out.strip().splitlines()
        with open(os.path.join(ROOT, "sim", "README.md")) as f:
            readme = [line for line in f.read().splitlines() if line.startswith("| `")]
        if readme != [line for line in table if line.startswith("| `")]:
            missing = [line for line in table if line not in readme and line.startswith("| `")]
            stale = [line for line in readme if line not in table]
            problems.append(f"sim/README.md's table differs from `tessaryn-sim --steps`: missing {missing}, "
                            f"stale {stale}")
        result = game.launch(game.sim, ["--check", *scenarios])
        if result.code != 0:
            problems.append(result.err.strip())
    return problems
