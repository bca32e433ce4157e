"""The end-to-end suite's cases: what it proves, one case a line of the
table. A case is a scenario (tests/e2e/scenarios/), the screen it runs on,
what is installed beside or in place of Tessaryn.dll, the exit status the
simulator must end with, and the report checks it adds to the ones every
report gets (report_checks.py). The whole runs at the end need more than one
game start."""
import functools
import os
import re
import struct
from dataclasses import dataclass, field

from report_checks import (BOX_CALLS, INCOMPATIBLE, ROWS, SIXTEEN_BY_NINE, box_shown_through, check_profile_reads,
                           distinct_handles,
                           first_screen, first_screen_of, whole_first_screen, has_lines, has_no, in_order, log_lines, nothing_before, probe_rules, says_exactly, sinks_held,
                           sites, status_queries_per_menu_event, tessaryn_loaded, version_record)
from report_checks import check_fatal_end
from ci_job import check_ci_job_as_written
from tail_calls import check_tail_calls
from whole_runs import check_json_report, check_main_job_scenario_errors, check_sim_refuses_its_own_bad_arguments, check_sim_zip_from_a_command_prompt, check_log_new_at_each_start, check_steps_table

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
SHIPPED_INI = os.path.join(ROOT, "release", "Tessaryn.ini")

# The simulator's test plugins (sim/plugins/), by the names a case gives them.
TEST_PLUGINS = {"probe": "TessarynProbe.dll", "probe-two": "TessarynProbeTwo.dll",
                "probe-twin": "TessarynProbeTwin.dll", "example": "TessarynExample.dll",
                "empty": "TessarynEmpty.dll",
                "record-only": "TessarynRecordOnly.dll", "address-library": "TessarynAddressLibrary.dll",
                "judge": "TessarynJudgeProbe.dll", "probe-refused": "TessarynProbeRefused.dll",
                "no-record": "TessarynNoRecord.dll", "missing-dependency": "TessarynMissingDependency.dll",
                "talker-else": "TessarynTalkerElse.dll", "talker-a": "TessarynTalkerA.dll",
                "talker-b": "TessarynTalkerB.dll", "dependency": "TessarynDependency.dll",
                "helper-user": "TessarynHelperUser.dll",
                "needs-missing-dependency": "TessarynNeedsMissingDependency.dll",
                "refusing-dllmain": "TessarynRefusingDllMain.dll", "debug-build": "TessarynDebugBuild.dll",
                "debug-runtime": os.path.join("standins", "VCRUNTIME140D.dll"),
                "needs-refusing-dependency": "TessarynNeedsRefusingDependency.dll",
                "known-below": "TessarynKnownBelow.dll", "known-at": "TessarynKnownAt.dll",
                "known-marked": "TessarynKnownMarked.dll"}


def pe32_image():
    """A 32-bit DLL's headers and one empty section, as the scenario's `file`
    step writes bytes (\\xHH)."""
    image = bytearray(0x400)
    image[0:2] = b"MZ"
    struct.pack_into("<I", image, 0x3C, 0x80)
    image[0x80:0x84] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", image, 0x84, 0x14C, 1, 0, 0, 0, 224, 0x2102)  # i386, a DLL
    optional = 0x98
    struct.pack_into("<HBBIIIIII", image, optional, 0x10B, 1, 0, 0x200, 0, 0, 0x1000, 0x1000, 0x1000)
    struct.pack_into("<IIIHHHHHHIIIIHHIIIIII", image, optional + 28, 0x10000000, 0x1000, 0x200, 4, 0, 0, 0, 4, 0, 0,
                     0x2000, 0x200, 0, 2, 0, 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    struct.pack_into("<8sIIIIIIHHI", image, optional + 224, b".text", 0x1000, 0x1000, 0x200, 0x200, 0, 0, 0, 0,
                     0x60000020)
    return "".join(f"\\x{byte:02X}" for byte in image)


def scenario(name):
    with open(os.path.join(HERE, "scenarios", name)) as f:
        return f.read()


@dataclass
class Case:
    name: str
    scenario: str
    screen: str = "2560x1080"
    prelude: list = field(default_factory=list)   # steps put before the scenario's
    epilogue: list = field(default_factory=list)  # and after them
    dll: str = None                               # "empty": that plugin, installed as Tessaryn.dll
    plugins: list = field(default_factory=list)   # test plugins put beside it: "probe", ("probe", "AName.dll"), ...
    beside: list = field(default_factory=list)    # test DLLs put beside the game's executable
    probe: str = ""                               # the probe's [Probe] keys, e.g. "Rules=1"
    probe_two: str = ""                           # the second probe's [ProbeTwo] keys
    probe_twin: str = ""                          # the twin probe's [ProbeTwin] keys (the first's record name)
    ini: str = None                               # an INI file put in place before the run
    fatal: bool = False                           # the plugin ends the process
    early: bool = False                           # the host ends the game before the scenario's end
    fails: bool = False                           # expectations fail, as the case's checks say which
    status: int = 0                               # the simulator's exit status
    progress: int = 0                             # lines of a long soak's progress on the error stream
    checks: list = field(default_factory=list)
    areas: tuple = ()                             # what it judges, when not as areas_of() says

    def text(self):
        return "\n".join(self.prelude + [scenario(self.scenario)] + self.epilogue) + "\n"

    def slug(self):
        return re.sub(r"[^a-z0-9]+", "_", self.name.lower()).strip("_")


UNQUERIED_READ = ('EXPECTATION FAILED: the plugin read ".\\\\Data\\\\SFSE\\\\Plugins\\\\Tessaryn.ini" with no status query '
                  'of that path before the read')


# The first screen of a fatal box after the sites were written: the judge's
# findings under the verdict, under no step of the scenario.
BOX_AFTER_WRITES = first_screen(re.escape("== verdict: 2 expectation(s) failed"),
                                re.escape("   the plugin changed page protection 10 time(s) before its fatal box"),
                                re.escape("   the plugin wrote site(s) 0, 1, 2, 3, 4 before its fatal box"),
                                re.escape('   the plugin\'s fatal box: caption "Judge probe v1.0"'),
                                re.escape('   its text: "Judge probe: fatal"'),
                                re.escape("   the game ended there: the plugin ends the process with exit code 0"),
                                exactly="== verdict: 2 expectation(s) failed")


# The judge probe's ways of asking, in its own order (sim/plugins/JudgeProbePlugin.cpp).
QUERY_CALLS = ["CreateFileA", "_access", "_stat", "GetFileAttributesA", "FindFirstFileA", "CreateFileW",
               "GetFileAttributesW", "GetFileAttributesExA", "GetFileAttributesExW", "FindFirstFileW", "_waccess",
               "_wstat", "FindFirstFileExA", "FindFirstFileExW"]
# Every status query of the C runtimes, msvcrt.dll's and ucrtbase.dll's, in
# the judge probe's order (sim/plugins/JudgeRuntimeQueries.h).
RUNTIME_QUERY_CALLS = ["_stat", "_stati64", "_stat64", "_stat32", "_stat32i64", "_stat64i32", "_wstat", "_wstati64",
                       "_wstat64", "_wstat32", "_wstat32i64", "_wstat64i32", "_access", "_access_s", "_waccess",
                       "_waccess_s"]
HANDLE_CALLS = ["GetModuleHandleA", "GetModuleHandleW", "GetModuleHandleExA", "GetModuleHandleExW"]


def judge(keys, name, status=0, checks=(), prelude=(), early=False, fails=False, epilogue=(),
          scenario_file="judge.txt", progress=0, screen="2560x1080", areas=()):
    """The judge probe installed as Tessaryn.dll, doing the work as KEYS ask."""
    return Case(name, scenario_file, screen, dll="judge", probe=keys, status=status, checks=list(checks),
                prelude=list(prelude), epilogue=list(epilogue), early=early, fails=fails, progress=progress,
                areas=areas)


# The simulator's exit status when a plugin beside Tessaryn.dll failed.
PLUGIN_FAILED = 4

# What the report says of Visual C++'s debug runtime.
DEBUG_RUNTIME = ("VCRUNTIME140D.dll is Visual C++'s debug runtime, which players' machines do not have: ship the plugin's "
                 "Release build")
# Where Windows looks for the DLLs a plugin imports, as the report says it.
DLL_SEARCH = ("the game looks for a plugin's DLLs beside its executable, in the system folders and on PATH, never in "
              "the plugin folder")

# The first screen's lines of the screen and of the host's log, inside the run's folder.
SCREEN_LINE = re.escape("== the screen: 2560x1080, the primary monitor's desktop, as the plugin sees it")
HOST_LOG_LINE = r"== the host's log: .*\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse\.txt"


def soak_figures_are_real(report):
    """The soak's own check of the process's figures: 16 MiB committed moved
    private bytes by 16 MiB and a little, 16 events the handles by 16."""
    found = re.search(r"^soak: figures are real: 16 MiB committed moved private bytes by (\d+) \(yes\); 16 events "
                      r"moved handles by 16 \(yes\)$", report, re.M)
    return [] if found and 16 << 20 <= int(found[1]) < 17 << 20 else ["no soak line of figures that move as they should"]


def placed_where_said(said, *crash_lines):
    """The crash placed where the probe said its own code is: SAID, the
    pattern of the probe's line, names the parts that CRASH_LINES, the
    crash's lines, begin with."""
    def check(report):
        found = re.search(said, report, re.M)
        if not found:
            return [f"the probe never said where: no line {said}"]
        return [f"no line beginning {line.format(**found.groupdict())!r}, where the probe said"
                for line in crash_lines
                if not re.search("^" + re.escape(line.format(**found.groupdict())), report, re.M)]
    return check


def expectation_failures(*wanted):
    """The report's failed expectations are these, in this order, each on a line of its own."""
    def check(report):
        said = [line[len("EXPECTATION FAILED: "):] for line in report.splitlines()
                if line.startswith("EXPECTATION FAILED: ")]
        return [] if said == list(wanted) else [f"the failed expectations are {said}, expected {list(wanted)}"]
    return check


def probe(keys, name, scenario_file="probe.txt", status=0, checks=(), prelude=(), epilogue=(), areas=()):
    return Case(name, scenario_file, plugins=["probe"], probe=keys, status=status, checks=list(checks),
                prelude=list(prelude), epilogue=list(epilogue), areas=areas)


# The host's lines for each of the probe's dispatches, and the probe's answer.
DISPATCHES_PROBE = [
    'host: dispatch message (78) to plugin listeners',
    'host: Dispatch(handle 2, type 78, length 0, receiver No such plugin) -> false: unknown receiver',
    'probe: Dispatch 78 to an unknown receiver: false',
    'host: dispatch message (79) to plugin listeners',
    'host: dispatched message.',
    'host: Dispatch(handle 2, type 79, length 0, receiver SFSE) -> false: the receiver does not listen to this sender',
    'probe: Dispatch 79 to "SFSE": false',
    'host: dispatch message (80) to plugin listeners',
    'probe: own listener A got message 80 from Registration probe',
    'host: Dispatch(handle 2, type 80, length 0, receiver Registration probe) -> true',
    'probe: Dispatch 80 to itself by name: true',
    'host: dispatch message (81) to plugin listeners',
    'probe: own listener B (handle 1) got message 81 from Registration probe',
    'host: Dispatch(handle 2, type 81, length 0, receiver tessaryn - sfse plugin by dovrenhal) -> true',
    'probe: Dispatch 81 to Tessaryn by name: true',
    'host: dispatch message (82) to plugin listeners',
    'host: sending message type 82 to plugin 2',
    'probe: own listener A got message 82 from Registration probe',
    'host: sending message type 82 to plugin 1',
    'probe: own listener B (handle 1) got message 82 from Registration probe',
    'host: dispatched message.',
    'host: Dispatch(handle 2, type 82, length 0, receiver all) -> true',
    'probe: Dispatch 82 to all: true',
    'host: dispatch message (83) to plugin listeners',
    'host: sender is not in the list',
    "host: Dispatch(handle 99, type 83, length 0, receiver all) -> false: the sender's handle is past the host's listener table",
    'probe: Dispatch 83 from handle 99: false',
    'host: dispatch message (84) to plugin listeners',
    "host: Dispatch(handle 5, type 84, length 0, receiver all) -> false: the sender's handle names no plugin in the host's list",
    "probe: Dispatch 84 from handle 5, in the table's room: false",
    'host: dispatch message (85) to plugin listeners',
    "host: Dispatch(handle 8, type 85, length 0, receiver all) -> false: the sender's handle names no plugin in the host's list",
    "probe: Dispatch 85 from handle 8, the table's last: false",
    'host: dispatch message (86) to plugin listeners',
    'host: sender is not in the list',
    "host: Dispatch(handle 9, type 86, length 0, receiver all) -> false: the sender's handle is past the host's listener table",
    'probe: Dispatch 86 from handle 9, just past the table: false',
]

# What the probe sees of every interface of the host (interfaces.txt), in order.
INTERFACES_PROBE = [
    'probe: preloading with handle 2',
    'probe: loading with handle 2',
    "probe: the load sees the preload's mark: yes; attached 1 time(s)",
    'probe: RegisterListener own handle, "SFSE": true',
    'probe: RegisterListener own handle, its own name: true',
    'probe: RegisterListener handle 1, its own name: true',
    'probe: RegisterListener handle 3, past the last, during its load: true',
    'probe: GetPluginInfo("Tessaryn - SFSE Plugin by Dovrenhal"): null',
    'probe: interfaces 0 and 5: yes',
    "probe: interface versions: the host's record 1, messaging 1, trampolines 1, menus 2, tasks 1",
    "probe: the first branch block is 0x10000 below the game's base: yes",
    'probe: the second branch block follows the first: yes',
    "probe: a branch block reaches the game's last byte in 32 bits: yes",
    'probe: the local block lies above the branch pool: yes',
    'probe: code written in a branch block runs: 42',
    'probe: the first listener got message 0 from SFSE, 0 bytes of data, none',
    'probe: GetPluginInfo("TESSARYN - SFSE PLUGIN BY DOVRENHAL"): version 1, name "Tessaryn - SFSE Plugin by Dovrenhal", plugin version 0x03000000',
    'probe: GetPluginInfo("Registration probe"): version 1, name "Registration probe", plugin version 0x01020030',
    'probe: GetPluginInfo("SFSE"): null',
    'probe: GetPluginInfo("Tessaryn.dll"): null',
    'probe: GetPluginInfo("No such plugin"): null',
    'probe: the listener at the handle past the last got message 0 from SFSE',
    'probe: the first listener got message 1 from SFSE, 0 bytes of data, none',
    'probe: RegisterListener handle 3, past the last, after the loads: false',
    'probe: Dispatch 78 to an unknown receiver: false',
    'probe: Dispatch 79 to "SFSE": false',
    'probe: own listener A got message 80 from Registration probe',
    'probe: Dispatch 80 to itself by name: true',
    'probe: own listener B (handle 1) got message 81 from Registration probe',
    'probe: Dispatch 81 to Tessaryn by name: true',
    'probe: own listener A got message 82 from Registration probe',
    'probe: own listener B (handle 1) got message 82 from Registration probe',
    'probe: Dispatch 82 to all: true',
    'probe: Dispatch 83 from handle 99: false',
    "probe: Dispatch 84 from handle 5, in the table's room: false",
    "probe: Dispatch 85 from handle 8, the table's last: false",
    "probe: Dispatch 86 from handle 9, just past the table: false",
    'probe: the listener at the handle past the last got message 1 from SFSE',
    'probe: the first listener got message 2 from SFSE, 8 bytes of data at a pointer',
    "probe: a branch block after the loads starts 66 bytes past the load's last, past the host's own hooks: yes",
    "probe: message 2's data is the game's data handler in its slot: yes",
    'probe: the listener at the handle past the last got message 2 from SFSE',
    'probe: the first listener got message 3 from SFSE, 8 bytes of data at a pointer',
    "probe: message 3's data is the game's data handler in its slot: yes",
    'probe: the listener at the handle past the last got message 3 from SFSE',
    'probe: the scaleform callback registered in preload got a manager; its first 64 bytes zero: yes',
    'probe: the scaleform callback registered in load got a manager; its first 64 bytes zero: yes',
    'probe: the menu callback registered in preload called',
    'probe: the menu callback registered in load called',
    'probe: task permanent P runs (1), on the loading thread: yes',
    'probe: task one-shot A runs, on the loading thread: yes',
    'probe: task one-shot A destroyed',
    'probe: task one-shot B runs, on the loading thread: yes',
    'probe: task one-shot B destroyed',
    'probe: task one-shot C, added by B runs, on the loading thread: yes',
    'probe: task one-shot C, added by B destroyed',
    'probe: the menu callback registered in preload called',
    'probe: the menu callback registered in load called',
    'probe: task permanent P runs (2), on the loading thread: yes',
    # R, added by P at its first run, and Q, added by B: both from the next frame.
    'probe: task permanent R, added by P runs (1), on the loading thread: yes',
    'probe: task permanent Q, added by B runs (1), on the loading thread: yes',
]
INTERFACES_SUMMARY = ('summary: Tessaryn.dll: loaded correctly (handle 1)')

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
        # The shipped default scenario, and what its steps say: the scenario reader's too.
        Case("the default scenario: a real game start", "../../../sim/scenarios/default.txt",
             areas=("plugin", "suite", "scenario"),
             checks=[tessaryn_loaded, has_no("host: message type 4", "host: message type 6"),
                     # The sink's registration is told once, at the first plain line after it.
                     has_lines("summary: message 2: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40; the save-load "
                               "sink registered now (1 registration(s) in all)",
                               "summary: save-game load: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40")]),
        Case("the README's example plugin beside Tessaryn: its task runs at the first frame and dispatches",
             "../../../sim/scenarios/default.txt", plugins=["example"],
             checks=[tessaryn_loaded, nothing_before("example:", "frame"),
                     has_lines("example: got message 1000 from Example plugin",
                               'summary: TessarynExample.dll: preload none, load true; registered: a listener for '
                               '"Example plugin"; tasks: 1 one-shot, 1 run; dispatched type 1000 to all: true, '
                               'reached TessarynExample.dll at handle 2; received: message 1000 from "Example plugin"'),
                     # README.md shows this first screen.
                     first_screen(*[re.escape(line) for line in [
                         "== the plugins, in the host's order",
                         '   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly',
                         '      registered: a listener for "SFSE", a menu callback',
                         '      received: messages 0, 1, 2, 3 from "SFSE"; 2 menu events',
                         '   TessarynExample.dll ("Example plugin", handle 2): loaded correctly',
                         '      registered: a listener for "Example plugin"',
                         "      tasks: 1 one-shot, 1 run",
                         "      dispatched type 1000 to all: true, reached TessarynExample.dll at handle 2",
                         '      received: message 1000 from "Example plugin"']],
                                  exactly="== the plugins, in the host's order"),
                     first_screen(re.escape("== verdict: passed"),
                                  re.escape("== the trampoline pools: 65470 bytes of the branch pool and 65425 of the "
                                            "local pool left, after the host's own hooks took theirs"))]),
        # The default scenario's "own" counts are Tessaryn's alone: the probe's
        # two menu callbacks and its listener count for nothing there.
        Case("the default scenario with another plugin beside Tessaryn", "../../../sim/scenarios/default.txt",
             plugins=["probe"], probe="MenuTwice=1",
             checks=[has_lines("host: message type 0 went to the listeners of Tessaryn.dll, TessarynProbe.dll")]),
        # The suite's too: the report checks' record and query counts judged on Tessaryn's real runs.
        Case("bAnyWideScreen at 3840x1080", "any_wide_screen.txt", "3840x1080", checks=[status_queries_per_menu_event(1)],
             areas=("plugin", "suite", "scenario")),
        Case("bAnyWideScreen is not read on a row of the table", "aspect.txt", "2560x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=1\r\n"],
             checks=[sites(ROWS["2560x1080"]), status_queries_per_menu_event(0)], areas=("plugin", "suite")),
        Case("bAnyWideScreen leaves an exactly 16:9 screen alone", "aspect.txt", "1920x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=1\r\n"],
             checks=[sites(SIXTEEN_BY_NINE), status_queries_per_menu_event(0)]),
        Case("version record as the host reads it", "camera_ini.txt", checks=[version_record, tessaryn_loaded],
             areas=("plugin", "suite", "host")),
        Case("INI switch", "camera_ini.txt"),
        # Its steps send each message and save a scenario can, by the numbers the host
        # gives them: the scenario reader's and the host's too.
        Case("save-game loads, duplicate registrations kept", "save_load.txt", checks=[sinks_held(2)],
             areas=("plugin", "scenario", "host")),
        Case("save-game loads, duplicate registrations dropped", "save_load.txt",
             prelude=["game duplicate-sinks drop"], checks=[sinks_held(1)]),
        Case("the INI file players get", "shipped_ini.txt", ini=SHIPPED_INI),
        Case("settings missing or of another type", "settings_missing.txt",
             # Missed by the name, found by the engine string: the plugin's lookups as the game answers them.
             checks=[lambda r: [] if re.search(r'^-- setting fPaperDollFOV:Camera lookup-miss\n-- data-loaded\n(?:.*\n)*?'
                                               r'game: LookupSetting\(collection, "fPaperDollFOV:Camera"\) -> null\n'
                                               r'game: CreateEngineString\("fPaperDollFOV:Camera", 0\) -> handle\n'
                                               r'game: LookupSettingByEngineString\("fPaperDollFOV:Camera"\) -> '
                                               r'setting$', r, re.M)
                     else ["after `setting fPaperDollFOV:Camera lookup-miss` the lookup by name does not miss"]]),
        Case("the game moves its settings, leaves engine strings null", "game_variations.txt"),
        Case("hostile INI files", "hostile_ini.txt"),
        Case("soak: menu events and save-game loads at once", "soak.txt", progress=9,
             checks=[sites(ROWS["2560x1080"]),
                     # Its result is on the first screen.
                     first_screen("== verdict: passed", "== the soak",
                                  r"   100000 menu events and 1000 save-game loads in \d+\.\d\d s",
                                  r"   private bytes \d+ -> \d+ \([+-]\d+\), handles \d+ -> \d+ \([+-]\d+\)",
                                  "== what happened")]),
        # A host that withholds a record: Tessaryn's way without it, and the host's
        # withholding, judged in both areas.
        Case("host without the messaging record", "host_records.txt", prelude=["host withhold-interface 1"],
             areas=("plugin", "host"),
             checks=[lambda r: [] if re.search(r"^summary: message 2: .*; the save-load sink not registered$", r, re.M)
                     else ["the plain line after message 2 does not say the sink is not registered"]],
             epilogue=["expect load true", "expect listeners 0", "expect menu-callbacks 1", "expect registrations 0",
                       "expect sites ratio"]),
        Case("host without the menu record", "host_records.txt", prelude=["host withhold-interface 3"],
             areas=("plugin", "host"),
             epilogue=["expect load true", "expect listeners 1", "expect menu-callbacks 0", "expect registrations 1",
                       "expect setting fPaperDollFOV:Camera 80", "expect sites 16:9"]),
        Case("host without either record", "host_records.txt",
             prelude=["host withhold-interface 1", "host withhold-interface 3"],
             areas=("plugin", "host"),
             epilogue=["expect load false", "expect listeners 0", "expect menu-callbacks 0", "expect registrations 0",
                       "expect sites 16:9"],
             checks=[has_lines("host: SFSEPlugin_Load of Tessaryn.dll returned false: unloading it",
                               "host: Tessaryn.dll is no longer in the process"),
                     log_lines(r"plugin Tessaryn\.dll \(.*\) reported as incompatible during load 0 \(handle 1\)"),
                     first_screen(re.escape("== verdict: passed; of 1 plugin, 1 failed"),
                                  re.escape('   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): failed in '
                                            'its load: reported as incompatible during load'),
                                  re.escape("      refused: QueryInterface(1): null: withheld by the scenario"),
                                  re.escape("      refused: QueryInterface(3): null: withheld by the scenario"))]),
        Case("the host refuses a record for another runtime", "refused.txt", dll="empty",
             checks=[has_no("host: loaded", "GetPluginHandle"),
                     log_lines(r"plugin Tessaryn\.dll \(00000001 Empty plugin 01000000\) " + INCOMPATIBLE
                               + r" 0 \(handle 0\)"),
                     has_lines("host: box \"SFSE Plugin Loader (0.2.18)\", Yes/No: \"Mods you have installed have "
                               "failed to load correctly. Check for updates to the mods listed below.\\n\\n"
                               "Tessaryn.dll v1.0.0.0: " + INCOMPATIBLE + "\\n\\nContinuing to load may result in "
                               "lost save data or other undesired behavior.\\nExit game? (yes highly suggested)\"",
                               "host: the player answers No")]),

        Case("files named .dll that are no image, or a 32-bit one, are refused in the host's words", "probe.txt",
             prelude=[r"file Data\SFSE\Plugins\junk.dll This is a text file.",
                      r"file Data\SFSE\Plugins\zero.dll \x00",
                      r"file Data\SFSE\Plugins\x86.dll " + pe32_image()],
             epilogue=["expect plugin junk.dll refused", "expect plugin zero.dll refused", "expect plugin x86.dll refused"],
             areas=("host", "plugin"),
             checks=[tessaryn_loaded,
                     log_lines(r"plugin junk\.dll \(00000000  00000000\) couldn't load plugin 193 \(handle 0\)"),
                     log_lines(r"plugin zero\.dll \(00000000  00000000\) couldn't load plugin 193 \(handle 0\)"),
                     log_lines(r"plugin x86\.dll \(00000000  00000000\) 32-bit plugins can never work 0 \(handle 0\)"),
                     has_lines("host: box \"SFSE Plugin Loader (0.2.18)\", Yes/No: \"Mods you have installed have "
                               "failed to load correctly. Check for updates to the mods listed below.\\n\\n"
                               "junk.dll: couldn't load plugin (000000C1)\\nx86.dll: 32-bit plugins can never work"
                               "\\nzero.dll: couldn't load plugin (000000C1)"
                               "\\n\\nContinuing to load may result in lost save data or other undesired behavior."
                               "\\nExit game? (yes highly suggested)\"")]),
        # The simulator's verdicts judged: the judge probe, installed as Tessaryn.dll, keeps or breaks each rule.
        # A menu of a long name is named whole.
        judge("", "the judge accepts a plugin that does the work right", epilogue=["menu " + "LongMenu" * 16],
              checks=[has_lines("summary: message 2: fPaperDollFOV:Camera 50, fChargenFOV:Camera 20; the save-load "
                                "sink not registered",
                                "summary: " + "LongMenu" * 16 + " at 2560x1080: not a menu the plugin changes, nothing "
                                "written")]),
        judge("ProtectEx=1", "the judge counts VirtualProtectEx on this process as a protection change"),
        judge("SkipLastRestore=1", "the judge refuses one protection change too few", status=1,
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 2560x1080: the simulator saw 9 protection changes, "
                                "expected 10: a change and its restore around each of the five sites")]),
        judge("ExtraProtect=1", "the judge refuses one protection change and its restore too many", status=1,
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 2560x1080: the simulator saw 12 protection changes, "
                                "expected 10: a change and its restore around each of the five sites")]),
        judge("SkipSite=3", "the judge refuses four of the five sites written", status=1,
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 2560x1080: 4 of the five sites hold 26 B4 17 40, "
                                "expected all")]),
        judge("TouchHud=1", "the judge refuses a protection change on a menu the plugin leaves alone", status=1,
              epilogue=["menu HUDMenu"],
              checks=[has_lines("EXPECTATION FAILED: HUDMenu at 2560x1080: not a menu the plugin changes, yet the "
                                "plugin changed 0 site(s) and page protection 2 time(s)",
                                # Its plain line says so too.
                                "summary: HUDMenu at 2560x1080: not a menu the plugin changes, yet 0 site(s) changed "
                                "and 2 protection change(s)")]),
        judge("QueryUpper=1", "the judge takes a status query of the path in other case as the query of it"),
        judge("DirtyTail=1", "the judge refuses a value buffer whose last byte is not zero", fails=True,
              checks=[lambda r: [] if check_profile_reads(r) == [
                  'profile read ("Settings", "bDisableFOVChange", default "", value buffer a heap block of 10000 '
                  'bytes, NOT zeroed, size 10000, file ".\\\\Data\\\\SFSE\\\\Plugins\\\\Tessaryn.ini" '
                  'zero-padded to 255 bytes), expected ("Settings", "bDisableFOVChange", default "", value buffer a '
                  'heap block of 10000 bytes, zeroed, size 10000, file ".\\\\Data\\\\SFSE\\\\Plugins\\\\'
                  'Tessaryn.ini" zero-padded to 255 bytes)'] else [f"the profile read check said {check_profile_reads(r)}"]]),
        judge("SinkReturnsOne=1", "the judge refuses a sink that answers 1", status=1, epilogue=["saveload"],
              checks=[lambda r: [] if re.search(r"^EXPECTATION FAILED: sink \w+ returned 1, the game expects 0$", r,
                                                re.M) else ["no failed expectation for the sink's 1"]]),
        # The box and the game's end it brought, on the first screen; the
        # scenario's expectations of a box judge the scenario reader too.
        judge("Box=4", "the judge accepts one fatal box", early=True, scenario_file="judge_box.txt",
              areas=("judge", "scenario"),
              checks=[whole_first_screen(
                  re.escape("== verdict: passed"),
                  re.escape('   the plugin\'s fatal box: caption "Judge probe v1.0"'),
                  re.escape('   its text: "Judge probe: fatal"'),
                  re.escape("   the game ended there: the plugin ends the process with exit code 0"),
                  re.escape("== the plugins, in the host's order"),
                  re.escape('   Tessaryn.dll ("Judge probe", handle 1): the game ended inside its load'),
                  re.escape("== the trampoline pools: 65536 bytes of the branch pool and 65536 of the local pool "
                            "left, before the host's own hooks took theirs (after the loads)"),
                  re.escape("== message boxes, in the order shown"),
                  re.escape('   1. Tessaryn.dll: "Judge probe v1.0": "Judge probe: fatal", answered OK'),
                  SCREEN_LINE, HOST_LOG_LINE,
                  re.escape("== what happened"),
                  re.escape("   the plugin ends the process with exit code 0"),
                  re.escape("== the plugins' own output: 1 line, in the details where they wrote it"))]),
        judge("Box=4 TwoBoxes=1", "the judge refuses a second fatal box", early=True, status=1, fails=True,
              scenario_file="judge_box.txt", areas=("judge", "scenario"),
              checks=[has_lines("EXPECTATION FAILED: 2 message boxes before the end of the process, expected 1")]),
        judge("Box=4 KeepGoing=1", "an expected fatal box fails when the game goes on after it",
              status=1, fails=True, scenario_file="judge_box.txt", areas=("judge", "scenario"),
              checks=[has_lines("EXPECTATION FAILED: the process did not end: no fatal report")]),
        # bAnyWideScreen=1 on a screen outside the table: the screen's own ratio is
        # right, 64:27 is not, and with the key not exactly 1 nothing is.
        judge("ScreenRatio=1", "the judge takes the screen's own ratio outside the table when bAnyWideScreen is 1",
              scenario_file="judge_any_wide.txt", screen="3840x1080",
              checks=[has_lines("summary: MainMenu at 3840x1080: five sites written, 3.555556 (32:9)")]),
        judge("", "the judge refuses the table's ratio outside the table when bAnyWideScreen is 1",
              scenario_file="judge_any_wide.txt", screen="3840x1080", status=1,
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 3840x1080: 0 of the five sites hold 39 8E 63 40, "
                                "expected all")]),
        judge("ScreenRatio=1", "the judge refuses the screen's own ratio when bAnyWideScreen is not exactly 1",
              scenario_file="judge_any_wide.txt", screen="3840x1080", status=1,
              epilogue=[r"ini write [Settings]\r\nbAnyWideScreen=10\r\n", "menu MainMenu"],
              checks=[has_lines("EXPECTATION FAILED: MainMenu at 3840x1080: not a screen the plugin changes, yet the "
                                "plugin changed 0 site(s) and page protection 10 time(s)")]),
        # The soak's judge: a plugin that keeps up to 1 MiB and four handles passes,
        # with the soak's figures on the first screen; one that keeps more fails; a
        # soak needs a plugin's sink. (Its progress, from 10,000 menu events, is
        # the long soak's to show: so many take a minute on a loaded machine.)
        judge("Sink=1 LeakKiB=512 LeakHandles=4 LazyKiB=1536", "the judge's soak accepts a plugin that keeps half a "
              "MiB and four handles, beside what its first use takes",
              scenario_file="judge_soak.txt", epilogue=["soak 2000 200"],
              checks=[soak_figures_are_real, first_screen(re.escape("== verdict: passed")),
                      # The warm-up's event and load, and then the soak's own, MainMenu one in
                      # five; the INI file's switch rewritten every fifty loads, off at the
                      # soak's end.
                      has_lines("judge probe: 2001 menu events (401 of them MainMenu) and 201 save-game loads "
                                "reached it; bDisableFOVChange at the loads: 0 in 51, 1 in 50, 0 in 50, 1 in 50; at "
                                "the game's end: 0"),
                      first_screen(re.escape("== the soak"),
                                   r"   2000 menu events and 200 save-game loads in \d+\.\d\d s",
                                   r"   private bytes \d+ -> \d+ \([+-]\d+\), handles \d+ -> \d+ \([+-]\d+\)",
                                   exactly="== the soak")]),
        judge("Sink=1 LeakKiB=1536 LeakHandles=5", "the judge's soak refuses a plugin that keeps 1.5 MiB and five "
              "handles", scenario_file="judge_soak.txt", epilogue=["soak 2000 100"], status=1,
              checks=[first_screen(re.escape("== verdict: 1 expectation(s) failed"),
                                   r"   scenario\.txt: line \d+: `soak 2000 100`",
                                   r"      private memory grew by 1[5-9]\d{5} bytes, more than 1 MiB",
                                   re.escape("      the handle count grew by 5"),
                                   re.escape("== the plugins, in the host's order")),
                      # The soak sent what its step asked for, each count to its own events.
                      has_lines("judge probe: 2001 menu events (401 of them MainMenu) and 101 save-game loads reached "
                                "it; bDisableFOVChange at the loads: 0 in 51, 1 in 50; at the game's end: 0")]),
        judge("", "the judge's soak needs a plugin's save-load sink", scenario_file="judge_soak.txt",
              epilogue=["soak 2000 100"], status=1,
              checks=[first_screen(re.escape("== verdict: 1 expectation(s) failed"),
                                   r"   scenario\.txt: line \d+: `soak 2000 100`",
                                   re.escape("      the soak needs a loaded plugin and a registered sink"),
                                   re.escape("== the plugins, in the host's order"))]),
        Case("bAnyWideScreen=10 is not 1", "aspect.txt", "3840x1080",
             prelude=[r"ini write [Settings]\r\nbAnyWideScreen=10\r\n"],
             checks=[sites(SIXTEEN_BY_NINE)]),
        Case("the default scenario with a plugin that sorts before Tessaryn", "../../../sim/scenarios/default.txt",
             plugins=[("probe", "ATessarynProbe.dll")],
             checks=[log_lines(r"plugin Tessaryn\.dll \(.*\) loaded correctly \(handle 2\)")]),
        *[judge(f"QueryBy={number}", f"the judge counts {call} as a status query")
          for number, call in enumerate(QUERY_CALLS)],
        judge("QueryEachRuntimeCall=1", "the judge counts each C runtime's status query, msvcrt's and ucrtbase's",
              checks=[lambda r: [f"no status query through {call}" for call in RUNTIME_QUERY_CALLS
                                 if not re.search(rf"^dll: status query {call}\(", r, re.M)],
                      # Each query followed by its read: a read the watch judged, not a query alone.
                      in_order(*[line for call in RUNTIME_QUERY_CALLS for line in
                                 (f"dll: status query {call}(", "dll: GetPrivateProfileStringA(")], prefixes=True)]),
        judge("QueryOtherPath=1", "the judge refuses a read after a status query of another path", status=1,
              checks=[has_lines(UNQUERIED_READ),
                      # The suite's own reading of the report refuses it as well.
                      lambda r: [] if "a profile read with no status query of the INI file before it" in
                      check_profile_reads(r) else ["the suite's profile-read check took the other path's query"]]),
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
        Case("menu names near the two the plugin changes leave the game alone", "near_menu_names.txt",
             areas=("plugin", "judge"),
             checks=[has_lines('host: menu event "MainMenu "', 'host: menu event " MainMenu"', 'host: menu event ""',
                               "summary: MainMenuX at 2560x1080: not a menu the plugin changes, nothing written",
                               # A name with a blank at either end, or none, is quoted.
                               'summary: "MainMenu " at 2560x1080: not a menu the plugin changes, nothing written',
                               'summary: " MainMenu" at 2560x1080: not a menu the plugin changes, nothing written',
                               'summary: "" at 2560x1080: not a menu the plugin changes, nothing written',
                               "summary: MainMenu at 2560x1080: five sites written, 2.370370 (64:27)")]),
        Case("the judge refuses a plugin that takes a name beginning with MainMenu for it", "near_menu_names.txt",
             dll="judge", probe="PrefixNames=1", fails=True, status=1,
             checks=[has_lines("EXPECTATION FAILED: MainMenuX at 2560x1080: not a menu the plugin changes, yet the "
                               "plugin changed 5 site(s) and page protection 10 time(s)")]),
        # No byte and no protection before the fatal box: the crash it exists to prevent.
        judge("Box=4 WriteBeforeBox=1", "the judge refuses a fatal box after the sites were written", early=True, status=1,
              fails=True,
              checks=[has_lines("EXPECTATION FAILED: the plugin changed page protection 10 time(s) before its fatal "
                                "box",
                                "EXPECTATION FAILED: the plugin wrote site(s) 0, 1, 2, 3, 4 before its fatal box"),
                      # The judge's own findings are the run's, under no step: not the step the game ended in.
                      BOX_AFTER_WRITES]),
        # Nor the last of the steps judged at the process's end.
        judge("Box=4 WriteBeforeBox=1", "the judge's refusal of a fatal box after the sites were written is under no "
              "step, after the steps that judge the end", early=True, status=1, fails=True,
              scenario_file="judge_box.txt", areas=("judge", "scenario"), checks=[BOX_AFTER_WRITES]),
        # Nor an expectation the early end left unjudged.
        judge("Box=4 WriteBeforeBox=1", "the judge's refusal of a fatal box after the sites were written is under no "
              "step, after an expectation left unjudged", early=True, status=1, fails=True,
              epilogue=["expect sinks 0"], areas=("judge", "scenario"),
              checks=[first_screen(re.escape("== verdict: 3 expectation(s) failed"),
                                   re.escape("   scenario.txt: line 9: `expect sinks 0`"),
                                   re.escape("      never judged: the game ended before it"),
                                   re.escape("   the plugin changed page protection 10 time(s) before its fatal box"),
                                   re.escape("   the plugin wrote site(s) 0, 1, 2, 3, 4 before its fatal box"),
                                   re.escape('   the plugin\'s fatal box: caption "Judge probe v1.0"'),
                                   re.escape('   its text: "Judge probe: fatal"'),
                                   re.escape("   the game ended there: the plugin ends the process with exit code 0"),
                                   exactly="== verdict: 3 expectation(s) failed")]),
        judge("Box=4 WriteBeforeBox=1 KeepGoing=1", "the judge refuses a box after the sites were written, when the "
              "game goes on", status=1, areas=("judge", "scenario"),
              checks=[has_lines("EXPECTATION FAILED: the plugin wrote site(s) 0, 1, 2, 3, 4 before its fatal box"),
                      # Found at the game's normal end: under no step, not the scenario's last.
                      first_screen(re.escape("== verdict: 2 expectation(s) failed"),
                                   re.escape("   the plugin changed page protection 10 time(s) before its fatal box"),
                                   re.escape("   the plugin wrote site(s) 0, 1, 2, 3, 4 before its fatal box"),
                                   re.escape('   the plugin\'s fatal box: caption "Judge probe v1.0"'),
                                   re.escape('   its text: "Judge probe: fatal"'),
                                   exactly="== verdict: 2 expectation(s) failed")]),
        judge("Box=4 ProtectBeforeBox=1", "the judge refuses a fatal box after a protection change alone", early=True, status=1,
              fails=True,
              checks=[has_lines("EXPECTATION FAILED: the plugin changed page protection 2 time(s) before its fatal "
                                "box"),
                      has_no("before its fatal box\nEXPECTATION FAILED: the plugin wrote")]),
        # One protection change is one too many, for the simulator's verdict and the suite's own check.
        judge("Box=4 ProtectBeforeBox=2", "the judge refuses a fatal box after one protection change", early=True, status=1,
              fails=True,
              checks=[has_lines("EXPECTATION FAILED: the plugin changed page protection 1 time(s) before its fatal "
                                "box"),
                      lambda r: [] if "1 protection change(s) in a run that ends in the fatal box" in check_fatal_end(r)
                      else ["the suite's fatal-end check let one protection change pass"]]),
        Case("expect log names a line still in the host's buffer, and the nearest lines to one in no line",
             "expect_log_buffered.txt", status=1, areas=("scenario", "host"), epilogue=["expect log " + "x" * 5000 + " end", "expect log plugin Tx"],
             checks=[
                     # Two nearest lines, quoted in the log's order, not by likeness.
                     lambda r: [] if re.search(r'^EXPECTATION FAILED: the host\'s log has no line "plugin Tx"; its nearest '
                                               r'lines are "plugin directory = [^"]*", "plugin Tessaryn\.dll ', r, re.M)
                     else ["the nearest lines are not quoted in the log's order"],
                     # A long line is reported whole, never cut.
                     lambda r: [] if re.search(r'^EXPECTATION FAILED: the host\'s log has no line "x{5000} end"; its '
                                               r'nearest lines are ', r, re.M)
                     else ["the failed expectation of a 5,000-letter line is not reported whole"],has_lines('EXPECTATION FAILED: the host\'s log has "dispatch message (2) to plugin listeners" '
                               "only in its 4 KiB buffer, not yet on the disk (the host writes it out a block at a "
                               "time, at init complete and at the game's end)"),
                     has_lines('EXPECTATION FAILED: the host\'s log has no line "plugin Tessaryn.dll (00000001 '
                               'Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handel 1)"; its nearest '
                               'lines are "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) '
                               'loaded correctly (handle 1)\\r\\n"')]),
        # The nearest lines are three at most: the three that share most of the
        # line's start, those that share half as much among them; the log's last
        # three when none shares any.
        Case("expect log quotes three nearest lines at most, half as alike counting", "probe.txt", status=1,
             areas=("scenario",), fails=True,
             prelude=[rf"file Data\SFSE\Plugins\{name}.dll x" for name in ("q1", "q2", "q3", "q4", "q5", "z" * 12)],
             epilogue=["expect log checking plugin q.dll", "expect log checking plugin " + "z" * 12 + ".dllX",
                       "expect log #"],
             checks=[lambda r, word=word: [] if any(len(re.findall(r'"[^"]*"', quoted)) == 3 for quoted in re.findall(
                         r'^EXPECTATION FAILED: the host\'s log has no line "' + re.escape(word) + r'"; its nearest '
                         r'lines are (.*)$', r, re.M))
                     else [f"the expectation of {word!r} does not quote three nearest lines"]
                     for word in ("checking plugin q.dll", "checking plugin " + "z" * 12 + ".dllX", "#")]
             # Of lines as alike, the first in the log's order.
             + [has_lines(*[f'EXPECTATION FAILED: the host\'s log has no line "checking plugin {wanted}"; its nearest '
                            f'lines are ' + ", ".join(f'"checking plugin {name}.dll\\r\\n"' for name in names)
                            for wanted, names in (("q.dll", ("q1", "q2", "q3")),
                                                  ("z" * 12 + ".dllX", ("q1", "q2", "z" * 12)))])]),
        Case("expect log takes only a whole line", "expect_log_whole_line.txt", status=1, areas=("scenario",),
             checks=[has_lines('EXPECTATION FAILED: the host\'s log has no line "loaded correctly (handle 1)"; it holds '
                               '"plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded '
                               'correctly (handle 1)\\r\\n"')]),

        # The host, plugin for plugin, with the simulator's own test plugins beside Tessaryn.dll.
        Case("the host scans every plugin and loads the accepted ones", "probe.txt",
             plugins=["probe", "empty", "record-only"], epilogue=["expect plugin TessarynEmpty.dll refused"],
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
        Case("a plugin the scan refused is never preloaded, and no plugin the scan left out gets a summary",
             "probe.txt", plugins=["probe-refused", "no-record"], probe="Preload=1",
             epilogue=["expect plugin TessarynProbeRefused.dll refused", "expect plugin TessarynNoRecord.dll refused"],
             checks=[tessaryn_loaded,
                     log_lines(r"plugin TessarynProbeRefused\.dll \(00000001 Registration probe 01020030\) "
                               + INCOMPATIBLE + r" 0 \(handle 0\)",
                               r"plugin TessarynNoRecord\.dll \(00000000  00000000\) no version data 0 \(handle 0\)"),
                     has_no("probe: preloading", "probe: loading", "summary: TessarynProbeRefused.dll",
                            "summary: TessarynNoRecord.dll", "TessarynNoRecord.dll: no version data\\n"),
                     lambda r: [] if "\\n\\nTessarynProbeRefused.dll v1.2.3.0: " + INCOMPATIBLE + "\\n\\n" in r
                     else ["the failure box does not list the refused probe alone"]]),
        Case("a plugin Windows cannot load is named in the host's box with its error", "probe.txt",
             plugins=["missing-dependency"], epilogue=["expect plugin TessarynMissingDependency.dll failed"],
             checks=[tessaryn_loaded,
                     log_lines(r"plugin TessarynMissingDependency\.dll \(00000001 Missing dependency 01000000\) "
                               r"couldn't load plugin 126 \(handle 2\)"),
                     has_lines("summary: TessarynMissingDependency.dll: preload none, load not loadable"),
                     lambda r: [] if "\\n\\nTessarynMissingDependency.dll v1.0.0.0: couldn't load plugin (0000007E)"
                     "\\n\\n" in r else ["the failure box does not list the plugin Windows could not load"],
                     first_screen(re.escape(f"      why: Windows found no TessarynDependency.dll, which it imports "
                                            f"(Windows error 126): {DLL_SEARCH}"))]),
        # What a modder does next: the DLL it needs put in the plugin
        # folder, where Windows never looks; then a chain of two.
        Case("a plugin whose DLL is in the plugin folder is told to put it beside the game", "probe.txt",
             plugins=["missing-dependency", "dependency"],
             epilogue=["expect plugin TessarynMissingDependency.dll failed", "expect plugin TessarynDependency.dll refused"],
             checks=[first_screen(re.escape('   TessarynDependency.dll: refused at the scan: no version data'),
                                  re.escape(f"      why: Windows found no TessarynDependency.dll, which it imports "
                                            f"(Windows error 126): {DLL_SEARCH}; TessarynDependency.dll is in the "
                                            f"plugin folder: put it beside the game's executable"))]),
        # A Debug build: refused where its runtime is missing, as on a
        # player's machine; a hazard where it is there, as on a modder's.
        Case("a debug build of a plugin is told that players lack its runtime", "probe.txt",
             plugins=["debug-build"], epilogue=["expect plugin TessarynDebugBuild.dll failed"],
             checks=[first_screen(re.escape(f"      why: Windows found no VCRUNTIME140D.dll, which it imports (Windows "
                                            f"error 126): {DLL_SEARCH}; {DEBUG_RUNTIME}"))]),
        # A hazard fails the plugin, and the run with the status of a failed plugin.
        Case("a debug build of a plugin that loads is named a hazard", "probe.txt", plugins=["debug-build"],
             beside=["debug-runtime"], status=PLUGIN_FAILED,
             checks=[first_screen(re.escape(f"== verdict: a plugin failed (exit status 4): TessarynDebugBuild.dll "
                                            f"(hazard: it imports {DEBUG_RUNTIME})"),
                                  re.escape(f"   TessarynDebugBuild.dll failed: hazard: it imports {DEBUG_RUNTIME}"),
                                  re.escape('   TessarynDebugBuild.dll ("Debug build", handle 2): loaded correctly'),
                                  re.escape(f"      hazard: it imports {DEBUG_RUNTIME}")),
                     has_lines(f"summary: TessarynDebugBuild.dll: hazard: it imports {DEBUG_RUNTIME}")]),
        # Of the DLLs it imports, the one Windows found and could not start
        # is not the one it found no file of.
        Case("a plugin whose DLLs are one Windows cannot start and one missing is told of the missing one", "probe.txt",
             plugins=["needs-refusing-dependency"], beside=["refusing-dllmain"],
             epilogue=["expect plugin TessarynNeedsRefusingDependency.dll failed"],
             checks=[first_screen(re.escape("      why: Windows found no VCRUNTIME140D.dll, which it imports "
                                            f"(Windows error 126): {DLL_SEARCH}; {DEBUG_RUNTIME}"))]),
        Case("a plugin whose DllMain refuses is told so", "probe.txt", plugins=["refusing-dllmain"],
             epilogue=["expect plugin TessarynRefusingDllMain.dll failed"],
             checks=[first_screen(re.escape('   TessarynRefusingDllMain.dll ("Refusing DllMain", handle 2): failed in '
                                            "its load: couldn't load plugin"),
                                  re.escape("      why: its DllMain, or that of a DLL it imports, returned FALSE "
                                            "(Windows error 1114)"))]),
        Case("a plugin whose DLL beside the game needs one that is missing is told the chain", "probe.txt",
             plugins=["needs-missing-dependency"], beside=["missing-dependency"],
             epilogue=["expect plugin TessarynNeedsMissingDependency.dll failed"],
             checks=[first_screen(re.escape('   TessarynNeedsMissingDependency.dll ("Needs a missing dependency", '
                                            'handle 2): failed in its load: couldn\'t load plugin'),
                                  re.escape(f"      why: Windows found no TessarynDependency.dll: it imports "
                                            f"TessarynMissingDependency.dll, which imports TessarynDependency.dll "
                                            f"(Windows error 126): {DLL_SEARCH}"))]),
        Case("the host's box lists plugins in the order they failed: the scan's, the preloads', the loads'",
             "probe.txt", plugins=[("probe", "ATessarynProbe.dll"), ("probe-two", "BTessarynProbeTwo.dll"), "empty"],
             probe="FailQuietly=1", probe_two="PreloadFalse=1",
             epilogue=["expect plugin ATessarynProbe.dll failed", "expect plugin BTessarynProbeTwo.dll failed",
                       "expect plugin TessarynEmpty.dll refused"],
             checks=[tessaryn_loaded,
                     lambda r: [] if "\\n\\nTessarynEmpty.dll v1.0.0.0: " + INCOMPATIBLE + "\\nBTessarynProbeTwo.dll "
                     "v1.2.3.0: reported as incompatible during load\\nATessarynProbe.dll v1.2.3.0: reported as "
                     "incompatible during load\\n\\n" in r else ["the box does not list the plugins in the order they "
                                                                 "failed"]]),
        # The host's own list of plugins it knows: its words for a version below
        # the list's, and a name it never takes as version-independent. Handles
        # and lines after them are given as the real host gives them.
        Case("the host refuses the plugins its own list names below their version, or as never version-independent",
             "probe.txt", plugins=[("known-below", "AKnownBelow.dll"), ("known-at", "BKnownAt.dll"),
                                   ("known-marked", "CKnownMarked.dll"), "probe"],
             epilogue=["expect plugin AKnownBelow.dll refused", "expect plugin CKnownMarked.dll refused"],
             checks=[log_lines(r"plugin AKnownBelow\.dll \(00000001 SaveTweaks 00000003\) crashes due to bad version "
                               r"data \(update past version 3\) 0 \(handle 0\)",
                               r"plugin BKnownAt\.dll \(00000001 SaveTweaks 00000004\) loaded correctly \(handle 1\)",
                               r"plugin CKnownMarked\.dll \(00000001 Starfield Engine Fixes - SFSE Plugin by LarannKiar "
                               r"01000000\) " + INCOMPATIBLE + r" 0 \(handle 0\)",
                               r"plugin Tessaryn\.dll \(.*\) loaded correctly \(handle 2\)",
                               r"plugin TessarynProbe\.dll \(.*\) loaded correctly \(handle 3\)"),
                     has_lines("probe: loading with handle 3"),
                     lambda r: [] if "\\n\\nAKnownBelow.dll v3: crashes due to bad version data (update past version 3)"
                     "\\nCKnownMarked.dll v1.0.0.0: " + INCOMPATIBLE + "\\n\\n" in r
                     else ["the failure box does not list the two the host's list refuses, alone and in order"]]),
        Case("the player answers Yes to the host's failure box", "probe.txt", plugins=["empty"],
             prelude=["host failure-box yes"], early=True, status=PLUGIN_FAILED,
             checks=[has_lines("host: the player answers Yes",
                               "== the player answers Yes: the game exits with exit code 0"),
                     has_no("host: message type 0")]),
        Case("the address library is required only by the records that ask for it", "probe.txt",
             plugins=["address-library", "empty"],
             epilogue=["expect plugin TessarynAddressLibrary.dll refused", "expect plugin TessarynEmpty.dll refused"],
             checks=[log_lines(r"plugin TessarynAddressLibrary\.dll \(.*\) disabled, address library needs to be "
                               r"updated 0 \(handle 0\)"), tessaryn_loaded,
                     has_lines(ADDRESS_LIBRARY_BOX, "host: the player answers No")]),
        Case("Yes in the address library's box opens its page and ends the game", "probe.txt",
             plugins=["address-library"], prelude=["host address-library-box yes"], early=True, status=PLUGIN_FAILED,
             checks=[has_lines(ADDRESS_LIBRARY_BOX, "host: the player answers Yes",
                               "host: the player's browser opens the address library's web page",
                               "== the player answers Yes to the address library's box: the game exits with exit "
                               "code 0"),
                     has_no("host: message type 0")]),
        # Taken away when it was never there, and then put back: the records that need it load.
        Case("the address library's file, when there, lets its records load", "probe.txt",
             plugins=["address-library"], prelude=["host address-library absent", "host address-library present"],
             checks=[log_lines(r"plugin TessarynAddressLibrary\.dll \(.*\) loaded correctly \(handle \d\)"),
                     has_no("host: box")]),
        Case("the host's rules for listeners, senders and handles", "probe.txt", plugins=["probe", "empty"],
             probe="Rules=1", epilogue=["expect plugin TessarynProbe.dll loaded", "expect plugin TessarynEmpty.dll refused"],
             checks=[probe_rules, tessaryn_loaded,
                     # The host's own answer to each, as its report says it.
                     has_lines(*[f'host: RegisterListener(handle {handle}, sender {sender}) -> {answer}'
                                 for handle, sender, answer in [
                         (2, '"SFSE"', "true: already registered, the first callback stays"),
                         (2, '"NoSuchSender"', "false: unknown sender: no plugin in the host's list has that record name"),
                         (2, '"Tessaryn.dll"', "false: unknown sender: no plugin in the host's list has that record name"),
                         (2, '"SFSE"', "false: no callback"),
                         (99, '"SFSE"', "false: handle 99 past the host's list of 2 plugin(s) and the one loading"),
                         (2, "null", "true: into the lists of handles 1, 3, 4, 5, 6, 7, 8"),
                         (2, '"Empty plugin"', "false: unknown sender: no plugin in the host's list has that record name")]]),
                     # What it holds: the three it was given, the null sender's as every plugin.
                     has_lines('      registered: listeners for "sfse", "tessaryn - sfse plugin by dovrenhal" (under '
                               'handle 0) and every plugin')]),
        probe("ReturnFalse=1", "a plugin whose load returns false is unloaded at once", status=99,
              checks=[placed_where_said(r"^probe: returning false; its listener is at (?P<address>0*(?P<hex>\w+)), "
                                        r"\+0x(?P<offset>[0-9A-F]+) of its image$",
                                        "game: CRASH: exception 0xC0000005 in TessarynProbe.dll, unloaded (at {address}, "
                                        "+0x{offset} of where it was)",
                                        "game: CRASH: execution of address 0x{hex}"),log_lines(r"plugin TessarynProbe\.dll \(.*\) reported as incompatible during load 0 "
                                r"\(handle \d\)"),
                      has_lines("host: SFSEPlugin_Load of TessarynProbe.dll returned false: unloading it",
                                "host: TessarynProbe.dll is no longer in the process"),
                      whole_first_screen(
                          re.escape("== verdict: the game crashed (exit status 99); a plugin failed: TessarynProbe.dll "
                                    "(failed in its load: reported as incompatible during load, and 1 more below); "
                                    "of 2 plugins, 1 failed"),
                          r"   CRASH: exception 0xC0000005 in TessarynProbe\.dll, unloaded \(at \w+, \+0x[0-9A-F]+ of where "
                          r"it was\)",
                          r"   CRASH: execution of address 0x\w+",
                          re.escape("   CRASH: in the step `load`, in a listener for message 0 in TessarynProbe.dll, "
                                    "which the host unloaded"),
                          re.escape("   TessarynProbe.dll failed: failed in its load: reported as incompatible during "
                                    "load"),
                          re.escape("   TessarynProbe.dll failed: the game crashed in its code"),
                          re.escape("== the plugins, in the host's order"),
                          re.escape('   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly'),
                          re.escape('      registered: a listener for "SFSE", a menu callback'),
                          re.escape('      received: message 0 from "SFSE"'),
                          re.escape('   TessarynProbe.dll ("Registration probe", handle 2): failed in its load: reported '
                                    'as incompatible during load'),
                          re.escape("      the host's log: plugin TessarynProbe.dll (00000001 Registration probe "
                                    "01020030) reported as incompatible during load 0 (handle 2)"),
                          # What it left registered, and the message it crashed in.
                          re.escape('      registered: a listener for "SFSE"'),
                          re.escape('      received: message 0 from "SFSE"'),
                          re.escape("== the trampoline pools: 65536 bytes of the branch pool and 65536 of the local "
                                    "pool left, before the host's own hooks took theirs (after the loads)"),
                          re.escape("== message boxes, in the order shown"),
                          re.escape('   1. the host: "SFSE Plugin Loader (0.2.18)": "Mods you have installed have '
                                    'failed to load correctly. Check for updates to the mods listed below.\\n\\n'
                                    'TessarynProbe.dll v1.2.3.0: reported as incompatible during load\\n\\nContinuing '
                                    'to load may result in lost save data or other undesired behavior.\\nExit game? '
                                    '(yes highly suggested)", answered No'),
                          SCREEN_LINE, HOST_LOG_LINE,
                          re.escape("== what happened"),
                          re.escape("   Tessaryn.dll: loaded correctly (handle 1)"),
                          re.escape("== the plugins' own output: 3 lines, in the details where they wrote it"))]),
        # A jump to the first byte of the unloaded image is placed in it; one to
        # the first byte past it, where nothing was mapped, in no module.
        *[probe(f"ReturnFalse=1 {key}=1", f"a jump to {edge} of an unloaded plugin's image is placed {where}",
                status=99,
                checks=[placed_where_said(r"^probe: returning false; its listener is at (?P<address>0*(?P<hex>\w+)), "
                                          r"\+0x(?P<offset>[0-9A-F]+) of its image$", crash,
                                          "game: CRASH: execution of address 0x{hex}",
                                          "game: CRASH: in the step `load`, in a listener for message 0 in " + owner),
                        # The registration is the probe's, whose load made it, wherever the listener points.
                        has_lines('      registered: a listener for "SFSE"')])
          for key, edge, where, crash, owner in [
              ("ListenerAtImageStart", "the first byte", "in it",
               "game: CRASH: exception 0xC0000005 in TessarynProbe.dll, unloaded (at {address}, +0x0 of where it was)",
               "TessarynProbe.dll, which the host unloaded\n"),
              ("ListenerAtImageEnd", "the byte past the end", "in no module",
               "game: CRASH: exception 0xC0000005 at {address}, in no module\n", "no plugin's image\n")]],
        Case("a fault inside Tessaryn's own load is caught and the next plugin loads", "own_load_fault.txt",
             plugins=["probe"],
             checks=[lambda r: [] if re.search(r"^host: SFSEPlugin_Load faulted: exception 0xC0000005 at \w+; the host's "
                                               r"guard catches it$", r, re.M) else ["no fault caught by the host"],
                     log_lines(r"plugin Tessaryn\.dll \(.*\) disabled, fatal error occurred while loading plugin 0 "
                               r"\(handle 1\)"),
                     log_lines(r"plugin TessarynProbe\.dll \(.*\) loaded correctly \(handle 2\)")]),
        probe("FaultInLoad=1", "a fault in a plugin's load is caught and the others load",
              epilogue=["expect plugin TessarynProbe.dll failed"],
              checks=[tessaryn_loaded, has_lines("probe: writing through a null pointer"),
                      log_lines(r"plugin TessarynProbe\.dll \(.*\) disabled, fatal error occurred while loading "
                                r"plugin 0 \(handle \d\)"),
                      lambda r: [] if "\\nTessarynProbe.dll v1.2.3.0: disabled, fatal error occurred while loading "
                      "plugin\\n" in r else ["the failure box does not list the plugin whose load faulted"]]),
        Case("the judge: Tessaryn.dll sends no message of its own", "probe.txt", dll="probe", probe="Rules=1",
             status=1, areas=("judge", "scenario"), checks=[has_lines("EXPECTATION FAILED: Tessaryn.dll dispatched a message of its own"),
                               first_screen(re.escape("== verdict: 1 expectation(s) failed"),
                                            re.escape("   Tessaryn.dll dispatched a message of its own"),
                                            re.escape("== the plugins, in the host's order"))]),
        probe("FaultAtMessage2=1", "a crash in a plugin's listener is placed in its module, at its offset",
              status=99,
              checks=[placed_where_said(r"^probe: its faulting write is at \+0x(?P<offset>[0-9A-F]+) of its image$",
                                        "game: CRASH: exception 0xC0000005 at TessarynProbe.dll+0x{offset} (",
                                        "game: CRASH: write of address 0x0"),
                      first_screen(re.escape("== verdict: the game crashed (exit status 99); a plugin failed: "
                                             "TessarynProbe.dll (the game crashed in its code)"))]),
        # A C++ exception out of a listener, where no guard of the host's is: the
        # game's crash, never the simulator's own catch.
        probe("ThrowAtMessage2=1", "a C++ exception thrown out of a plugin's listener crashes the game", status=99,
              checks=[has_lines("probe: throwing a C++ exception out of its listener at message 2"),
                      lambda r: [] if re.search(r"^game: CRASH: exception 0x20474343, a C\+\+ exception no frame "
                                                r"caught, out of a listener for message 2 in TessarynProbe\.dll$", r, re.M)
                      else ["the throw out of the listener is not the game's crash"],
                      has_lines("game: CRASH: in the step `data-loaded`"),
                      # A crash is no normal end: no DllMain is called.
                      has_no("gets DLL_PROCESS_DETACH")]),
        # Outside any guard the host's assertion is the game's crash, as any crash.
        probe("HandleAfterLoad=1", "GetPluginHandle after the load is the host's assertion: the game crashes",
              status=99,
              checks=[has_lines("host: ASSERTION FAILED: GetPluginHandle() called outside a plugin's SFSEPlugin_Load",
                                "host: Assertion failed in PluginManager.cpp: GetPluginHandle outside a load"),
                      lambda r: [] if re.search(r"^game: CRASH: exception 0xC000001D at tessaryn-sim\.exe\+0x[0-9A-F]+ ",
                                                r, re.M) else ["no crash by an illegal instruction after the assertion"],
                      # The host's assertion is the crash of the plugin whose call it judged.
                      first_screen(re.escape("== verdict: the game crashed (exit status 99); a plugin failed: "
                                             "TessarynProbe.dll (the game crashed in its code)")),
                      has_no("host: init complete")]),
        # A hang is named: where the main thread waits, and in whose code.
        # The plugins after it, one with a load and one without, are never reached.
        Case("a plugin whose load never returns is named as a hang, in its step and its code", "probe.txt",
             plugins=["probe", "probe-two", "record-only"], probe="HangInLoad=1", status=97, prelude=["watchdog 2"],
              checks=[lambda r: [] if re.search(r"^game: HANG: the step `load` did not end within 2 s; the game's main "
                                                r"thread is at \S+\+0x[0-9A-F]+ \(\w+\), in TessarynProbe\.dll's "
                                                r"code \(at TessarynProbe\.dll\+0x[0-9A-F]+ \(\w+\)\)$", r, re.M)
                      else ["the hang in the load is not named in its step and the plugin's code"],
                      has_lines("probe: waiting for ever in its load",
                                "== the watchdog ends the hung game with exit code 97"),
                      whole_first_screen(
                          re.escape("== verdict: the game hung (exit status 97); a plugin failed: TessarynProbe.dll "
                                    "(the game hung inside its load)"),
                          r"   HANG: the step `load` did not end within 2 s; .*",
                          re.escape("   HANG: it hangs in the SFSEPlugin_Load of TessarynProbe.dll"),
                          re.escape("   TessarynProbe.dll failed: the game hung inside its load"),
                          re.escape("== the plugins, in the host's order"),
                          re.escape('   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly'),
                          re.escape('      registered: a listener for "SFSE", a menu callback'),
                          re.escape('   TessarynProbe.dll ("Registration probe", handle 2): the game ended inside its '
                                    'load'),
                          re.escape('   TessarynProbeTwo.dll ("Second probe", handle 3): not loaded: the game ended '
                                    'before the host reached it'),
                          re.escape('   TessarynRecordOnly.dll ("Record only", handle 4): not loaded: the game ended '
                                    'before the host reached it'),
                          re.escape("== the trampoline pools: 65536 bytes of the branch pool and 65536 of the local "
                                    "pool left, before the host's own hooks took theirs (after the loads)"),
                          re.escape("== message boxes: none"),
                          SCREEN_LINE, HOST_LOG_LINE,
                          re.escape("== what happened"),
                          re.escape("   (nothing: the game ended before the loads' end)"),
                          re.escape("== the plugins' own output: 2 lines, in the details where they wrote it"))]),
        # A crash after the tasks ran is no crash in a task: the tasks' line says
        # the game ended in the last only of the task it ended in.
        *[Case(f"a crash after a plugin's {what} ran is not told as one in its tasks",
               "../../../sim/scenarios/default.txt", plugins=["probe"], probe=f"{keys} FaultAtMessage2=1", status=99,
               checks=[has_lines(f"      tasks: {line}")])
          for what, keys, line in [("tasks", "Tasks=1", "3 one-shot, 3 runs; 2 permanent, 1 run"),
                                   ("permanent task alone", "PermanentTask=1", "1 permanent, 1 run")]],
        Case("a plugin's task that never returns is named as a hang, in the frame", "../../../sim/scenarios/default.txt",
             plugins=["probe"], probe="HangInTask=1", status=97, prelude=["watchdog 2"],
             checks=[lambda r: [] if re.search(r"^game: HANG: the step `frame` did not end within 2 s; the game's main "
                                               r"thread is at .*, in TessarynProbe\.dll's code \(at "
                                               r"TessarynProbe\.dll\+0x[0-9A-F]+ ", r, re.M)
                     else ["the hang in the task is not named in its step and the plugin's code"],
                     has_lines("probe: a task that waits for ever runs"),
                     whole_first_screen(
                         re.escape("== verdict: the game hung (exit status 97); a plugin failed: TessarynProbe.dll "
                                   "(the game hung in its code)"),
                         r"   HANG: the step `frame` did not end within 2 s; .*",
                         re.escape("   HANG: it hangs in a one-shot task of TessarynProbe.dll"),
                         re.escape("   TessarynProbe.dll failed: the game hung in its code"),
                         re.escape("== the plugins, in the host's order"),
                         re.escape('   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly'),
                         re.escape('      registered: a listener for "SFSE", a menu callback'),
                         re.escape('      received: messages 0, 1 from "SFSE"'),
                         re.escape('   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly'),
                         re.escape('      registered: a listener for "SFSE"'),
                         # The run it hung in counts.
                         re.escape("      tasks: 1 one-shot, 1 run (the game hung in the last)"),
                         re.escape('      received: messages 0, 1 from "SFSE"'),
                         re.escape("== the trampoline pools: 65470 bytes of the branch pool and 65425 of the local "
                                   "pool left, after the host's own hooks took theirs"),
                         re.escape("== message boxes: none"),
                         SCREEN_LINE, HOST_LOG_LINE,
                         re.escape("== what happened"),
                         re.escape("   Tessaryn.dll: loaded correctly (handle 1)"),
                         r"== the plugins' own output: \d+ lines, in the details where they wrote it")]),
        # ExitProcess from a plugin, inside a message: the report and the rest
        # of the run's judging still come, and the exit code is the plugin's.
        probe("ExitAtMessage2=1", "a plugin that ends the process through ExitProcess still gets its report", status=7,
              checks=[first_screen(re.escape("== verdict: the run ended with exit status 7"),
                                   re.escape("   the game ended there: a plugin ends the process through ExitProcess "
                                             "with exit code 7"),
                                   re.escape('   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly')),
                      has_lines("probe: ending the process through ExitProcess(7) at message 2",
                                "== simulator exit status 7")]),
        # A game cut short with exit code 0 never passes on what it never
        # judged: each expectation left fails, and the status says so.
        probe("ExitZeroAtMessage2=1", "a plugin that ends the game with exit code 0 leaves the expectations after it "
              "failed, never passed", scenario_file="../../../sim/scenarios/default.txt", status=1,
              checks=[first_screen(re.escape("== verdict: 10 expectation(s) failed"),
                                   re.escape("   scenario.txt: line 19: `expect registrations 1`"),
                                   re.escape("      never judged: the game ended before it"),
                                   re.escape("   scenario.txt: line 36: `expect protection read-only`"),
                                   re.escape("      never judged: the game ended before it"),
                                   re.escape("   the game ended there: a plugin ends the process through ExitProcess "
                                             "with exit code 0")),
                      has_lines("probe: ending the process through ExitProcess(0) at message 2",
                                "unrun: line 19: expect registrations 1", "== simulator exit status 1")]),
        probe("TerminateAtMessage2=1", "another plugin's TerminateProcess still gets the run its report", status=8,
              checks=[first_screen(re.escape("== verdict: the run ended with exit status 8"),
                                   re.escape("   the game ended there: a plugin ends the process through "
                                             "TerminateProcess with exit code 8")),
                      in_order("host: dispatch message (2) to plugin listeners",
                               "probe: ending the process through TerminateProcess(8) at message 2")]),
        # A process that dies past every hook leaves its details: the suite
        # shows them under a verdict that says so.
        probe("DieAtOnce=1", "a game that dies before its report leaves its details, under a verdict that says so",
              status=9, areas=("judge", "host"),
              checks=[first_screen(re.escape("== verdict: the simulator ended with exit status 9 before its report, as a "
                                             "process that Windows ends at once does; its details as it left them:")),
                      has_lines("host: sending message type 2 to plugin 2", "== simulator exit status 9")]),
        # A step the simulator cannot run says so first: here a second start
        # of the game, which the host takes only once.
        Case("a step the simulator cannot run is the verdict, with its line", "probe.txt", prelude=["load"], status=3,
             fails=True, areas=("scenario", "host"),
             checks=[first_screen(re.escape("== verdict: a step the simulator cannot run (exit status 3)")),
                     has_lines('scenario: line 5: cannot run "load"')]),
        # A loud plugin: its own output stays in the details, where it wrote it.
        probe("Loud=1", "a plugin's own output stays off the first screen, whole and where it was written", areas=("judge",),
              checks=[first_screen(re.escape("== verdict: passed"),
                                   re.escape("== the plugins' own output: 5007 lines, in the details where they "
                                             "wrote it")),
                      lambda r: [f"a loud plugin's line on the first screen: {line[:60]}"
                                 for line in first_screen_of(r) if line.startswith("loud plugin")],
                      in_order('host: loading plugin "Registration probe"', "probe: loading with handle 2",
                               "loud plugin line 1 of 5000", "loud plugin line 5000 of 5000",
                               "loud plugin error line: " + "x" * 10000 + "|end",
                               'probe: RegisterListener own handle, "SFSE": true',
                               "host: SFSEPlugin_Load of TessarynProbe.dll returned true")]),
        # A file name with a blank is a plugin like any other.
        Case("a plugin whose file name holds a blank is on the first screen like any other", "probe.txt",
             plugins=[("probe", "Hello World.dll")],
             checks=[first_screen(re.escape("== verdict: passed"),
                                  re.escape('   Hello World.dll ("Registration probe", handle 1): loaded correctly')),
                     log_lines(r"plugin Hello World\.dll \(00000001 Registration probe 01020030\) loaded correctly "
                               r"\(handle 1\)")]),
        # The host's interface returns into a DLL that is no plugin: the call is
        # still the plugin's whose listener the host runs.
        Case("a plugin's call made through a helper library of its own is the plugin's",
             "../../../sim/scenarios/default.txt", plugins=["helper-user"], beside=["dependency"],
             checks=[has_lines("helper user: the library queued its task: yes", "helper user: its task runs"),
                     first_screen(*[re.escape(line) for line in [
                         '   TessarynHelperUser.dll ("Helper user", handle 2): loaded correctly',
                         '      registered: a listener for "SFSE"',
                         "      tasks: 1 one-shot, 1 run",
                         '      received: messages 0, 1, 2, 3 from "SFSE"',
                         "== the trampoline pools: 65470 bytes of the branch pool and 65425 of the local pool left, "
                         "after the host's own hooks took theirs"]])]),
        # The main thread waits inside the second probe's menu callback while
        # the first probe's own thread calls: that call is the first's.
        Case("a call from a plugin's own thread is that plugin's, while the host runs another plugin's code",
             "probe.txt", plugins=["probe", "probe-two"], probe="CallFromThread=1", probe_two="HoldInMenu=1",
             epilogue=["expect plugin TessarynProbe.dll loaded"],
             checks=[has_lines("probe two: its menu callback waits for the other probe's thread: it asked",
                               "probe: GetPluginInfo from its own thread: null"),
                     first_screen(*[re.escape(line) for line in [
                         "== the plugins, in the host's order",
                         '   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly',
                         '      registered: a listener for "SFSE", a menu callback',
                         '      received: messages 0, 1, 2, 3 from "SFSE"; 2 menu events',
                         '   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly',
                         '      registered: a listener for "SFSE"',
                         '      received: messages 0, 1, 2, 3 from "SFSE"',
                         '      refused: GetPluginInfo("asked from a thread"): null: no plugin in the host\'s list has '
                         'that record name',
                         '   TessarynProbeTwo.dll ("Second probe", handle 3): loaded correctly',
                         '      registered: a listener for "SFSE", a menu callback',
                         '      received: messages 0, 1, 2, 3 from "SFSE"; 2 menu events']],
                                  exactly="== the plugins, in the host's order")]),
        probe("MenuTwice=1", "a menu callback registered twice is called twice",
              epilogue=["expect menu-callbacks 3"],
              checks=[lambda r: [] if r.count("probe: menu callback called") == 4 else
                      [f"{r.count('probe: menu callback called')} calls of the twice-registered callback, expected 4"]]),
        # A menu's table has its name's getter at slot 3; any other is a slip.
        probe("MenuSlotZero=1", "a plugin that calls another slot of a menu's table than its name's fails",
              status=1, checks=[has_lines("probe: a menu callback calls slot 0 of the menu's table",
                                          "EXPECTATION FAILED: the plugin called a menu's table entry other than 3")]),
        # A menu event without a menu reaches every callback as a named one does.
        probe("MenuTwice=1", "a menu event without a menu reaches each menu callback, one registered twice twice",
              epilogue=["menu-null"], areas=("host", "scenario"),
              checks=[lambda r: [] if r.count("probe: menu callback called") == 6 else
                      [f"{r.count('probe: menu callback called')} calls of the twice-registered callback, expected 6"]]),
        probe("MenuInMenu=1", "a menu callback registered inside a menu event is called in that same event",
              checks=[in_order("-- menu MainMenu", "probe: the outer menu callback called",
                               "probe: the menu callback registered inside a menu event called", "-- menu PauseMenu",
                               "probe: the outer menu callback called",
                               "probe: the menu callback registered inside a menu event called")]),
        probe("EngineStrings=1", "the game's engine strings refuse a handle not null, flags, and a null release",
              status=1,
              checks=[in_order("probe: creating an engine string on a handle that is not null",
                               "probe: creating an engine string with flags 1", "probe: releasing a null handle"),
                      has_lines('EXPECTATION FAILED: CreateEngineString("fPaperDollFOV:Camera") on a handle that is '
                                'not null',
                                'EXPECTATION FAILED: CreateEngineString("fChargenFOV:Camera") with flags 1, not 0',
                                "EXPECTATION FAILED: ReleaseEngineString on a null handle: the game releases only "
                                "handles it filled")]),
        probe("StaleCollection=1", "a setting lookup in a replaced collection crashes the game",
              scenario_file="stale_collection.txt", status=99,
              checks=[lambda r: [] if re.search(r"^game: CRASH: LookupSetting\(.*a collection the game has since "
                                                r"replaced, ", r, re.M) else ["the stale lookup did not crash"],
                      # The game's crash is the plugin's whose code made the call.
                      first_screen(re.escape("== verdict: the game crashed (exit status 99); a plugin failed: "
                                             "TessarynProbe.dll (the game crashed in its code)"))]),

        # With the echo off the host still names each load's end, each plugin
        # info it answers and every call it answers with nothing, and only those.
        probe("Interfaces=1 Info=1", "with the echo off, the host still reports each load's end, each plugin info and "
              "each interface it has not",
              prelude=["echo off"], status=PLUGIN_FAILED,
              checks=[has_lines("host: QueryInterface(0) -> null", "host: QueryInterface(5) -> null",
                                'host: GetPluginInfo("No such plugin") -> null',
                                'host: GetPluginInfo("TESSARYN - SFSE PLUGIN BY DOVRENHAL") -> Tessaryn.dll\'s',
                                "host: SFSEPlugin_Load of TessarynProbe.dll returned true"),
                      has_no("host: QueryInterface(1) -> record", "-> record"),
                      # Where the host's log is, in the run's own Documents.
                      lambda r: [] if re.search(r"^host: log [A-Z]:\\.*\\Documents\\My Games\\Starfield\\SFSE\\Logs"
                                                r"\\sfse\.txt$", r, re.M) else ["the host does not say where its log is"]]),
        # The host's interfaces, as another plugin uses them.
        probe("Preload=1 Info=1 Messages=1 Pools=1 Tasks=1 Scaleform=1 Interfaces=1 DataHandler=1 PoolsAfterLoads=1 "
              "PermanentAddsPermanent=1",
              "a plugin beside Tessaryn uses every interface of the host and gets the real host's answers",
              scenario_file="interfaces.txt", epilogue=["expect plugin TessarynProbe.dll loaded"],
              checks=[tessaryn_loaded, says_exactly("probe", INTERFACES_PROBE), has_lines(INTERFACES_SUMMARY),
                      first_screen(re.escape("== verdict: passed"),
                                   re.escape("== the trampoline pools: 65414 bytes of the branch pool and 65417 of "
                                             "the local pool left, after the host's own hooks took theirs")),
                      # What it registered, queued, took, dispatched and received, and every call the host
                      # refused, with its reason: the plugins' whole section of the first screen.
                      first_screen(*[re.escape(line) for line in [
                          "== the plugins, in the host's order",
                          '   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 1): loaded correctly',
                          '      registered: a listener for "SFSE", a menu callback',
                          '      received: messages 0, 1, 2, 3 from "SFSE"; 2 menu events',
                          '   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly',
                          '      registered: listeners for "SFSE", "Registration probe", "Registration probe" (under '
                          'handle 1) and "SFSE" (under handle 3), 2 menu callbacks, 2 scaleform callbacks',
                          "      tasks: 3 one-shot, 3 runs; 3 permanent, 4 runs",
                          "      pools: branch 56 bytes in 3 blocks, local 8 bytes in 1 block",
                          '      dispatched type 78 to "No such plugin": false, reached nobody',
                          '      dispatched type 79 to "SFSE": false, reached nobody',
                          '      dispatched type 80 to "Registration probe": true, reached TessarynProbe.dll at handle 2',
                          '      dispatched type 81 to "tessaryn - sfse plugin by dovrenhal": true, reached '
                          'TessarynProbe.dll at handle 1',
                          "      dispatched type 82 to all: true, reached TessarynProbe.dll at handle 2, "
                          "TessarynProbe.dll at handle 1",
                          "      dispatched type 83 to all: false, reached nobody",
                          "      dispatched type 84 to all: false, reached nobody",
                          "      dispatched type 85 to all: false, reached nobody",
                          "      dispatched type 86 to all: false, reached nobody",
                          '      received: messages 0 (2 times), 1 (2 times), 2 (2 times), 3 (2 times) from "SFSE", 80, '
                          '81, 82 (2 times) from "Registration probe"; 4 menu events; the scaleform manager 2 times',
                          '      refused: GetPluginInfo("Tessaryn - SFSE Plugin by Dovrenhal"): null: the host answers '
                          'only after the loads',
                          "      refused: QueryInterface(0): null: the host has no such interface",
                          "      refused: QueryInterface(5): null: the host has no such interface",
                          '      refused: GetPluginInfo("SFSE"): null: no plugin in the host\'s list has that record '
                          'name',
                          '      refused: GetPluginInfo("Tessaryn.dll"): null: no plugin in the host\'s list has that '
                          'record name',
                          '      refused: GetPluginInfo("No such plugin"): null: no plugin in the host\'s list has that '
                          'record name',
                          '      refused: RegisterListener(handle 3, sender "SFSE"): false: handle 3 past the host\'s '
                          'list of 2 plugin(s)',
                          '      refused: Dispatch(handle 2, type 78, receiver "No such plugin"): false: unknown '
                          'receiver',
                          "      refused: Dispatch(handle 99, type 83, receiver all): false: the sender's handle is "
                          "past the host's listener table",
                          "      refused: Dispatch(handle 5, type 84, receiver all): false: the sender's handle names "
                          "no plugin in the host's list",
                          "      refused: Dispatch(handle 8, type 85, receiver all): false: the sender's handle names "
                          "no plugin in the host's list",
                          "      refused: Dispatch(handle 9, type 86, receiver all): false: the sender's handle is "
                          "past the host's listener table",
                          "      hazard: it adds a permanent task from inside a permanent task, which the real host "
                          "appends to the list it is walking: when that list must grow, the host reads freed memory"]],
                                   exactly="== the plugins, in the host's order"),
                      # Each dispatch's lines as the host writes them: a log line only where the host
                      # writes one (none for a handle in the table's room, 5 and its last, 8; its own
                      # for the first past it, 9), then its answer.
                      lambda r: [] if "\n" + "\n".join(DISPATCHES_PROBE) + "\n" in r
                      else ["the probe's dispatches do not get the host's lines, as it writes them"],
                      # P adds R from inside itself: the real host's hazard, named once, as it happens.
                      in_order("-- frame", "summary: TessarynProbe.dll: hazard: it adds a permanent task from inside "
                                           "a permanent task, which the real host appends to the list it is walking: "
                                           "when that list must grow, the host reads freed memory"),
                      lambda r: [] if r.count("summary: TessarynProbe.dll: hazard: it adds a permanent task from "
                                              "inside a permanent task, which the real host appends to the list it is "
                                              "walking: when that list must grow, the host reads freed memory\n") == 1
                      else ["the permanent task added by a permanent task is not named once as a hazard"],
                      nothing_before("probe: task", "frame"),
                      in_order("host: checking plugin Tessaryn.dll", "host: checking plugin TessarynProbe.dll",
                               'host: preloading plugin "Registration probe"', "host: preinit complete",
                               'host: loading plugin "Tessaryn - SFSE Plugin by Dovrenhal"',
                               "host: registering plugin listener for SFSE at 1 of 4",
                               'host: loading plugin "Registration probe"',
                               "host: unknown QueryInterface 00000000", "host: unknown QueryInterface 00000005",
                               "host: plugin 2 allocated 16 bytes from branch pool",
                               "host: plugin 2 allocated 8 bytes from local pool",
                               "host: plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                               "loaded correctly (handle 1)",
                               "host: dispatch message (0) to plugin listeners", "host: sending message type 0 to plugin 1",
                               "host: sending message type 82 to plugin 2", "host: sending message type 82 to plugin 1",
                               "host: sender is not in the list", "host: init complete"),
                      lambda r: [] if r.count("host: loaded Data\\SFSE\\Plugins\\TessarynProbe.dll") == 1 else
                      ["the probe was loaded more than once"]]),
        probe("PreloadFalse=1", "a plugin whose preload fails is taken out in the load's words, and never loaded",
              epilogue=["expect plugin TessarynProbe.dll failed"],
              checks=[tessaryn_loaded,
                      log_lines(r"plugin TessarynProbe\.dll \(.*\) reported as incompatible during load 0 "
                                r"\(handle 2\)"),
                      has_no('host: loading plugin "Registration probe"', "probe: loading"),
                      has_lines("summary: TessarynProbe.dll: preload false, load not tried",
                                "host: TessarynProbe.dll is out of the host's list after its preload"),
                      lambda r: [] if "\\nTessarynProbe.dll v1.2.3.0: reported as incompatible during load\\n" in r
                      else ["the failure box does not list the plugin whose preload failed"]]),
        Case("after a plugin that fails its load, names and handles no longer agree", "probe.txt",
             plugins=[("probe", "ATessarynProbe.dll"), ("probe-two", "BTessarynProbeTwo.dll")],
             probe="DispatchFirst=1 FailQuietly=1", probe_two="Mismatch=1",
             epilogue=["expect plugin ATessarynProbe.dll failed", "expect plugin BTessarynProbeTwo.dll loaded"],
             checks=[log_lines(r"plugin Tessaryn\.dll \(.*\) loaded correctly \(handle 3\)"),
                     # The first plugin loaded dispatches before anyone has registered anything.
                     says_exactly("probe", ["probe: Dispatch 76 before anyone listens: false",
                                            "probe: returning false before registering anything"]),
                     in_order("host: dispatch message (76) to plugin listeners", "host: no listeners registered",
                              'host: loading plugin "Second probe"'),
                     # A dispatch with no listener anywhere is refused, and so on its record.
                     has_lines("      refused: Dispatch(handle 1, type 76, receiver all): false: no listeners registered"),
                     lambda r: [] if "\\n\\nATessarynProbe.dll v1.2.3.0: reported as incompatible during load\\n" in r
                     else ["the failure box does not list the plugin whose load returned false"],
                     says_exactly("probe two", [
                         "probe two: loading with handle 2",
                         'probe two: RegisterListener own handle, "SFSE": true',
                         "probe two: RegisterListener own handle, its own name: true",
                         "probe two: RegisterListener own handle, Tessaryn's name: true",
                         "probe two: RegisterListener the name of a plugin taken out: false",
                         "probe two: the first listener got message 0 from SFSE, 0 bytes of data, none",
                         "probe two: the first listener got message 1 from SFSE, 0 bytes of data, none",
                         "probe two: the listener for Tessaryn's name got message 90 from Tessaryn - SFSE Plugin by "
                         "Dovrenhal",
                         "probe two: Dispatch 90 to all, with its own handle: true",
                         "probe two: the first listener got message 2 from SFSE, 8 bytes of data at a pointer",
                         "probe two: the first listener got message 3 from SFSE, 8 bytes of data at a pointer"])]),
        # Seen under the real host: after the first plugin is taken out, the
        # everyone-listener of the second gets both of the third's messages,
        # under the fourth's name, from the list the table's room gave it.
        Case("a listener gets another plugin's messages under a third one's name after a removal", "probe.txt",
             plugins=[("probe", "1Probe.dll"), ("talker-else", "2Else.dll"), ("talker-a", "3TalkerA.dll"),
                      ("talker-b", "4TalkerB.dll")], probe="FailQuietly=1", epilogue=["expect plugin 1Probe.dll failed"],
             checks=[says_exactly("Else", ["Else: loading with handle 2", 'Else: RegisterListener "SFSE": true',
                                           'Else: RegisterListener "Talker A": true',
                                           "Else: RegisterListener everyone: true",
                                           "Else: the everyone listener got message 92 from Talker B",
                                           "Else: the everyone listener got message 93 from Talker B",
                                           "Else: the SFSE listener got message 0 from SFSE",
                                           "Else: the SFSE listener got message 1 from SFSE",
                                           "Else: the SFSE listener got message 2 from SFSE",
                                           "Else: the SFSE listener got message 3 from SFSE"]),
                     says_exactly("Talker A", ["Talker A: loading with handle 3", "Talker A: Dispatch 92 to everyone: true",
                                               'Talker A: Dispatch 93 to "Talker A": true']),
                     in_order("host: dispatch message (92) to plugin listeners", "host: sending message type 92 to plugin 2",
                              "host: dispatched message.", "host: dispatch message (93) to plugin listeners",
                              'host: Dispatch(handle 3, type 93, length 0, receiver Talker A) -> true'),
                     lambda r: [] if "host: dispatched message.\nhost: Dispatch(handle 3, type 93" not in r
                     and not re.search(r"dispatch message \(93\)[^\n]*\n(?:(?!host: Dispatch\().*\n)*host: dispatched "
                                       r"message\.", r) else ["a dispatch to one receiver wrote \"dispatched message.\""],
                     first_screen(re.escape("== verdict: passed; of 5 plugins, 1 failed"),
                                  re.escape('   2Else.dll ("Else", handle 2): loaded correctly'),
                                  re.escape('      got message 92 from 3TalkerA.dll ("Talker A") came named "Talker B", '
                                            "the name at handle 3 of the host's list"),
                                  re.escape('      got message 93 from 3TalkerA.dll ("Talker A") came named "Talker B", '
                                            "the name at handle 3 of the host's list"),
                                  re.escape('   3TalkerA.dll ("Talker A", handle 3): loaded correctly'),
                                  re.escape('      dispatched type 92 to all: true, reached 2Else.dll at handle 2'),
                                  re.escape('      dispatched type 93 to "Talker A": true, reached 2Else.dll at handle 2'))]),
        Case("the null-sender walk loses count after a list it skips, as the host's does", "probe.txt",
             plugins=["probe-two"], probe_two="WalkSkip=1",
             checks=[tessaryn_loaded,
                     # The table's room past the plugins is walked too.
                     has_lines("host: RegisterListener(handle 2, sender null) -> true: into the lists of handles 2, 4, "
                               "5, 6, 7, 8"),
                     says_exactly("probe two", [
                         "probe two: loading with handle 2",
                         'probe two: RegisterListener own handle, "SFSE": true',
                         "probe two: RegisterListener own handle, Tessaryn's name: true",
                         "probe two: RegisterListener null sender, after listening to Tessaryn: true",
                         "probe two: the first listener got message 0 from SFSE, 0 bytes of data, none",
                         "probe two: the first listener got message 1 from SFSE, 0 bytes of data, none",
                         "probe two: the every-plugin listener registered after a skip got message 91 from Second "
                         "probe",
                         "probe two: Dispatch 91 to all: true",
                         "probe two: the first listener got message 2 from SFSE, 8 bytes of data at a pointer",
                         "probe two: the first listener got message 3 from SFSE, 8 bytes of data at a pointer"])]),
        # Permanent tasks added in the load and by a one-shot task are no hazard.
        probe("Tasks=1", "a permanent task added in a load or by a one-shot task is no hazard",
              scenario_file="interfaces.txt",
              checks=[has_lines("probe: task permanent Q, added by B runs (1), on the loading thread: yes"),
                      has_no("hazard: it adds a permanent task")]),
        probe("PoolsExact=1", "pool blocks follow each other byte for byte, and the last fills the pool exactly",
              checks=[says_exactly("probe", [
                  "probe: loading with handle 2", 'probe: RegisterListener own handle, "SFSE": true',
                  "probe: the branch pool's block of 5 starts 3 bytes after its block of 3: yes",
                  "probe: a branch block of the 65462 bytes left but the host's own: yes",
                  "probe: the local pool's block of 5 starts 3 bytes after its block of 3: yes",
                  "probe: a local block of the 65417 bytes left but the host's own: yes",
                  "probe: the first listener got message 0 from SFSE, 0 bytes of data, none",
                  "probe: the first listener got message 1 from SFSE, 0 bytes of data, none",
                  "probe: the first listener got message 2 from SFSE, 8 bytes of data at a pointer",
                  "probe: the first listener got message 3 from SFSE, 8 bytes of data at a pointer"]),
                  has_lines('summary: TessarynProbe.dll: preload true, load true; registered: a listener for "SFSE"; '
                            "pools: branch 65470 bytes in 3 blocks, local 65425 bytes in 3 blocks; received: messages "
                            '0, 1, 2, 3 from "SFSE"',
                            # The host's own hooks then fill each pool to its last byte.
                            "host: its own hooks take 66 bytes of the branch pool and 111 of the local pool: 0 and 0 "
                            "bytes left"),
                  has_no("ASSERTION"),
                  # The host prints the handle as a signed number.
                  log_lines(r"plugin -1 allocated 3 bytes from branch pool", r"plugin -1 allocated 3 bytes from local pool",
                            r"plugin 2 allocated 65417 bytes from local pool")]),
        probe("PoolsFull=1", "a plugin that fills the branch pool leaves the host's own hooks no room: the game crashes",
              status=99,
              checks=[in_order("host: ASSERTION FAILED: the host's own hooks: branch pool: 66 bytes asked with 0 left",
                               "host: Assertion failed in BranchTrampoline.cpp (187): result"),
                      lambda r: [] if re.search(r"^game: CRASH: exception 0xC000001D at tessaryn-sim\.exe\+", r, re.M)
                      else ["no crash by the host's assertion outside a guard"],
                      has_no("host: init complete", "host: its own hooks take")]),
        # The host's guard takes every exception Windows raises: a C++ throw out
        # of a preload or a load, of MinGW's or of Microsoft's compiler, is
        # caught as a fault is; one the plugin catches itself changes nothing.
        *[probe(f"{key}=1 BufferedLines=1", f"a C++ exception {how} out of a plugin's {phase} is caught by the host's "
                "guard as a fault is", epilogue=["expect plugin TessarynProbe.dll failed"],
                checks=[tessaryn_loaded,
                        has_lines(f"probe: about to throw out of its {phase}: line 1 of 3",
                                  f"probe: about to throw out of its {phase}: line 2 of 3",
                                  f"probe: about to throw out of its {phase}: line 3 of 3"),
                        lambda r, caught=caught: [] if re.search(caught, r, re.M) else ["the host's guard did not "
                                                                                        "catch the throw"],
                        log_lines(r"plugin TessarynProbe\.dll \(.*\) disabled, fatal error occurred while loading "
                                  r"plugin 0 \(handle 2\)"),
                        has_lines(f"summary: TessarynProbe.dll: {summary}"),
                        lambda r: [] if "\\nTessarynProbe.dll v1.2.3.0: disabled, fatal error occurred while loading "
                        "plugin\\n" in r else ["the failure box does not list the plugin that threw"],
                        # Its own buffered lines reach the report as the game ends normally.
                        has_lines(*[f"probe: line {n} of 3 in a buffered stream of its own" for n in (1, 2, 3)]),
                        has_lines("host: init complete")])
          for key, how, phase, caught, summary in [
              ("ThrowInPreload", "thrown", "preload", r"^host: SFSEPlugin_Preload threw a C\+\+ exception out of "
               r"itself; the host's guard catches it$", "preload fault, load not tried"),
              ("ThrowInLoad", "thrown", "load", r"^host: SFSEPlugin_Load threw a C\+\+ exception out of itself; the "
               r"host's guard catches it$", "preload true, load fault"),
              ("MsvcThrowInPreload", "of Microsoft's compiler", "preload", r"^host: SFSEPlugin_Preload faulted: "
               r"exception 0xE06D7363 at \w+; the host's guard catches it$", "preload fault, load not tried"),
              ("MsvcThrowInLoad", "of Microsoft's compiler", "load", r"^host: SFSEPlugin_Load faulted: exception "
               r"0xE06D7363 at \w+; the host's guard catches it$", "preload true, load fault")]],
        # The guard ends with the call it guards: a fault after it is the game's
        # crash, after a throw as after a fault. The plugin that throws or faults is
        # the last the host loads.
        *[Case(f"after {what} caught by the host's guard, a fault in another plugin's listener crashes the game",
               "probe.txt", plugins=[("probe", "ZTessarynProbe.dll"), "probe-two"], probe=keys,
               probe_two="FaultAtMessage2=1", status=99,
               checks=[in_order('host: loading plugin "Second probe"', 'host: loading plugin "Registration probe"',
                                caught, "probe two: writing through a null pointer at message 2", prefixes=True),
                       lambda r: [] if re.search(r"^game: CRASH: exception 0xC0000005 at TessarynProbeTwo\.dll\+0x[0-9A-F]+ ",
                                                 r, re.M) else ["the fault after the guard is not the game's crash"]])
          for what, keys, caught in [
              ("a C++ exception", "ThrowInLoad=1",
               "host: SFSEPlugin_Load threw a C++ exception out of itself; the host's guard catches it"),
              ("a fault", "FaultInLoad=1", "host: SFSEPlugin_Load faulted: exception 0xC0000005 at ")]],
        probe("CatchInLoad=1", "a C++ exception a plugin catches in its own load changes nothing",
              checks=[tessaryn_loaded, has_lines("probe: threw and caught in its load: caught by the probe"),
                      log_lines(r"plugin TessarynProbe\.dll \(.*\) loaded correctly \(handle 2\)"),
                      has_no("the host's guard catches it")]),
        # A DllMain that never returns at the game's normal end is a hang of that end, watched as a step is.
        probe("HangAtTheEnd=1", "a plugin whose DllMain never returns at the game's normal end is named as a hang "
              "of that end", status=97, prelude=["watchdog 2"], areas=("host", "scenario"),
              checks=[has_lines("probe: DllMain: DLL_PROCESS_DETACH, waiting for ever",
                                "== the watchdog ends the hung game with exit code 97"),
                      lambda r: [] if re.search(r"^game: HANG: the step `the game's normal end` did not end within 2 s",
                                                r, re.M) else ["the hang is not named as the game's normal end's"]]),
        # The game's normal end, its main function's return or a plugin's
        # ExitProcess: each plugin's DllMain at DLL_PROCESS_DETACH, its static
        # destructors, its runtime's buffers flushed, all in the report.
        # TerminateProcess, the player's Yes: none of it.
        *[probe(f"SayAtTheEnd=1 BufferedLines=1 {keys}".strip(), f"the game's end {how}: {'each plugin gets' if detach else 'no plugin gets'} "
                "DLL_PROCESS_DETACH and its static destructors", status=status, prelude=prelude,
                checks=[(has_lines if detach else has_no)(
                    "host: the game ends: TessarynProbe.dll gets DLL_PROCESS_DETACH",
                    "host: the game ends: Tessaryn.dll gets DLL_PROCESS_DETACH",
                    "probe: DllMain: DLL_PROCESS_DETACH, the process ending: yes",
                    "probe: a static object's destructor runs",
                    *[f"probe: line {n} of 3 in a buffered stream of its own" for n in (1, 2, 3)]),
                        *([in_order("probe: DllMain: DLL_PROCESS_DETACH, the process ending: yes",
                                    "probe: a static object's destructor runs", f"== simulator exit status {status}"),
                           # Once: Windows calls no DllMain a second time, and the
                           # host's line says so as the probe's own does.
                           lambda r: [f"{r.count(line)} times '{line}', expected once"
                                      for line in ("probe: DllMain: DLL_PROCESS_DETACH",
                                                   "host: the game ends: TessarynProbe.dll gets DLL_PROCESS_DETACH",
                                                   "host: the game ends: Tessaryn.dll gets DLL_PROCESS_DETACH")
                                      if r.count(line) != 1]]
                          if detach else [])])
          for keys, how, status, prelude, detach in [
              ("", "at the scenario's end", 0, [], True),
              ("ExitAtMessage2=1", "through a plugin's ExitProcess", 7, [], True),
              ("CrtExitAtMessage2=1", "through a plugin's C runtime's exit", 6, [], True),
              ("TerminateAtMessage2=1", "through a plugin's TerminateProcess", 8, [], False)]],
        *[Case(f"the game's end through {box} Yes: no plugin gets DLL_PROCESS_DETACH", "probe.txt",
               plugins=["probe", refused], probe="SayAtTheEnd=1 BufferedLines=1", prelude=[step], early=True,
               status=PLUGIN_FAILED,
               checks=[has_lines(answer),
                       has_no("gets DLL_PROCESS_DETACH", "probe: DllMain: DLL_PROCESS_DETACH",
                              "probe: a static object's destructor runs", "in a buffered stream of its own")])
          for box, refused, step, answer in [
              ("the failure box's", "empty", "host failure-box yes", "host: the player answers Yes"),
              ("the address library's box's", "address-library", "host address-library-box yes",
               "host: the player's browser opens the address library's web page")]],
        probe("FaultInPreload=1", "a fault in a plugin's preload is caught, and its load never tried",
              epilogue=["expect plugin TessarynProbe.dll failed"],
              checks=[tessaryn_loaded, has_lines("probe: writing through a null pointer in its preload"),
                      log_lines(r"plugin TessarynProbe\.dll \(.*\) disabled, fatal error occurred while loading "
                                r"plugin 0 \(handle 2\)"),
                      has_lines("summary: TessarynProbe.dll: preload fault, load not tried"),
                      has_no("probe: loading", 'host: loading plugin "Registration probe"'),
                      lambda r: [] if "\\nTessarynProbe.dll v1.2.3.0: disabled, fatal error occurred while loading "
                      "plugin\\n" in r else ["the failure box does not list the plugin whose preload faulted"]]),
        # Two plugins of one record name: every lookup by name finds the first in
        # the host's list, for either of them. The twin's listener for its own
        # name lands in the first's list, and its own list stays empty.
        Case("two plugins of one record name: every lookup by name finds the first in the host's list", "probe.txt",
             plugins=["probe", "probe-twin"], probe="OwnName=1", probe_twin="OwnName=1",
             checks=[log_lines(r"plugin TessarynProbe\.dll \(00000001 Registration probe 01020030\) loaded correctly "
                               r"\(handle 2\)",
                               r"plugin TessarynProbeTwin\.dll \(00000001 Registration probe 01020040\) loaded "
                               r"correctly \(handle 3\)"),
                     says_exactly("probe twin", [
                         "probe twin: loading with handle 3",
                         "probe twin: RegisterListener own handle, \"SFSE\": true",
                         "probe twin: RegisterListener own handle, its own name: true",
                         "probe twin: the first listener got message 0 from SFSE, 0 bytes of data, none",
                         "probe twin: GetPluginInfo of its own name: found, plugin version 0x01020030",
                         "probe twin: own listener A got message 85 from Registration probe",
                         "probe twin: the first listener got message 1 from SFSE, 0 bytes of data, none",
                         "probe twin: Dispatch 85 to all: false",
                         "probe twin: Dispatch 86 to its own name: false",
                         "probe twin: the first listener got message 2 from SFSE, 8 bytes of data at a pointer",
                         "probe twin: the first listener got message 3 from SFSE, 8 bytes of data at a pointer"]),
                     in_order("probe: GetPluginInfo of its own name: found, plugin version 0x01020030",
                              "probe: own listener A got message 85 from Registration probe",
                              "probe twin: own listener A got message 85 from Registration probe",
                              "probe: Dispatch 85 to all: true",
                              "probe: own listener A got message 86 from Registration probe",
                              "probe: Dispatch 86 to its own name: true")]),
        # The host walks the very list it sends to: a listener added to it
        # meanwhile gets the same message, after every listener before it, at a
        # message of the host's and at a plugin's dispatch alike.
        Case("a listener registered while the host walks its list gets that same message, after the ones before it",
             "probe.txt", plugins=["probe", "probe-two"], probe="ListenInMessage=1", probe_two="Preload=0",
             checks=[in_order("probe: the first listener got message 0 from SFSE, 0 bytes of data, none",
                              'probe: RegisterListener the host\'s handle, "SFSE", inside message 0: true',
                              "probe two: the first listener got message 0 from SFSE, 0 bytes of data, none",
                              "probe: the listener registered inside message 0 got message 0 from SFSE",
                              "probe: the first listener got message 1 from SFSE, 0 bytes of data, none",
                              "probe: own listener C got message 87 from Registration probe",
                              "probe: RegisterListener the host's handle, its own name, inside its dispatch: true",
                              "probe: the listener registered inside its own dispatch got message 87 from "
                              "Registration probe",
                              "probe: Dispatch 87 to all: true",
                              "probe two: the first listener got message 1 from SFSE, 0 bytes of data, none",
                              "probe: the listener registered inside message 0 got message 1 from SFSE"),
                     lambda r: [] if r.count("probe: the listener registered inside message 0 got message 0 ") == 1
                     else ["the listener registered inside message 0 did not get it exactly once"]]),
        # The host's task lock, held through a frame's tasks: a task added from
        # another thread meanwhile waits, and runs in the next frame.
        probe("TaskFromThread=1", "a task added from another thread while a frame's tasks run waits for the next frame",
              scenario_file="frames.txt",
              checks=[in_order("probe: the thread's AddTask returned while the frame's tasks ran: no",
                               "host: the frame ran 1 permanent and 1 one-shot task(s)",
                               "host: a one-shot task added by TessarynProbe.dll", "-- frame",
                               "probe: the task added from another thread runs 1 frame(s) after the frame that started "
                               "the thread")]),
        # The lock is held from the frame's first permanent task on: a task that
        # waits for a thread adding a task waits for ever, a deadlock of the game.
        probe("PermanentWaitsForThread=1", "a permanent task that waits for a thread adding a task deadlocks the game",
              scenario_file="frames.txt", status=97, prelude=["watchdog 2"],
              checks=[has_lines("probe: a permanent task waits for a thread that adds a task",
                                "game: HANG: it hangs in a permanent task of TessarynProbe.dll"),
                      has_no("probe: the thread that added a task has ended", "gets DLL_PROCESS_DETACH")]),
        Case("the null-sender walk skips a list the plugin listens in, whoever registered after it", "probe.txt",
             plugins=[("probe-two", "ATessarynProbeTwo.dll"), ("probe", "BTessarynProbe.dll")],
             probe="ListenToTessaryn=1", probe_two="WalkSkipLate=1",
             checks=[log_lines(r"plugin Tessaryn\.dll \(.*\) loaded correctly \(handle 3\)"),
                     in_order("host: RegisterListener(handle 2, sender \"Tessaryn - SFSE Plugin by Dovrenhal\") -> "
                              "true",
                              "host: RegisterListener(handle 1, sender null) -> true: into the lists of handles 2, 4, "
                              "5, 6, 7, 8, 9")]),
        # Inside a load the host's guard catches its own assertion: that plugin is
        # disabled and listed in the box, and the others go on.
        *[probe(f"{key}=1", f"an allocation past the {pool} pool's end in a load is the host's assertion, caught by "
                "its guard, and logged first", epilogue=["expect plugin TessarynProbe.dll failed"],
                checks=[tessaryn_loaded,
                        # The allocation's line comes before the host judges it.
                        in_order(f"host: plugin 2 allocated {size} bytes from {pool} pool",
                                 f"host: ASSERTION FAILED: {pool} pool: {size} bytes asked with 65536 left",
                                 "host: Assertion failed in PluginManager.cpp (870): false"),
                        lambda r: [] if re.search(r"^host: SFSEPlugin_Load faulted: exception 0xC000001D at \w+; the "
                                                  r"host's guard catches it$", r, re.M) else ["the guard did not catch it"],
                        log_lines(rf"plugin 2 allocated {size} bytes from {pool} pool",
                                  r"plugin TessarynProbe\.dll \(.*\) disabled, fatal error occurred while loading "
                                  r"plugin 0 \(handle 2\)"),
                        has_lines("summary: TessarynProbe.dll: preload true, load fault"),
                        lambda r: [] if "\\nTessarynProbe.dll v1.2.3.0: disabled, fatal error occurred while loading "
                        "plugin\\n" in r else ["the failure box does not list the plugin whose load failed its assertion"],
                        has_lines("host: init complete")])
          for key, pool, size in [("PoolOverflow", "branch", 65537), ("LocalPoolOverflow", "local", 1 << 40)]],
        # Judged as well when a plugin ends the game before the scenario's end.
        Case("the judge: Tessaryn.dll sends no message of its own, in a game a plugin ends early", "probe.txt",
             dll="probe", probe="Rules=1 ExitAtMessage2=1", status=1, early=True, fails=True, areas=("judge", "scenario"),
             checks=[has_lines("EXPECTATION FAILED: Tessaryn.dll dispatched a message of its own")]),
        Case("the judge: Tessaryn.dll takes no trampoline and queues no task", "probe.txt", dll="probe",
             probe="Pools=1 Tasks=1", status=1,
             checks=[has_lines("EXPECTATION FAILED: Tessaryn.dll took 3 block(s) from the trampoline pools, which it "
                               "has no use for",
                               "EXPECTATION FAILED: Tessaryn.dll queued 3 task(s), which it has no use for")]),

        # The load figure: the plugins' loads and starts alone are timed.
        Case("the load figure times the plugins' own loads, and none of the simulator's work", "bench_load.txt",
             checks=[has_lines("measure: the timed loads held none of the simulator's own work")]),
        # The menu and save-load figures, small: each says what it sent and how often.
        Case("the menu and save-load figures name the events they timed", "bench_load.txt",
             epilogue=["data-loaded", "bench menu 50 MainMenu", "bench menu 7 InventoryMenu", "bench saveload 30"],
             checks=[lambda r: [f"no figure line {wanted}" for wanted in (
                 r'measure: 50 "MainMenu" events: plugin [\d.]+ us each, empty callback [\d.]+ us each, ratio [\d.]+',
                 r'measure: 7 "InventoryMenu" events: plugin [\d.]+ us each, empty callback [\d.]+ us each',
                 r"measure: 30 save-game loads: with 1 sink\(s\) [\d.]+ us each, without [\d.]+ us each")
                 if not re.search("^" + wanted, r, re.M)]]),
        # Every plugin beside Tessaryn is judged as the player's game meets it.
        probe("FailQuietly=1", "a plugin whose load returns false fails the run, named on the verdict line",
              status=PLUGIN_FAILED, areas=("judge",),
              checks=[first_screen(re.escape("== verdict: a plugin failed (exit status 4): TessarynProbe.dll (failed in "
                                             "its load: reported as incompatible during load); of 2 plugins, 1 failed"),
                                   re.escape("   TessarynProbe.dll failed: failed in its load: reported as incompatible "
                                             "during load"),
                                   re.escape("== the plugins, in the host's order")),
                      has_lines("== simulator exit status 4")]),
        probe("FailQuietly=1", "a plugin whose load returns false on purpose, as the scenario says, passes",
              epilogue=["expect plugin TessarynProbe.dll failed"], areas=("judge", "scenario"),
              checks=[first_screen(re.escape("== verdict: passed; of 2 plugins, 1 failed"),
                                   re.escape("== the plugins, in the host's order"))]),
        # Tessaryn.dll's own load, as the scenario states it: a load that returned
        # false and left the process passes `expect load false`, and fails `expect load true`.
        *[Case(f"a Tessaryn.dll whose load returns false {how} `expect load {word}`", "probe.txt", dll="probe",
               probe="FailQuietly=1", epilogue=[f"expect load {word}"], status=status, fails=status == 1,
               areas=("scenario",), checks=[check])
          for word, how, status, check in [
              ("false", "passes", 0, has_no("EXPECTATION FAILED")),
              ("true", "fails", 1, has_lines("EXPECTATION FAILED: the load came to false, expected true"))]],
        probe("FailQuietly=1", "an outcome the scenario states wrongly, or of no plugin, fails on its own line",
              status=1, epilogue=['expect plugin "Registration probe" loaded', "expect plugin NoSuch.dll refused"],
              areas=("judge", "scenario"),
              checks=[first_screen(re.escape("== verdict: 2 expectation(s) failed; a plugin failed: TessarynProbe.dll "
                                             "(failed in its load: reported as incompatible during load, where the "
                                             "scenario expects loaded); of 2 plugins, 1 failed"),
                                   r"   scenario\.txt: line \d+: " + re.escape('`expect plugin "Registration probe" loaded`'),
                                   re.escape("      TessarynProbe.dll came to failed (failed in its load: reported as "
                                             "incompatible during load), expected loaded"),
                                   r"   scenario\.txt: line \d+: " + re.escape("`expect plugin NoSuch.dll refused`"),
                                   re.escape("      no plugin NoSuch.dll in the plugin folder: it holds Tessaryn.dll, "
                                             "TessarynProbe.dll"))]),
        Case("a plugin the host refuses at the scan fails the run, told why in numbers", "probe.txt", plugins=["empty"],
             status=PLUGIN_FAILED, areas=("judge", "host"),
             checks=[first_screen(re.escape("== verdict: a plugin failed (exit status 4): TessarynEmpty.dll (refused at "
                                            "the scan: " + INCOMPATIBLE + "); of 2 plugins, 1 refused by the host"),
                                  re.escape("   TessarynEmpty.dll failed: refused at the scan: " + INCOMPATIBLE),
                                  re.escape('   TessarynEmpty.dll ("Empty plugin"): refused at the scan: ' + INCOMPATIBLE),
                                  re.escape("      why: its record names runtime 1.14.0.0; the game is runtime "
                                            "1.15.222.0, and the record is not version-independent (address word "
                                            "0x00000000, structure word 0x00000000, breaking word 0x00000000)"))]),
        probe("Info=1", "a plugin the host refuses a call fails the run, with that call", status=PLUGIN_FAILED,
              areas=("judge",),
              checks=[first_screen(re.escape("== verdict: a plugin failed (exit status 4): TessarynProbe.dll (the host "
                                             'refused GetPluginInfo("Tessaryn - SFSE Plugin by Dovrenhal"): null: the '
                                             "host answers only after the loads, and ") + r"\d+" + re.escape(" more below)"),
                                   re.escape('   TessarynProbe.dll failed: the host refused GetPluginInfo("Tessaryn - SFSE '
                                             'Plugin by Dovrenhal"): null: the host answers only after the loads'),
                                   re.escape('   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly'))]),
        # A failed expectation names its step, once, with what of it failed under it.
        Case("a failed step is one failure, named by its file, line and words, its parts under it", "aspect.txt",
             "5120x1440", epilogue=["expect sites 16:9"], status=1, fails=True, areas=("judge", "scenario"),
             checks=[lambda r: [] if first_screen_of(r)[:8] == [
                 "== verdict: 1 expectation(s) failed",
                 f"   scenario.txt: line {scenario('aspect.txt').count(chr(10)) + 2}: `expect sites 16:9`",
                 *[f"      site {i} holds 39 8E 63 40, expected 39 8E E3 3F" for i in range(5)],
                 "== the plugins, in the host's order"] else [f"the first screen begins {first_screen_of(r)[:8]}"]]),

        # Every expectation, stated wrongly for a real run: each fails on a line of its own that says what the
        # run came to and what the scenario wanted.
        Case("each expectation stated wrongly fails saying what it found", "aspect.txt", "3440x1440", status=1,
             fails=True, areas=("scenario",),
             epilogue=["data-loaded", "saveload", "expect sites 01020304", "expect protection read-write",
                       "expect setting fPaperDollFOV:Camera 81", "expect setting fChargenFOV:Camera default",
                       "expect registrations 7", "expect sinks 7", "expect listeners 7", "expect own-listeners 7",
                       "expect menu-callbacks 7", "expect own-menu-callbacks 7", "expect handler-calls 7",
                       "expect load false", "expect plugin Tessaryn.dll refused", "expect box-caption Nothing",
                       "expect box-text Nothing", "expect exit 3"],
             checks=[expectation_failures(
                 *[f"site {i} holds 8E E3 18 40, expected 01 02 03 04" for i in range(5)],
                 *[f"site {i} is read-only, expected read-write" for i in range(5)],
                 "fPaperDollFOV:Camera is 80, expected 81", "fChargenFOV:Camera is 40, expected 20",
                 "registrations is 1, expected 7", "sinks is 1, expected 7", "listeners is 1, expected 7",
                 "Tessaryn.dll's listeners is 1, expected 7", "menu callbacks is 1, expected 7",
                 "Tessaryn.dll's menu callbacks is 1, expected 7", "handler calls is 1, expected 7",
                 "the load came to true, expected false", "Tessaryn.dll came to loaded (loaded correctly), expected refused",
                 "the process did not end: no fatal report", "the process did not end: no fatal report",
                 "the process did not end")]),
        # The same for what is judged as the plugin ends the process.
        judge("Box=4", "a fatal box and exit code stated wrongly fail saying what they were", status=1, fails=True,
              early=True, scenario_file="judge_box.txt", areas=("scenario",),
              # (and the text as it is, its last letter an escape at the step's very end: no failure)
              # (an escape cut short at the end is its letters as written)
              epilogue=["expect box-caption Judge probe", "expect box-text Judge probe: fatal\\n", "expect exit 3",
                        r"expect box-text Judge probe: fata\x6C", r"expect box-text Judge probe: fatal\x4"],
              checks=[expectation_failures('the box\'s caption is "Judge probe v1.0", expected "Judge probe"',
                                           'the box\'s text is "Judge probe: fatal", expected "Judge probe: fatal\\n"',
                                           "exit code 0, expected 3",
                                           'the box\'s text is "Judge probe: fatal", expected "Judge probe: fatal4"'),
                      # Each failure under the step it belongs to, judged as the process ended.
                      first_screen(re.escape("== verdict: 4 expectation(s) failed"),
                                   re.escape('   scenario.txt: line 10: `expect box-caption "Judge probe"`'),
                                   re.escape('      the box\'s caption is "Judge probe v1.0", expected "Judge probe"'),
                                   re.escape('   scenario.txt: line 11: `expect box-text "Judge probe: fatal\\n"`'),
                                   re.escape('      the box\'s text is "Judge probe: fatal", expected "Judge probe: '
                                             'fatal\\n"'),
                                   re.escape("   scenario.txt: line 12: `expect exit 3`"),
                                   re.escape("      exit code 0, expected 3")),
                      # The state as the plugin left it, at the end of a game a plugin ended, after the
                      # steps that judged that end, each named as it ran.
                      has_lines("-- expect exit 3", "site 4 (+0x4E5AC6C): 39 8E E3 3F, read-only",
                                "sinks registered: 0 (0 registrations); listeners: 0; menu callbacks: 0; game calls: 0")]),
        # A setting the game does not have is a step the simulator cannot run, not a value it misses.
        *[Case(f"{step} ... {rest} of a setting the game does not have cannot run", "aspect.txt", status=3,
               fails=True, areas=("scenario",), epilogue=[f"{step} fFPWorldFOV:Camera {rest}", "expect sinks 0"],
               checks=[first_screen(re.escape("== verdict: a step the simulator cannot run (exit status 3)")),
                       has_lines(f'scenario: line 23: cannot run "{step} fFPWorldFOV:Camera {rest}"',
                                 "unrun: line 24: expect sinks 0"), has_no("EXPECTATION FAILED"),
                       # The one step left, and nothing past the scenario's end.
                       lambda r: [] if len(re.findall("^unrun: ", r, re.M)) == 1 else ["unrun lines past the steps left"]])
          for step, rest in (("expect setting", "default"), ("setting", "missing"), ("setting", "lookup-miss"),
                             ("setting", "null-engine-string"), ("setting", "type 3"))],
        # A game a plugin ends early: the plugins beside Tessaryn summed up all the same.
        Case("a game a plugin ends early sums up each plugin beside Tessaryn", "probe.txt", plugins=["probe"],
             probe="ExitZeroAtMessage2=1", early=True, areas=("scenario",),
             checks=[lambda r: [] if re.search(r"^summary: TessarynProbe\.dll: preload \S+, load ", r, re.M)
                     else ["no summary of TessarynProbe.dll at the game's end"]]),
        # A quoted word needs no blank after it: the next word begins at once.
        probe("", "a word may follow a quoted one with no blank between", areas=("scenario",),
              epilogue=['expect plugin "TessarynProbe.dll"loaded'], checks=[has_no("EXPECTATION FAILED")]),
        # The game's calls echoed, then not, then again; the screen and the state printed when asked.
        Case("echo off hides the game's calls until echo on; screen and report print when asked", "aspect.txt",
             "3440x1440", areas=("scenario",), epilogue=["echo off", "data-loaded", "echo on", "saveload", "screen",
                                                         "report"],
             checks=[lambda r: [] if [m.start() > r.index("\n-- saveload\n") for m in re.finditer(
                         r'^game: LookupSetting\(collection, "fPaperDollFOV:Camera"\)', r, re.M)] == [True]
                     else ["the game's calls are echoed while the echo is off, or not once it is on again"],
                     has_lines("screen: 3440 x 1440"),
                     # The state once for the step, once at the game's end.
                     lambda r: [] if len(re.findall(r"^sinks registered: 1 \(1 registrations\)", r, re.M)) == 2
                     else ["the report step does not print the state"]]),
        # A watchdog of no seconds would watch nothing.
        Case("watchdog 0 cannot run", "probe.txt", prelude=["watchdog 0"], status=3, fails=True, areas=("scenario",),
             checks=[first_screen(re.escape("== verdict: a step the simulator cannot run (exit status 3)")),
                     has_lines('scenario: line 1: cannot run "watchdog 0"')]),
        # Game files written where a folder stands, and in folders not there yet.
        Case("ini write replaces a folder in the INI file's place, file makes the folders it needs", "aspect.txt",
             areas=("scenario",),
             # The switch's "=" as an escape followed by a hex digit, at the text's very end.
             prelude=["ini directory", r"ini write [Settings]\r\nbDisableFOVChange\x3D1",
                      # (a folder of two letters, as long as a step up)
                      r"file Data\Up\Deep\note.txt hello"],
             epilogue=["data-loaded", "expect setting fPaperDollFOV:Camera default",
                       "expect setting fChargenFOV:Camera default"],
             checks=[has_no("EXPECTATION FAILED", "cannot run")]),
        Case("fatal report, sites 0 and 3", "fatal_sites_0_3.txt", fatal=True),
        Case("fatal report, all sites", "fatal_all_sites.txt", fatal=True),
        Case("fatal report, no module base", "fatal_no_module.txt", fatal=True),
    ]
    return result



def areas_of(case):
    """The areas a case judges (README.md's areas; the suite's too, for a
    run of the game and one from the zip, the Wine runner's own ways of
    launching under Wine): the judge's, when the
    judge probe or a test plugin stands in Tessaryn.dll's place or the case
    is named for the judge; Tessaryn's own, alone in the game; the host's,
    beside other plugins."""
    own = case.areas or own_areas(case)
    if "scenario" not in own and case.slug() in step_representatives():
        return own + ("scenario",)
    return own


def own_areas(case):
    """The areas a case judges by what it runs, before the scenario reader's
    share of it."""
    if case.dll in ("judge", "probe") or case.name.startswith("the judge"):
        return ("judge",)
    if case.dll is None and not case.plugins and not case.beside:
        return ("plugin",)
    return ("host",)


def step_key(line):
    """The step a scenario line runs, as the scenario reader tells steps
    apart: the family's word and its own (`ini lock`, `game move-collection`),
    a setting's step by what it does to the setting (`setting missing`), or
    the one word of a step of its own (`soak`, `watchdog`, `file`)."""
    words = line.split()
    if not words or words[0].startswith("#"):
        return None
    if words[0] == "setting" and len(words) > 2:
        return "setting " + words[2]
    return " ".join(words[:2]) if words[0] in ("game", "ini", "image", "echo", "bench", "expect", "host") else words[0]


def step_cost(case):
    """What a case's run costs, as far as its steps say: the counts its
    soaks, benches and watchdogs ask for."""
    return sum(int(word) for line in case.text().splitlines() for word in line.split()[1:3] if word.isdigit())


@functools.cache
def step_representatives():
    """The cases that bring each step of the scenario language into the
    scenario reader's area: for each step that no case of that area runs,
    the cheapest case that runs it, so that a fault in any step's code
    fails the area's command."""
    every = cases()
    covered = {step_key(line) for case in every if "scenario" in (case.areas or own_areas(case))
               for line in case.text().splitlines()}
    chosen = {}
    for case in every:
        for key in {step_key(line) for line in case.text().splitlines()} - covered - {None}:
            if key not in chosen or step_cost(case) < step_cost(chosen[key]):
                chosen[key] = case
    return frozenset(case.slug() for case in chosen.values())


# Runs of their own, each judging more than one game start; (what it proves, the check of a build folder).
SPECIAL = {"scenario_language": ("the scenario language is the simulator's own", lambda b: check_steps_table(b)),
           "host_log_new_at_each_start": ("the host's log is written anew at each start, and reaches the disk as the "
                                          "host flushes it",
                                          lambda b: check_log_new_at_each_start(b)),
           "sim_zip_from_a_command_prompt": ("the simulated game's zip runs from a command prompt, and leaves the "
                                             "user's Documents alone", lambda b: check_sim_zip_from_a_command_prompt(b)),
           "sim_refuses_its_own_bad_arguments": ("the simulated game refuses each argument it cannot use in one line, "
                                                 "before any game starts", lambda b: check_sim_refuses_its_own_bad_arguments(b)),
           "ci_job_as_written": ("the readmes' GitHub Actions job, run as written, passes with a plugin that loads, "
                                 "fails at the compiler with one that does not build, and fails at the simulated "
                                 "game with one that fails to load", lambda b: check_ci_job_as_written(b)),
           "main_job_scenario_errors": ("the main job names a scenario's error in the user's own words",
                                        lambda b: check_main_job_scenario_errors(b)),
           "tail_calls_credited_to_the_plugin": ("a plugin whose every call to the host is a jump gets the same first "
                                                 "screen as without tail calls: each call is the plugin's whose "
                                                 "code the host runs", lambda b: check_tail_calls(b)),
           "report_as_json": ("the report as data: the JSON document says the verdict and each plugin's record",
                              lambda b: check_json_report(b))}
# The areas each run of its own judges.
SPECIAL_AREAS = {"scenario_language": ("scenario",), "host_log_new_at_each_start": ("host",),
                 "sim_zip_from_a_command_prompt": ("scenario", "suite"), "main_job_scenario_errors": ("scenario",),
                 "sim_refuses_its_own_bad_arguments": ("scenario",),
                 "tail_calls_credited_to_the_plugin": ("host", "judge"), "report_as_json": ("judge",),
                 "ci_job_as_written": ("release",)}
