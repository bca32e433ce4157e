#!/usr/bin/env python3
"""End-to-end tests: the shipped Tessaryn.dll, unchanged, in the simulated
game under Wine, one virtual screen per screen size. Besides each scenario's
own expectations, every report is read for what the plugin asked of Windows:
its protection changes, its profile reads, its message box and the end of the
process, as the simulator saw them through the plugin's import table."""
import argparse
import os
import re
import struct
import subprocess
import sys
from dataclasses import dataclass, field

from winegame import WineGame

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")

SIXTEEN_BY_NINE = "39 8E E3 3F"
ROWS = {
    "2560x1080": "26 B4 17 40",
    "3440x1440": "8E E3 18 40",
    "3840x1600": "9A 99 19 40",
    "5120x1440": "39 8E 63 40",
}
SITE_OFFSETS = ["+0x241D0E6", "+0x24D7138", "+0x24D745B", "+0x24D75BF", "+0x4E5AC6C"]
SHIPPED_INI = os.path.join(ROOT, "release", "Tessaryn.ini")
INI_PATH = r'".\\Data\\SFSE\\Plugins\\Tessaryn.ini"'  # as the report escapes it
COPIED_RECORD_SIZE = 0x25C


def record_bytes():
    record = bytearray(0x260)
    struct.pack_into("<II", record, 0, 1, 0x03000000)
    record[0x008:0x008 + 35] = b"Tessaryn - SFSE Plugin by Dovrenhal"
    record[0x108:0x108 + 9] = b"Dovrenhal"
    struct.pack_into("<I", record, 0x210, 0x010F0DE0)
    return bytes(record)


def scenario(name):
    with open(os.path.join(HERE, "scenarios", name)) as f:
        return f.read()


# What every report must show, whatever its scenario.

def check_protection_changes(report):
    """Each change is over the 200 bytes at a site, to execute-read-write,
    and is followed by the change back to what it found."""
    calls = re.findall(r"^dll: VirtualProtect\((\S+), (\d+), (\S+)\) -> (\d), previous (\S+)$", report, re.M)
    problems = []
    for i in range(0, len(calls), 2):
        first = calls[i]
        second = calls[i + 1] if i + 1 < len(calls) else None
        where, size, asked, ok, previous = first
        if where not in SITE_OFFSETS or size != "200" or asked != "execute-read-write" or ok != "1":
            problems.append(f"protection change {first}: expected 200 bytes at a site, to execute-read-write")
            continue
        if second is None or second[:3] != (where, "200", previous) or second[3] != "1":
            problems.append(f"the change at {where} is not followed by one putting back {previous} (got {second})")
    return problems


def check_profile_reads(report):
    reads = re.findall(r"^dll: GetPrivateProfileStringA\((.*)\) -> .*$", report, re.M)
    wanted = [f'"Settings", "{key}", default "", value buffer a heap block of 10000 bytes, zeroed, '
              f'size 10000, file {INI_PATH} zero-padded to 255 bytes' for key in ("bDisableFOVChange", "bAnyWideScreen")]
    return [f"profile read ({args}), expected ({wanted[0]})" for args in reads if args not in wanted]


def check_run_to_end(report):
    problems = []
    if "== end of scenario" not in report:
        problems.append("the scenario did not run to its end")
    problems += [f"a step was left: {line}" for line in re.findall(r"^unrun: .*$", report, re.M)]
    return problems


def check_fatal_end(report):
    """One box, from no owner, with MB_SETFOREGROUND alone, then the end of
    this process with exit code 0; everything after the load left unrun."""
    problems = []
    calls = re.findall(r"^dll: (MessageBoxA|TerminateProcess)\((.*)\)$", report, re.M)
    names = [name for name, _ in calls]
    if names != ["MessageBoxA", "TerminateProcess"]:
        problems.append(f"the plugin's calls were {names}, expected a message box and then the end of the process")
    for name, args in calls:
        if name == "MessageBoxA" and not (args.startswith("owner null,") and args.endswith("style 0x00010000")):
            problems.append(f"the box was MessageBoxA({args})")
        if name == "TerminateProcess" and args != "this process, exit code 0":
            problems.append(f"the process was ended with TerminateProcess({args})")
    if "== the plugin ends the process with exit code 0" not in report:
        problems.append("the simulator did not see the end of the process")
    if not re.search(r"^unrun: ", report, re.M):
        problems.append("no step after the load was left unrun")
    for forbidden in ("RegisterListener", "RegisterForMenuMovieCreated", "QueryInterface", "SFSEPlugin_Load returned"):
        if forbidden in report:
            problems.append(f"'{forbidden}' after a fatal report")
    return problems


def check_common(report):
    problems = re.findall(r"^EXPECTATION FAILED: .*$", report, re.M)
    problems += re.findall(r"^game: CRASH: .*$", report, re.M)
    problems += re.findall(r"^scenario: .*$", report, re.M)
    if "== 0 expectation(s) failed" not in report:
        problems.append("no summary with 0 failed expectations")
    return problems + check_protection_changes(report) + check_profile_reads(report)


# Checks of single cases.

def sites(expected):
    def check(report):
        found = re.findall(r"^site (\d) \(\+0x[0-9A-F]+\): ([0-9A-F ]{11}), (\S+)$", report, re.M)
        problems = [] if len(found) >= 5 else [f"the report shows {len(found)} sites"]
        for index, data, protection in found[-5:]:
            if data != expected or protection != "read-only":
                problems.append(f"site {index} is {data}, {protection}; expected {expected}, read-only")
        return problems
    return check


def version_record(report):
    lines = re.findall(r"^record bytes \+0x([0-9A-F]{3}): ([0-9A-F ]+)$", report, re.M)
    dumped = bytearray()
    for offset, data in lines:
        assert int(offset, 16) == len(dumped)
        dumped += bytes(int(b, 16) for b in data.split())
    if bytes(dumped) != record_bytes()[:COPIED_RECORD_SIZE]:
        return ["the version record the host read from the image-resource mapping differs from the plugin's"]
    return []


def status_queries_per_menu_event(count):
    """The opt-in costs one status query per target menu event, and only on
    a screen outside the table."""
    def check(report):
        problems = []
        for event in re.split(r"^host: menu event ", report, flags=re.M)[1:]:
            event = event.split("\n-- ")[0]
            queries = len(re.findall(r"^dll: CreateFileA\(", event, re.M))
            reads = len(re.findall(r"^dll: GetPrivateProfileStringA\(", event, re.M))
            if queries != count or reads > count:
                problems.append(f"a menu event made {queries} status queries and {reads} profile reads")
        return problems
    return check


def refused(report):
    problems = []
    if "host: refusing the plugin" not in report:
        problems.append("the host did not refuse a record for another runtime")
    if "host: loaded" in report or "GetPluginHandle" in report:
        problems.append("the host loaded a plugin it should have refused")
    return problems


def unloaded(report):
    if "host: SFSEPlugin_Load returned false: unloading Tessaryn.dll" not in report:
        return ["the host did not unload a plugin whose load returned false"]
    return []


def registration_rules(report):
    """The host's answers to the probe's registrations, in order, and no
    handle once its load is over."""
    wanted = [
        'host: RegisterListener(handle 1, sender "sfse") -> true',
        'host: RegisterListener(handle 1, sender "SFSE") -> true: already registered',
        'host: RegisterListener(handle 1, sender "NoSuchSender") -> false: unknown sender',
        'host: RegisterListener(handle 1, sender "SFSE") -> false: no callback',
        'host: RegisterListener(handle 2, sender "SFSE") -> false: bad handle',
    ]
    found = re.findall(r"^host: RegisterListener\(.*$", report, re.M)
    problems = [] if found == wanted else [f"the host answered {found}, expected {wanted}"]
    if "host: GetPluginHandle() -> 4294967295 (no plugin is loading)" not in report:
        problems.append("the host gave a plugin handle after the load")
    return problems


def sinks_held(count):
    def check(report):
        found = re.findall(r"^sinks registered: (\d+) ", report, re.M)
        return [] if found and found[-1] == str(count) else [f"the source holds {found[-1:]} sinks, expected {count}"]
    return check


@dataclass
class Case:
    name: str
    scenario: str
    screen: str = "2560x1080"
    prelude: list = field(default_factory=list)   # steps put before the scenario's
    epilogue: list = field(default_factory=list)  # and after them
    dll: str = None                               # "empty" or "probe": that plugin, installed as Tessaryn.dll
    ini: str = None                               # an INI file put in place before the run
    fatal: bool = False                           # the plugin ends the process
    checks: list = field(default_factory=list)

    def text(self):
        return "\n".join(self.prelude + [scenario(self.scenario)] + self.epilogue) + "\n"


def cases():
    result = []
    for resolution, row in ROWS.items():
        result.append(Case(f"aspect {resolution}", "aspect.txt", resolution, checks=[sites(row)]))
    for resolution in ("1920x1080", "1440x3440"):
        result.append(Case(f"aspect {resolution} untouched", "aspect.txt", resolution, checks=[sites(SIXTEEN_BY_NINE)]))
    result += [
        Case("the default scenario: a real game start", "../../../sim/scenarios/default.txt"),
        Case("bAnyWideScreen at 3840x1080", "any_wide_screen.txt", "3840x1080", checks=[status_queries_per_menu_event(1)]),
        Case("bAnyWideScreen is not read on a row of the table", "aspect.txt", "2560x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=1\r\n"],
             checks=[sites(ROWS["2560x1080"]), status_queries_per_menu_event(0)]),
        Case("version record as the host reads it", "camera_ini.txt", checks=[version_record]),
        Case("INI switch", "camera_ini.txt"),
        Case("save-game loads, duplicate registrations kept", "save_load.txt", checks=[sinks_held(2)]),
        Case("save-game loads, duplicate registrations dropped", "save_load.txt",
             prelude=["game duplicate-sinks drop"], checks=[sinks_held(1)]),
        Case("the INI file players get", "shipped_ini.txt", ini=SHIPPED_INI),
        Case("settings missing or of another type", "settings_missing.txt"),
        Case("the game moves its settings, leaves engine strings null", "game_variations.txt"),
        Case("hostile INI files", "hostile_ini.txt"),
        Case("soak: menu events and save-game loads at once", "soak.txt", checks=[sites(ROWS["2560x1080"])]),
        Case("host without the messaging record", "host_records.txt", prelude=["host withhold-interface 1"],
             epilogue=["expect load true", "expect listeners 0", "expect menu-callbacks 1", "expect registrations 0",
                       "expect sites ratio"]),
        Case("host without the menu record", "host_records.txt", prelude=["host withhold-interface 3"],
             epilogue=["expect load true", "expect listeners 1", "expect menu-callbacks 0", "expect registrations 1",
                       "expect setting fPaperDollFOV:Camera 80", "expect sites 16:9"]),
        Case("host without either record", "host_records.txt",
             prelude=["host withhold-interface 1", "host withhold-interface 3"],
             epilogue=["expect load false", "expect listeners 0", "expect menu-callbacks 0", "expect registrations 0",
                       "expect sites 16:9"], checks=[unloaded]),
        Case("the host refuses a record for another runtime", "refused.txt", dll="empty", checks=[refused]),
        Case("the host's rules for listeners and handles", "host_rules.txt", dll="probe", checks=[registration_rules]),
        Case("fatal report, sites 0 and 3", "fatal_sites_0_3.txt", fatal=True),
        Case("fatal report, all sites", "fatal_all_sites.txt", fatal=True),
        Case("fatal report, no module base", "fatal_no_module.txt", fatal=True),
    ]
    return result


def check_steps_table(game, build_dir):
    """The scenario language in sim/README.md is the simulator's own table,
    and every scenario we keep reads with it."""
    sim = os.path.join(build_dir, "sim", "tessaryn-sim.exe")
    scenarios = [os.path.join(d, f) for d in (os.path.join(HERE, "scenarios"), os.path.join(ROOT, "sim", "scenarios"))
                 for f in sorted(os.listdir(d))]
    problems = []
    result = subprocess.run([game.wine, sim, "--steps"], env=game.env, capture_output=True, timeout=120)
    table = result.stdout.decode().replace("\r\n", "\n").strip().splitlines()
    with open(os.path.join(ROOT, "sim", "README.md")) as f:
        readme = [line for line in f.read().splitlines() if line.startswith("|")]
    if readme != table:
        missing = [line for line in table if line not in readme]
        stale = [line for line in readme if line not in table]
        problems.append(f"sim/README.md's table differs from `tessaryn-sim --steps`: missing {missing}, stale {stale}")
    result = subprocess.run([game.wine, sim, "--check"] + scenarios, env=game.env, capture_output=True, timeout=120)
    if result.returncode != 0:
        problems.append(result.stderr.decode().strip())
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--dll", help="test this DLL instead of the build's")
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains this")
    args = parser.parse_args()
    game = WineGame(args.build_dir)
    test_plugins = {name: os.path.join(args.build_dir, "sim", f"Tessaryn{name.title()}.dll") for name in ("empty", "probe")}

    selected = [c for c in cases() if not args.only or args.only in c.name]
    failures = 0
    if not args.only:
        problems = check_steps_table(game, args.build_dir)
        print(("PASS " if not problems else "FAIL ") + "the scenario language is the simulator's own")
        failures += bool(problems)
        for problem in problems:
            print("     " + problem)

    by_screen = {}
    for case in selected:
        by_screen.setdefault(case.screen, []).append(case)
    for resolution, screen_cases in by_screen.items():
        with game.screen(resolution):
            for case in screen_cases:
                dll = test_plugins.get(case.dll, args.dll)
                code, report = game.run(case.text(), dll=dll, ini=case.ini)
                problems = [] if code == 0 else [f"exit status {code}, expected 0"]
                problems += check_common(report)
                problems += check_fatal_end(report) if case.fatal else check_run_to_end(report)
                for check in case.checks:
                    problems += check(report)
                print(("PASS " if not problems else "FAIL ") + case.name)
                if problems:
                    failures += 1
                    for problem in problems:
                        print("     " + problem)
                    print("     --- report ---\n" + "\n".join("     " + l for l in report.splitlines()[-70:]))
    print(f"{len(selected) - failures} of {len(selected)} end-to-end cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
