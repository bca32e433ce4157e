#!/usr/bin/env python3
"""End-to-end tests: the shipped Tessaryn.dll, unchanged, in the simulated
game under Wine. Each case runs on a Wine prefix and a virtual screen of its
own, so cases run side by side (CTest registers each as a test of its own;
run by hand, -j runs that many at once). Besides each scenario's own
expectations, every report is read for what the plugin asked of Windows: its
protection changes, status queries, profile reads, message box and the end
of the process, as the simulator saw them through the plugin's import table.

The cases are tests/e2e/cases.py; what every report is read for is
tests/e2e/report_checks.py. This file runs them: each case once, and once
more when Wine itself failed.

    run_e2e.py --build-dir build/windows [--dll FILE.dll] [-k TEXT] [-j N]
    run_e2e.py --build-dir build/windows --case NAME
    run_e2e.py --build-dir build/windows --area NAME [-j N]
    run_e2e.py --list [--with-areas]
"""
import argparse
import concurrent.futures
import dataclasses
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import MissingBuild, WineGame, WineTrouble  # noqa: E402
from cases import PLUGIN_FAILED, SPECIAL, SPECIAL_AREAS, TEST_PLUGINS, areas_of, cases  # noqa: E402
from report_checks import check_clean, check_fatal_end, check_run_to_end, check_windows_use  # noqa: E402


# A long soak's progress, which the simulator writes on its error stream as it goes.
SOAK_PROGRESS = re.compile(r"^tessaryn-sim: soak: [1-9]0% of \d+ menu events, \d+\.\d s$")
# What Wine's client writes when its connection to the wineserver breaks: a
# failure of Wine itself, never of the plugin.
WINE_CLIENT_ERROR = re.compile(r"^wine client error:[0-9a-fA-F]+:.*$")


# A case takes seconds (the soak about twenty); one that has run this long hangs.
CASE_TIMEOUT = 150

# How a case or a whole run says that Wine, not the plugin, failed it.
WINES_FAILURE = "WINE, NOT THE PLUGIN: "


def only_wines_own_failure(problems, errors):
    """Whether the case failed only because Wine's client wrote its error:
    every problem is the error stream, and every line of it is Wine's."""
    lines = [line for line in errors.strip().splitlines() if line.strip()]
    return (bool(lines) and all(WINE_CLIENT_ERROR.match(line.strip()) for line in lines)
            and all(problem.startswith("the simulator said: ") for problem in problems))


# The simulator's watchdog, when a step hangs in no plugin's code: Wine's own
# hang (or the simulator's), never the plugin's, and so run once more.
HANG_OUTSIDE_PLUGINS = re.compile(r"^game: HANG: .*, in no plugin's code$", re.M)


def hang_outside_plugins(code, expected, report):
    """Whether the run ended in the watchdog's hang, unasked, with the game's
    main thread in no plugin's code."""
    return code == 97 and expected != 97 and bool(HANG_OUTSIDE_PLUGINS.search(report))


def worth_running_again(problems, errors, code, expected, report):
    """A failed case is run once more only when Wine, not the plugin, failed it."""
    return bool(problems) and (only_wines_own_failure(problems, errors) or hang_outside_plugins(code, expected, report))


def run_case(case, build_dir, dll):
    """(passed, what to print) for one case, on a prefix and screen of its own.
    A case that failed only through Wine's own client error, or whose run
    Wine never started or never ended, is run once more, and says so; any
    other failure stands."""
    passed, text, wines_own = run_case_once(case, build_dir, dll)
    if not wines_own:
        return passed, text
    passed, again, _ = run_case_once(case, build_dir, dll)
    first = text.splitlines()[1].strip().removeprefix(WINES_FAILURE)
    return passed, again + f"\n     (run twice: the first run failed in {WINES_FAILURE}{first})"


def run_case_once(case, build_dir, dll):
    """(passed, what to print, whether Wine itself failed)."""
    sim = os.path.join(build_dir, "sim")
    plugins = [(os.path.join(sim, TEST_PLUGINS[entry[0]]), entry[1]) if isinstance(entry, tuple)
               else os.path.join(sim, TEST_PLUGINS[entry]) for entry in case.plugins]
    prelude = []
    sections = [(name, keys) for name, keys in (("Probe", case.probe), ("ProbeTwo", case.probe_two),
                                                                 ("ProbeTwin", case.probe_twin)) if keys]
    if sections:
        keys = "".join(rf"[{name}]\r\n" + "".join(rf"{key}\r\n" for key in keys.split()) for name, keys in sections)
        prelude = [rf"file Data\SFSE\Plugins\TessarynProbe.ini {keys}"]
    case = dataclasses.replace(case, prelude=prelude + case.prelude)
    try:
        with WineGame(build_dir) as game, game.screen(case.screen):
            code, report, errors = game.run(case.text(), dll=os.path.join(sim, TEST_PLUGINS[case.dll]) if case.dll
                                            else dll, ini=case.ini, plugins=plugins, timeout=CASE_TIMEOUT,
                                            beside=[os.path.join(sim, TEST_PLUGINS[name]) for name in case.beside])
    except WineTrouble as trouble:
        # Wine never ran the simulator, or the run never ended: run once
        # more, so that a plugin that really hangs still fails.
        return False, f"FAIL {case.name}\n     {WINES_FAILURE}{trouble}", True
    problems = [] if code == case.status else [f"exit status {code}, expected {case.status}"]
    # A long soak's progress is the one thing the simulator says beside its report.
    progress = [line for line in errors.splitlines() if SOAK_PROGRESS.match(line)]
    if len(progress) != case.progress:
        problems.append(f"{len(progress)} line(s) of progress, expected {case.progress}")
    errors = "".join(line for line in errors.splitlines(True) if not SOAK_PROGRESS.match(line))
    if errors.strip():
        problems.append(f"the simulator said: {errors.strip()}")
    # A case that must fail judges its own failures. A plugin beside
    # Tessaryn that fails leaves Tessaryn's own part as clean as a pass.
    clean = case.status in (0, PLUGIN_FAILED)
    problems += check_windows_use(report) if case.status != 1 and not case.fails else []
    if clean and not case.fails:
        problems += check_clean(report)
    if case.fatal:
        problems += check_fatal_end(report)
    elif clean and not case.early:
        problems += check_run_to_end(report)
    for check in case.checks:
        problems += check(report)
    lines = [("PASS " if not problems else "FAIL ") + case.name]
    if problems:
        lines += ["     " + problem for problem in problems]
        lines.append("     --- report ---\n" + "\n".join("     " + l for l in report.splitlines()[-80:]))
    if problems and hang_outside_plugins(code, case.status, report):
        lines.insert(1, f"     {WINES_FAILURE}a step hung in no plugin's code")
    return not problems, "\n".join(lines), worth_running_again(problems, errors, code, case.status, report)


def run_whole(what, check, build_dir):
    """One of the whole runs: (passed, what to print). As a case, it runs
    once more when Wine never started or never ended one of its games."""
    note = []
    for attempt in (1, 2):
        try:
            problems = check(build_dir)
            break
        except WineTrouble as trouble:
            problems = [f"{WINES_FAILURE}{trouble}"]
            if attempt == 1:
                note = [f"     (run twice: the first run failed in {WINES_FAILURE}{trouble})"]
    lines = [("PASS " if not problems else "FAIL ") + what] + ["     " + p for p in problems]
    return not problems, "\n".join(lines + (note if note and not problems else []))


def closing_lines(results):
    """The suite's last lines, from (what, passed, what it printed) of every
    case and whole run: how many passed, then each failure, those Wine kept
    from being judged told apart."""
    failed = [(what, text) for what, passed, text in results if not passed]
    lines = [f"{len(results) - len(failed)} of {len(results)} end-to-end cases passed"]
    for what, text in failed:
        reasons = [line.strip() for line in text.splitlines()[1:2]]
        wines = bool(reasons) and reasons[0].startswith(WINES_FAILURE)
        lines.append(f"   {'not judged, Wine failed' if wines else 'failed'}: {what}"
                     + (f" ({reasons[0].removeprefix(WINES_FAILURE)})" if wines else ""))
    return lines


def run(wholes, selected, build_dir, dll, jobs, one_case):
    """Judges every case and whole run, whatever fails before it, and then
    names every failure."""
    results = []
    for name, (what, check) in wholes:
        passed, text = run_whole(what, check, build_dir)
        print(text, flush=True)
        results.append((what, passed, text))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for case, (passed, text) in zip(selected, pool.map(lambda c: run_case(c, build_dir, dll), selected)):
            print(text, flush=True)
            results.append((case.name, passed, text))
    if not one_case:
        print("\n".join(closing_lines(results)))
    return 0 if all(passed for _, passed, _ in results) else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir")
    parser.add_argument("--dll", help="test this DLL instead of the build's")
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains this")
    parser.add_argument("--case", help="run the one case of this name (see --list)")
    parser.add_argument("--area", help="run only the cases that judge this area (README.md's areas)")
    parser.add_argument("--list", action="store_true", help="the cases' names, one a line")
    parser.add_argument("--with-areas", action="store_true", help="with --list: each name, a blank and its areas, "
                                                                  "split by commas")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count(), help="cases run at once")
    args = parser.parse_args()
    areas = dict(SPECIAL_AREAS, **{case.slug(): areas_of(case) for case in cases()})
    if args.list:
        print("\n".join(name + (" " + ",".join(areas[name]) if args.with_areas else "")
                        for name in list(SPECIAL) + [case.slug() for case in cases()]))
        return 0
    if not args.build_dir:
        parser.error("--build-dir is needed")
    in_area = (lambda name: args.area in areas[name]) if args.area else (lambda name: True)
    wholes = [(name, run) for name, run in SPECIAL.items()
              if args.case == name or (not (args.case or args.only) and in_area(name))]
    selected = [c for c in cases() if (args.case and c.slug() == args.case)
                or (not args.case and (not args.only or args.only in c.name) and in_area(c.slug()))]
    if args.case and not selected and not wholes:
        parser.error(f"no case {args.case}; --list names them")
    dll = os.path.abspath(args.dll) if args.dll else None
    try:
        return run(wholes, selected, args.build_dir, dll, args.jobs, bool(args.case))
    except MissingBuild as missing:
        print(f"FAIL {missing}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
