#!/usr/bin/env python3
"""End-to-end tests: the shipped Tessaryn.dll, unchanged, in the simulated
game under Wine. Each case runs on a Wine prefix and a virtual screen of its
own, so cases run side by side (CTest registers each as a test of its own;
run by hand, -j runs that many at once). Besides each scenario's own
expectations, every report is read for what the plugin asked of Windows: its
protection changes, status queries, profile reads, message box and the end
of the process, as the simulator saw them through the plugin's import table.

    run_e2e.py --build-dir build/windows [--dll FILE.dll] [-k TEXT] [-j N]
    run_e2e.py --build-dir build/windows --case NAME
    run_e2e.py --list
"""
import argparse
import concurrent.futures
import dataclasses
import os
import re
import struct
import subprocess
import sys
from dataclasses import dataclass, field

from winegame import WineGame, WineTrouble

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")

# RUNTIME-COPY: the site offsets, 16/9 bytes and record of runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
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
TESSARYN_LOADED = ("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                   "loaded correctly (handle {handle})")
INCOMPATIBLE = "disabled, incompatible with current version of the game"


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

PROTECTION = re.compile(r"^dll: VirtualProtect(?:Ex)?\((\S+), (\d+), (\S+)\) -> (\d), previous (\S+)$", re.M)


def check_protection_changes(report):
    """Each change is over the 200 bytes at a site, to execute-read-write,
    and is followed by the change back to what it found."""
    calls = PROTECTION.findall(report)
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


def check_menu_events(report):
    """A menu event that wrote the five sites made exactly ten protection
    changes; one that wrote nothing made none. Silence is no pass: a
    simulator that stopped seeing the calls fails here."""
    problems = []
    for event in re.split(r"^host: menu event ", report, flags=re.M)[1:]:
        event = event.split("\n-- ")[0]
        changes = len(PROTECTION.findall(event))
        verdict = re.search(r"^summary: (.*)$", event, re.M)
        if verdict is None:
            problems.append(f"a menu event without its plain line: {event.splitlines()[0]}")
        elif "five sites written" in verdict[1] and changes != 10:
            problems.append(f"{verdict[1]}: {changes} protection changes seen, expected 10")
        elif "nothing written" in verdict[1] and changes != 0:
            problems.append(f"{verdict[1]}: {changes} protection changes seen, expected none")
    return problems


def check_profile_reads(report):
    """Every read has the reader's arguments, and a status query of its
    path comes before it."""
    reads = re.findall(r"^dll: GetPrivateProfileStringA\((.*)\) -> .*$", report, re.M)
    wanted = [f'"Settings", "{key}", default "", value buffer a heap block of 10000 bytes, zeroed, '
              f'size 10000, file {INI_PATH} zero-padded to 255 bytes' for key in ("bDisableFOVChange", "bAnyWideScreen")]
    problems = [f"profile read ({args}), expected ({wanted[0]})" for args in reads if args not in wanted]
    asked = False
    for line in report.splitlines():
        if line.startswith("dll: status query ") and INI_PATH in line:
            asked = True
        elif line.startswith("dll: GetPrivateProfileStringA("):
            if not asked:
                problems.append("a profile read with no status query of the INI file before it")
            asked = False
    return problems


def check_run_to_end(report):
    problems = []
    if "== end of scenario" not in report:
        problems.append("the scenario did not run to its end")
    problems += [f"a step was left: {line}" for line in re.findall(r"^unrun: .*$", report, re.M)]
    return problems


def check_fatal_end(report):
    """One box, from no owner, with MB_SETFOREGROUND alone, then the end of
    this process with exit code 0; everything after the load left unrun. The
    box's caption and text are the scenario's to judge."""
    problems = []
    calls = re.findall(r"^dll: (MessageBox\w*|TerminateProcess)\((.*)\)$", report, re.M)
    # Any form of the box is a box: the plugin is judged by what it shows.
    names = ["MessageBox" if name.startswith("MessageBox") else name for name, _ in calls]
    if names != ["MessageBox", "TerminateProcess"]:
        problems.append(f"the plugin's calls were {names}, expected a message box and then the end of the process")
    for name, args in calls:
        if name.startswith("MessageBox") and not (args.startswith("owner null,") and args.endswith("style 0x00010000")):
            problems.append(f"the box was {name}({args})")
        if name == "TerminateProcess" and args != "this process, exit code 0":
            problems.append(f"the process was ended with TerminateProcess({args})")
    if "== the plugin ends the process with exit code 0" not in report:
        problems.append("the simulator did not see the end of the process")
    if not re.search(r"^unrun: ", report, re.M):
        problems.append("no step after the load was left unrun")
    for forbidden in ("RegisterListener", "RegisterForMenuMovieCreated", "QueryInterface",
                      "SFSEPlugin_Load of Tessaryn.dll returned"):
        if forbidden in report:
            problems.append(f"'{forbidden}' after a fatal report")
    return problems


def check_windows_use(report):
    problems = re.findall(r"^EXPECTATION FAILED: .*$", report, re.M)
    problems += re.findall(r"^scenario: .*$", report, re.M)
    return problems + check_protection_changes(report) + check_profile_reads(report) + check_menu_events(report)


def check_clean(report):
    problems = re.findall(r"^game: CRASH: .*$", report, re.M)
    if "== 0 expectation(s) failed" not in report:
        problems.append("no summary with 0 failed expectations")
    return problems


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
            queries = len(re.findall(r"^dll: status query ", event, re.M))
            reads = len(re.findall(r"^dll: GetPrivateProfileStringA\(", event, re.M))
            if queries != count or reads > count:
                problems.append(f"a menu event made {queries} status queries and {reads} profile reads")
        return problems
    return check


def has_lines(*wanted):
    """Each line is in the report, as written."""
    def check(report):
        lines = report.splitlines()
        return [f"no line '{line}'" for line in wanted if line not in lines]
    return check


def has_no(*unwanted):
    def check(report):
        return [f"'{text}' in the report" for text in unwanted if text in report]
    return check


def log_lines(*patterns):
    """The host's log, quoted as host: lines, has a line matching each."""
    def check(report):
        log = re.findall(r"^host: (plugin .*)$", report, re.M)
        return [f"no log line like '{p}' in {log}" for p in patterns if not any(re.fullmatch(p, l) for l in log)]
    return check


def tessaryn_loaded(report):
    return log_lines(re.escape(TESSARYN_LOADED.format(handle="X")).replace("X", r"\d+"))(report)


def distinct_handles(report):
    """Handles from 1, one to each accepted record, in the order scanned."""
    handles = sorted(int(h) for h in re.findall(r"^host: plugin .* loaded correctly \(handle (\d+)\)$", report, re.M))
    return [] if handles == list(range(1, len(handles) + 1)) else [f"handles {handles}, expected 1 to {len(handles)}"]


def probe_rules(report):
    """The host's answers to the probe's registrations, in order."""
    wanted = [
        'own handle, "sfse": true',
        'own handle, "SFSE" again, another callback: true',
        "unknown sender: false",
        "a plugin's file name as sender: false",
        "null callback: false",
        "handle 99: false",
        "the host's handle, a record's name: true",
        "null sender: true",
    ]
    found = re.findall(r"^probe: RegisterListener (.*)$", report, re.M)
    problems = [] if found == wanted else [f"the host answered {found}, expected {wanted}"]
    firsts = re.findall(r"^probe: the first listener got message (\d+) from SFSE, (.*)$", report, re.M)
    wanted = [("0", "0 bytes of data, none"), ("1", "0 bytes of data, none"),
              ("2", "8 bytes of data at a pointer"), ("3", "8 bytes of data at a pointer")]
    if firsts != wanted:
        problems.append(f"the first listener got {firsts} from SFSE, expected {wanted}")
    if re.search(r"^probe: the second listener got", report, re.M):
        problems.append("the second callback registered for the same sender replaced or joined the first")
    every = re.findall(r"^probe: the every-plugin listener got message (\d+) from (.*)$", report, re.M)
    if every != [("77", "Registration probe")]:
        problems.append(f"the null-sender listener got {every}, expected only the plugin's message 77")
    return problems


@dataclass
class Case:
    name: str
    scenario: str
    screen: str = "2560x1080"
    prelude: list = field(default_factory=list)   # steps put before the scenario's
    epilogue: list = field(default_factory=list)  # and after them
    dll: str = None                               # "empty": that plugin, installed as Tessaryn.dll
    plugins: list = field(default_factory=list)   # test plugins put beside it: "probe", "empty", ...
    probe: str = ""                               # the probe's [Probe] keys, e.g. "Rules=1"
    ini: str = None                               # an INI file put in place before the run
    fatal: bool = False                           # the plugin ends the process
    early: bool = False                           # the host ends the game before the scenario's end
    status: int = 0                               # the simulator's exit status
    checks: list = field(default_factory=list)

    def text(self):
        return "\n".join(self.prelude + [scenario(self.scenario)] + self.epilogue) + "\n"

    def slug(self):
        return re.sub(r"[^a-z0-9]+", "_", self.name.lower()).strip("_")


UNQUERIED_READ = ('EXPECTATION FAILED: the plugin read ".\\\\Data\\\\SFSE\\\\Plugins\\\\Tessaryn.ini" with no status query '
                  'of that path before the read')


# The judge probe's ways of asking, in its own order (sim/plugins/JudgeProbePlugin.cpp).
QUERY_CALLS = ["CreateFileA", "_access", "_stat", "GetFileAttributesA", "FindFirstFileA", "CreateFileW",
               "GetFileAttributesW", "GetFileAttributesExA", "GetFileAttributesExW", "FindFirstFileW", "_waccess",
               "_wstat"]
HANDLE_CALLS = ["GetModuleHandleA", "GetModuleHandleW", "GetModuleHandleExA", "GetModuleHandleExW"]
BOX_CALLS = [None, "MessageBoxW", "MessageBoxExW", "MessageBoxExA", "MessageBoxA"]


def box_shown_through(call):
    def check(report):
        problems = [] if re.search(rf'^dll: {call}\(owner null, caption "Judge probe v1\.0", text "Judge probe: '
                                   rf'fatal"', report, re.M) else [f"no {call} line"]
        problems += [f"recorded as {other}" for other in BOX_CALLS[1:] if other != call
                     and re.search(rf"^dll: {other}\(", report, re.M)]
        return problems + has_lines('box: caption "Judge probe v1.0"')(report)
    return check


def judge(keys, name, status=0, checks=(), prelude=(), early=False):
    """The judge probe installed as Tessaryn.dll, doing the work as KEYS ask."""
    return Case(name, "judge.txt", dll="judge", probe=keys, status=status, checks=list(checks),
                prelude=list(prelude), early=early)


def probe(keys, name, scenario_file="probe.txt", status=0, checks=(), prelude=(), epilogue=()):
    return Case(name, scenario_file, plugins=["probe"], probe=keys, status=status, checks=list(checks),
                prelude=list(prelude), epilogue=list(epilogue))


ADDRESS_LIBRARY_BOX = ('host: box "SFSE Plugin Loader", Yes/No: "DLL plugins you have installed require a new '
                       'version of the Address Library. Either this is a new install, or Starfield was just updated. '
                       'Visit the Address Library webpage for updates?"')


def cases():
    result = []
    for resolution, row in ROWS.items():
        result.append(Case(f"aspect {resolution}", "aspect.txt", resolution, checks=[sites(row)]))
    for resolution in ("1920x1080", "1440x3440"):
        result.append(Case(f"aspect {resolution} untouched", "aspect.txt", resolution, checks=[sites(SIXTEEN_BY_NINE)]))
    result += [
        Case("the default scenario: a real game start", "../../../sim/scenarios/default.txt",
             checks=[tessaryn_loaded, has_no("host: message type 4", "host: message type 6")]),
        Case("the default scenario with another plugin beside Tessaryn", "../../../sim/scenarios/default.txt",
             plugins=["probe"],
             checks=[has_lines("host: message type 0 went to the listeners of Tessaryn.dll, TessarynProbe.dll")]),
        Case("bAnyWideScreen at 3840x1080", "any_wide_screen.txt", "3840x1080", checks=[status_queries_per_menu_event(1)]),
        Case("bAnyWideScreen is not read on a row of the table", "aspect.txt", "2560x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=1\r\n"],
             checks=[sites(ROWS["2560x1080"]), status_queries_per_menu_event(0)]),
        Case("bAnyWideScreen leaves an exactly 16:9 screen alone", "aspect.txt", "1920x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=1\r\n"],
             checks=[sites(SIXTEEN_BY_NINE), status_queries_per_menu_event(0)]),
        Case("version record as the host reads it", "camera_ini.txt", checks=[version_record, tessaryn_loaded]),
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
                       "expect sites 16:9"],
             checks=[has_lines("host: SFSEPlugin_Load of Tessaryn.dll returned false: unloading it",
                               "host: Tessaryn.dll is no longer in the process"),
                     log_lines(r"plugin Tessaryn\.dll \(.*\) reported as incompatible during load 0 \(handle 1\)")]),
        Case("the host refuses a record for another runtime", "refused.txt", dll="empty",
             checks=[has_no("host: loaded", "GetPluginHandle"),
                     log_lines(r"plugin Tessaryn\.dll \(00000001 Empty plugin 01000000\) " + INCOMPATIBLE
                               + r" 0 \(handle 0\)"),
                     has_lines("host: box \"SFSE Plugin Loader (0.2.18)\", Yes/No: \"Mods you have installed have "
                               "failed to load correctly. Check for updates to the mods listed below.\\n\\n"
                               "Tessaryn.dll v1.0.0.0: " + INCOMPATIBLE + "\\n\\nContinuing to load may result in "
                               "lost save data or other undesired behavior.\\nExit game? (yes highly suggested)\"",
                               "host: the player answers No")]),

        Case("files named .dll that are no image are refused in the host's words", "probe.txt",
             prelude=[r"file Data\SFSE\Plugins\junk.dll This is a text file.",
                      r"file Data\SFSE\Plugins\zero.dll \x00"],
             checks=[tessaryn_loaded,
                     log_lines(r"plugin junk\.dll \(00000000  00000000\) couldn't load plugin 193 \(handle 0\)"),
                     log_lines(r"plugin zero\.dll \(00000000  00000000\) couldn't load plugin 193 \(handle 0\)"),
                     has_lines("host: box \"SFSE Plugin Loader (0.2.18)\", Yes/No: \"Mods you have installed have "
                               "failed to load correctly. Check for updates to the mods listed below.\\n\\n"
                               "junk.dll: couldn't load plugin (000000C1)\\nzero.dll: couldn't load plugin (000000C1)"
                               "\\n\\nContinuing to load may result in lost save data or other undesired behavior."
                               "\\nExit game? (yes highly suggested)\"")]),
        # The simulator's verdicts judged: the judge probe, installed as Tessaryn.dll, keeps or breaks each rule.
        judge("", "the judge accepts a plugin that does the work right"),
        judge("ProtectEx=1", "the judge counts VirtualProtectEx on this process as a protection change"),
        judge("SkipLastRestore=1", "the judge refuses one protection change too few", status=1,
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 2560x1080: the simulator saw 9 protection changes, "
                                "expected 10: a change and its restore around each of the five sites")]),
        *[judge(f"QueryBy={number}", f"the judge counts {call} as a status query")
          for number, call in enumerate(QUERY_CALLS)],
        judge("QueryOtherPath=1", "the judge refuses a read after a status query of another path", status=1,
              checks=[has_lines(UNQUERIED_READ)]),
        judge("ReadTwice=1", "the judge refuses a second read after one status query", status=1,
              checks=[has_lines(UNQUERIED_READ), lambda r: [] if r.count(UNQUERIED_READ) == 1 else
                      [f"{r.count(UNQUERIED_READ)} unqueried reads, expected 1"]]),
        *[judge(f"Handle={number}", f"{call} answers null when the scenario withholds the game's base",
                prelude=["game no-module-handle"], checks=[has_lines("judge probe: the game's base is null")])
          for number, call in enumerate(HANDLE_CALLS)],
        *[judge(f"Handle={number}", f"{call} answers the game's base", checks=[has_lines("judge probe: the game's "
                                                                                       "base is there")])
          for number, call in enumerate(HANDLE_CALLS) if number],
        *[judge(f"Box={number}", f"the judge records a box shown through {call} as that call", early=True,
                checks=[box_shown_through(call)])
          for number, call in enumerate(BOX_CALLS) if number],
        Case("expect log takes only a whole line", "expect_log_whole_line.txt", status=1,
             checks=[has_lines('EXPECTATION FAILED: the host\'s log has no line "loaded correctly (handle 1)"; it holds '
                               '"plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded '
                               'correctly (handle 1)\\r\\n"')]),

        # The host, plugin for plugin, with the simulator's own test plugins beside Tessaryn.dll.
        Case("the host scans every plugin and loads the accepted ones", "probe.txt",
             plugins=["probe", "empty", "record-only"],
             checks=[tessaryn_loaded, distinct_handles,
                     log_lines(r"plugin TessarynEmpty\.dll \(00000001 Empty plugin 01000000\) " + INCOMPATIBLE
                               + r" 0 \(handle 0\)",
                               r"plugin TessarynRecordOnly\.dll \(00000001 Record only 02000000\) loaded correctly "
                               r"\(handle \d\)",
                               r"plugin TessarynProbe\.dll \(00000001 Registration probe 01020030\) loaded correctly "
                               r"\(handle \d\)"),
                     has_no("host: loaded Data\\SFSE\\Plugins\\TessarynRecordOnly.dll",
                            "host: loaded Data\\SFSE\\Plugins\\TessarynEmpty.dll"),
                     has_lines("host: the player answers No")]),
        Case("the player answers Yes to the host's failure box", "probe.txt", plugins=["empty"],
             prelude=["host failure-box yes"], early=True,
             checks=[has_lines("host: the player answers Yes",
                               "== the player answers Yes: the game exits with exit code 0"),
                     has_no("host: message type 0")]),
        Case("the address library is required only by the records that ask for it", "probe.txt",
             plugins=["address-library"],
             checks=[log_lines(r"plugin TessarynAddressLibrary\.dll \(.*\) disabled, address library needs to be "
                               r"updated 0 \(handle 0\)"), tessaryn_loaded,
                     has_lines(ADDRESS_LIBRARY_BOX, "host: the player answers No")]),
        Case("Yes in the address library's box opens its page and ends the game", "probe.txt",
             plugins=["address-library"], prelude=["host address-library-box yes"], early=True,
             checks=[has_lines(ADDRESS_LIBRARY_BOX, "host: the player's browser opens the address library's web page",
                               "== the player answers Yes to the address library's box: the game exits with exit "
                               "code 0"),
                     has_no("host: message type 0")]),
        Case("the address library's file, when there, lets its records load", "probe.txt",
             plugins=["address-library"], prelude=["host address-library present"],
             checks=[log_lines(r"plugin TessarynAddressLibrary\.dll \(.*\) loaded correctly \(handle \d\)"),
                     has_no("host: box")]),
        probe("Rules=1", "the host's rules for listeners, senders and handles", checks=[probe_rules, tessaryn_loaded]),
        probe("ReturnFalse=1", "a plugin whose load returns false is unloaded at once", status=99,
              checks=[log_lines(r"plugin TessarynProbe\.dll \(.*\) reported as incompatible during load 0 "
                                r"\(handle \d\)"),
                      has_lines("host: TessarynProbe.dll is no longer in the process")]),
        Case("a fault inside Tessaryn's own load is caught and the next plugin loads", "own_load_fault.txt",
             plugins=["probe"],
             checks=[lambda r: [] if re.search(r"^host: SFSEPlugin_Load faulted: exception 0xC0000005 at \w+; the host's "
                                               r"guard catches it$", r, re.M) else ["no fault caught by the host"],
                     log_lines(r"plugin Tessaryn\.dll \(.*\) disabled, fatal error occurred while loading plugin 0 "
                               r"\(handle 1\)"),
                     log_lines(r"plugin TessarynProbe\.dll \(.*\) loaded correctly \(handle 2\)")]),
        probe("FaultInLoad=1", "a fault in a plugin's load is caught and the others load",
              checks=[tessaryn_loaded,
                      log_lines(r"plugin TessarynProbe\.dll \(.*\) disabled, fatal error occurred while loading "
                                r"plugin 0 \(handle \d\)"),
                      lambda r: [] if "\\nTessarynProbe.dll v1.2.0.48: disabled, fatal error occurred while loading "
                      "plugin\\n" in r else ["the failure box does not list the plugin whose load faulted"]]),
        Case("the judge: Tessaryn.dll sends no message of its own", "probe.txt", dll="probe", probe="Rules=1",
             status=1, checks=[has_lines("EXPECTATION FAILED: Tessaryn.dll dispatched a message of its own")]),
        probe("HandleAfterLoad=1", "GetPluginHandle after the load ends the game", status=98,
              checks=[has_lines("host: ASSERTION FAILED: GetPluginHandle() called outside a plugin's SFSEPlugin_Load",
                                "== the host's assertion ends the game with exit code 98")]),
        probe("MenuTwice=1", "a menu callback registered twice is called twice",
              epilogue=["expect menu-callbacks 3"],
              checks=[lambda r: [] if r.count("probe: menu callback called") == 4 else
                      [f"{r.count('probe: menu callback called')} calls of the twice-registered callback, expected 4"]]),
        probe("StaleCollection=1", "a setting lookup in a replaced collection crashes the game",
              scenario_file="stale_collection.txt", status=99,
              checks=[lambda r: [] if re.search(r"^game: CRASH: LookupSetting\(.*a collection the game has since "
                                                r"replaced, ", r, re.M) else ["the stale lookup did not crash"]]),

        Case("fatal report, sites 0 and 3", "fatal_sites_0_3.txt", fatal=True),
        Case("fatal report, all sites", "fatal_all_sites.txt", fatal=True),
        Case("fatal report, no module base", "fatal_no_module.txt", fatal=True),
    ]
    return result


def sinks_held(count):
    def check(report):
        found = re.findall(r"^sinks registered: (\d+) ", report, re.M)
        return [] if found and found[-1] == str(count) else [f"the source holds {found[-1:]} sinks, expected {count}"]
    return check


def check_log_new_at_each_start(build_dir):
    """Two game starts in one Wine prefix: the second start's sfse.txt holds
    none of the first one's lines."""
    sim = os.path.join(build_dir, "sim")
    with WineGame(build_dir) as game, game.screen("2560x1080"):
        game.run("load\n", plugins=[os.path.join(sim, TEST_PLUGINS["probe"])])
        game.run("load\n")
        log = game.host_log()
        text = open(log, encoding="utf-8", errors="replace").read() if log else ""
    problems = [] if "Tessaryn.dll" in text else ["the second start wrote no log"]
    if "TessarynProbe.dll" in text:
        problems.append("the second start's log still holds the first start's line for TessarynProbe.dll")
    return problems


SPECIAL = {"scenario_language": ("the scenario language is the simulator's own", lambda b: check_steps_table(b)),
           "host_log_new_at_each_start": ("the host's log is written anew at each start",
                                          lambda b: check_log_new_at_each_start(b))}


def check_steps_table(build_dir):
    """The scenario language in sim/README.md is the simulator's own table,
    and every scenario we keep reads with it."""
    scenarios = [os.path.join(d, f) for d in (os.path.join(HERE, "scenarios"), os.path.join(ROOT, "sim", "scenarios"))
                 for f in sorted(os.listdir(d))]
    problems = []
    with WineGame(build_dir) as game:
        result = subprocess.run([game.wine, game.sim, "--steps"], env=game.env, capture_output=True, timeout=300)
        table = result.stdout.decode().replace("\r\n", "\n").strip().splitlines()
        with open(os.path.join(ROOT, "sim", "README.md")) as f:
            readme = [line for line in f.read().splitlines() if line.startswith("| `")]
        if readme != [line for line in table if line.startswith("| `")]:
            missing = [line for line in table if line not in readme and line.startswith("| `")]
            stale = [line for line in readme if line not in table]
            problems.append(f"sim/README.md's table differs from `tessaryn-sim --steps`: missing {missing}, "
                            f"stale {stale}")
        result = subprocess.run([game.wine, game.sim, "--check"] + scenarios, env=game.env, capture_output=True,
                                timeout=300)
        if result.returncode != 0:
            problems.append(result.stderr.decode().strip())
    return problems


TEST_PLUGINS = {"probe": "TessarynProbe.dll", "empty": "TessarynEmpty.dll", "record-only": "TessarynRecordOnly.dll",
                "address-library": "TessarynAddressLibrary.dll", "judge": "TessarynJudgeProbe.dll"}


# What Wine's client writes when its connection to the wineserver breaks: a
# failure of Wine itself, never of the plugin.
WINE_CLIENT_ERROR = re.compile(r"^wine client error:[0-9a-fA-F]+:.*$")


# A case takes seconds (the soak about twenty); one that has run this long hangs.
CASE_TIMEOUT = 150


def only_wines_own_failure(problems, errors):
    """Whether the case failed only because Wine's client wrote its error:
    every problem is the error stream, and every line of it is Wine's."""
    lines = [line for line in errors.strip().splitlines() if line.strip()]
    return (bool(lines) and all(WINE_CLIENT_ERROR.match(line.strip()) for line in lines)
            and all(problem.startswith("the simulator said: ") for problem in problems))


def run_case(case, build_dir, dll):
    """(passed, what to print) for one case, on a prefix and screen of its own.
    A case that failed only through Wine's own client error, or whose run
    Wine never started or never ended, is run once more, and says so; any
    other failure stands."""
    passed, text, wines_own = run_case_once(case, build_dir, dll)
    if not wines_own:
        return passed, text
    passed, again, _ = run_case_once(case, build_dir, dll)
    first = text.splitlines()[1].strip().removeprefix("WINE, NOT THE PLUGIN: ")
    return passed, again + f"\n     (run twice: the first run failed in WINE, NOT THE PLUGIN: {first})"


def run_case_once(case, build_dir, dll):
    """(passed, what to print, whether Wine itself failed)."""
    sim = os.path.join(build_dir, "sim")
    plugins = [os.path.join(sim, TEST_PLUGINS[name]) for name in case.plugins]
    prelude = []
    if case.probe:
        keys = r"\r\n".join(case.probe.split())
        prelude = [rf"file Data\SFSE\Plugins\TessarynProbe.ini [Probe]\r\n{keys}\r\n"]
    case = dataclasses.replace(case, prelude=prelude + case.prelude)
    try:
        with WineGame(build_dir) as game, game.screen(case.screen):
            code, report, errors = game.run(case.text(), dll=os.path.join(sim, TEST_PLUGINS[case.dll]) if case.dll
                                            else dll, ini=case.ini, plugins=plugins, timeout=CASE_TIMEOUT)
    except WineTrouble as trouble:
        # Wine never ran the simulator, or the run never ended: run once
        # more, so that a plugin that really hangs still fails.
        return False, f"FAIL {case.name}\n     WINE, NOT THE PLUGIN: {trouble}", True
    problems = [] if code == case.status else [f"exit status {code}, expected {case.status}"]
    if errors.strip():
        problems.append(f"the simulator said: {errors.strip()}")
    # A case that must fail judges its own failures.
    problems += check_windows_use(report) if case.status != 1 else []
    if case.status == 0:
        problems += check_clean(report)
    if case.fatal:
        problems += check_fatal_end(report)
    elif case.status == 0 and not case.early:
        problems += check_run_to_end(report)
    for check in case.checks:
        problems += check(report)
    lines = [("PASS " if not problems else "FAIL ") + case.name]
    if problems:
        lines += ["     " + problem for problem in problems]
        lines.append("     --- report ---\n" + "\n".join("     " + l for l in report.splitlines()[-80:]))
    return not problems, "\n".join(lines), bool(problems) and only_wines_own_failure(problems, errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir")
    parser.add_argument("--dll", help="test this DLL instead of the build's")
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains this")
    parser.add_argument("--case", help="run the one case of this name (see --list)")
    parser.add_argument("--list", action="store_true", help="the cases' names, one a line")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count(), help="cases run at once")
    args = parser.parse_args()
    if args.list:
        print("\n".join(list(SPECIAL) + [case.slug() for case in cases()]))
        return 0
    if not args.build_dir:
        parser.error("--build-dir is needed")
    dll = os.path.abspath(args.dll) if args.dll else None

    for name, (what, check) in SPECIAL.items():
        if args.case != name and (args.case or args.only):
            continue
        try:
            problems = check(args.build_dir)
        except WineTrouble as trouble:
            problems = [f"WINE, NOT THE PLUGIN: {trouble}"]
        print(("PASS " if not problems else "FAIL ") + what)
        for problem in problems:
            print("     " + problem)
        if args.case:
            return 1 if problems else 0
        if problems:
            return 1

    selected = [c for c in cases() if (args.case and c.slug() == args.case)
                or (not args.case and (not args.only or args.only in c.name))]
    if args.case and not selected:
        parser.error(f"no case {args.case}; --list names them")
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for passed, text in pool.map(lambda c: run_case(c, args.build_dir, dll), selected):
            print(text, flush=True)
            failures += not passed
    if not args.case:
        print(f"{len(selected) - failures} of {len(selected)} end-to-end cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
