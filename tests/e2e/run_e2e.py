#!/usr/bin/env python3
"""End-to-end tests: the shipped Tessaryn.dll, unchanged, in the simulated
game under Wine, one virtual screen per screen size."""
import argparse
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "sim"))
from run_sim import WineGame  # noqa: E402

SIXTEEN_BY_NINE = "39 8E E3 3F"
ROWS = {
    "2560x1080": "26 B4 17 40",
    "3440x1440": "8E E3 18 40",
    "3840x1600": "9A 99 19 40",
    "5120x1440": "39 8E 63 40",
}
SHIPPED_INI = os.path.join(HERE, "..", "..", "release", "Tessaryn.ini")
def empty_plugin(build_dir):
    return os.path.join(build_dir, "sim", "TessarynEmpty.dll")


CAPTION = "Tessaryn - SFSE Plugin by Dovrenhal v3.0"


def fatal_text(codes):
    return ("Fatal error has occured in function Tessaryn::HandleOnPluginLoad at line 609\\n\\n\\n"
            "Error text: \\n -> couldn't install, error code: " + codes + "\\n")


def record_bytes():
    record = bytearray(0x260)
    struct.pack_into("<II", record, 0, 1, 0x03000000)
    record[0x008:0x008 + 35] = b"Tessaryn - SFSE Plugin by Dovrenhal"
    record[0x108:0x108 + 9] = b"Dovrenhal"
    struct.pack_into("<I", record, 0x210, 0x010F0DE0)
    return record


def scenario(name):
    with open(os.path.join(HERE, "scenarios", name)) as f:
        return f.read()


def check_sites(report, expected):
    """The final report's sites: the expected bytes, read-only again."""
    sites = re.findall(r"^site (\d) \(\+0x[0-9A-F]+\): ([0-9A-F ]{11}), (\S+)$", report, re.M)
    problems = []
    if len(sites) < 5:
        problems.append(f"the report shows {len(sites)} sites")
    for index, data, protection in sites[-5:]:
        if data != expected or protection != "read-only":
            problems.append(f"site {index} is {data}, {protection}; expected {expected}, read-only")
    return problems


def check_record(report):
    lines = re.findall(r"^record bytes \+0x([0-9A-F]{3}): ([0-9A-F ]+)$", report, re.M)
    dumped = bytearray()
    for offset, data in lines:
        assert int(offset, 16) == len(dumped)
        dumped += bytes(int(b, 16) for b in data.split())
    if bytes(dumped) != bytes(record_bytes()):
        return ["the version record the host read differs from the plugin's record"]
    return []


def check_fatal(report, codes):
    problems = []
    boxes = re.findall(r'^box: caption "(.*)"$', report, re.M)
    texts = re.findall(r'^box: text "(.*)"$', report, re.M)
    if boxes != [CAPTION]:
        problems.append(f"box captions {boxes}")
    if texts != [fatal_text(codes)]:
        problems.append(f"box texts {texts}")
    for forbidden in ("RegisterListener", "RegisterForMenuEvents", "QueryInterface", "SFSEPlugin_Load returned"):
        if forbidden in report:
            problems.append(f"'{forbidden}' after a failed site check")
    if "-- message 2" in report:
        problems.append("the process went on after the fatal report")
    return problems


def check_refused(report):
    problems = []
    if "host: refusing the plugin" not in report:
        problems.append("the host did not refuse a record for another runtime")
    if "SFSEPlugin_Load returned" in report or "GetPluginHandle" in report:
        problems.append("the host called SFSEPlugin_Load of a plugin it should have refused")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--dll", help="test this DLL instead of the build's")
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains this")
    args = parser.parse_args()
    game = WineGame(args.build_dir)

    # (screen, case name, scenario, expected exit status, extra checks); a
    # scenario named "shipped-ini:" runs with the release's INI file in place,
    # one named "refused:" with a plugin whose record is for another runtime.
    cases = []
    for resolution, row in ROWS.items():
        cases.append((resolution, f"aspect {resolution}", "aspect.txt", 0, lambda r, row=row: check_sites(r, row)))
    for resolution in ("1920x1080", "1440x3440"):
        cases.append((resolution, f"aspect {resolution} untouched", "aspect.txt", 0,
                      lambda r: check_sites(r, SIXTEEN_BY_NINE)))
    cases += [
        ("2560x1080", "version record as the host reads it", "camera_ini.txt", 0, check_record),
        ("2560x1080", "INI switch", "camera_ini.txt", 0, None),
        ("2560x1080", "save-game loads", "save_load.txt", 0, None),
        ("2560x1080", "the INI file players get", "shipped-ini:shipped_ini.txt", 0, None),
        ("2560x1080", "settings missing or of another type", "settings_missing.txt", 0, None),
        ("2560x1080", "hostile INI files", "hostile_ini.txt", 0, None),
        ("2560x1080", "soak: menu events and save-game loads at once", "soak.txt", 0, lambda r: check_sites(r, ROWS["2560x1080"])),
        ("2560x1080", "fatal report, sites 0 and 3", "fatal_sites_0_3.txt", 0,
         lambda r: check_fatal(r, "0x00x3")),
        ("2560x1080", "fatal: the host refuses a record for another runtime", "refused:fatal_all_sites.txt", 3,
         check_refused),
        ("2560x1080", "fatal report, all sites", "fatal_all_sites.txt", 0, lambda r: check_fatal(r, "0x00x10x20x30x4")),
    ]
    if args.only:
        cases = [c for c in cases if args.only in c[1]]

    failures = 0
    reports = {}
    by_screen = {}
    for case in cases:
        by_screen.setdefault(case[0], []).append(case)
    for resolution, screen_cases in by_screen.items():
        with game.screen(resolution):
            for _, name, scenario_name, expected_code, extra in screen_cases:
                key = (resolution, scenario_name)
                if key not in reports:
                    ini = SHIPPED_INI if scenario_name.startswith("shipped-ini:") else None
                    dll = empty_plugin(args.build_dir) if scenario_name.startswith("refused:") else args.dll
                    reports[key] = game.run(scenario(scenario_name.split(":")[-1]), dll=dll, ini=ini)
                code, report = reports[key]
                problems = [] if code == expected_code else [f"exit status {code}, expected {expected_code}"]
                # A run cut short can still end with status 0: only the fatal
                # cases may stop before the end of their scenario.
                if not name.startswith("fatal") and "== 0 expectation(s) failed" not in report:
                    problems.append("the scenario did not run to its end")
                problems += re.findall(r"^EXPECTATION FAILED: .*$", report, re.M)
                problems += extra(report) if extra else []
                print(("PASS " if not problems else "FAIL ") + name)
                if problems:
                    failures += 1
                    for problem in problems:
                        print("     " + problem)
                    print("     --- report ---\n" + "\n".join("     " + l for l in report.splitlines()[-60:]))
    print(f"{len(cases) - failures} of {len(cases)} end-to-end cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
