"""A modder's plugin whose every call to the host is its function's last
(sim/plugins/TailCallPlugin.cpp), built by README.md's line (-O2), where each
such call becomes a jump, and once more without sibling calls, where none
does. The disassembly of the test's own build says which is which; then both,
each installed as MyPlugin.dll, must get the same first screen, with every
call credited to the plugin whose code the host was running."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import WineGame  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BUILDS = {"TessarynTailCalls": True, "TessarynNoTailCalls": False}  # whether its calls are jumps
# The plugin's functions the host runs, and how many host calls each ends in
# as a jump where the compiler may make them so. Dispatch takes five
# arguments, one on the stack, which a function of one argument has no room
# to pass on: it stays a call in both builds.
TAIL_JUMPS = {"SFSEPlugin_Preload": 1, "SFSEPlugin_Load": 1, "OnHostMessage": 3, "OnOwnMessage": 1, "OnMenu": 2,
              "OnScaleform": 1, "RunA": 1, "DestroyA": 1, "RunP": 1, "RunQ": 1}
INDIRECT_JUMP = re.compile(r"\bjmp\s+\*")
INDIRECT_CALL = re.compile(r"\bcall\s+\*")

PLUGIN_LINES = [
    '   MyPlugin.dll ("Tail calls", handle 1): loaded correctly',
    '      registered: listeners for "SFSE" and "Tail calls", a menu callback, a scaleform callback',
    "      tasks: 2 one-shot, 2 runs (the game crashed in the last); 2 permanent, 5 runs",
    "      pools: branch 16 bytes in 1 block, local 8 bytes in 1 block",
    "      dispatched type 500 to all: true, reached MyPlugin.dll at handle 1",
    '      dispatched type 501 to "No such plugin": false, reached nobody',
    '      received: messages 0, 1, 2, 3 from "SFSE", 500 from "Tail calls"; 3 menu events; the scaleform manager',
    '      refused: RegisterListener(handle 8, sender "SFSE"): false: handle 8 past the host\'s list of 2 plugin(s)',
    "      refused: QueryInterface(9): null: the host has no such interface",
    '      refused: GetPluginInfo("No such plugin"): null: no plugin in the host\'s list has that record name',
    '      refused: Dispatch(handle 1, type 501, receiver "No such plugin"): false: unknown receiver',
    "      hazard: it adds a permanent task from inside a permanent task, which the real host appends to the list it "
    "is walking: when that list must grow, the host reads freed memory",
    '   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", handle 2): loaded correctly',
    '      registered: a listener for "SFSE", a menu callback',
    '      received: messages 0, 1, 2, 3 from "SFSE"; 3 menu events',
]
CRASH_PLACE = "   CRASH: in the step `frame`, in a one-shot task of MyPlugin.dll"


def objdump():
    return shutil.which("x86_64-w64-mingw32-objdump") or "objdump"


def functions(disassembly):
    """Each function's instructions, by its name (demangled, without its
    namespace and arguments)."""
    found, name = {}, None
    for line in disassembly.splitlines():
        head = re.match(r"^[0-9a-f]+ <(?:\(anonymous namespace\)::)?([A-Za-z_]\w*)", line)
        if head:
            name = head[1]
            found[name] = []
        elif name and line.strip():
            found[name].append(line)
    return found


def judge_disassembly(name, disassembly, jumps):
    """The problems of one build's disassembly: with JUMPS, each function ends
    in its host calls as jumps; without, not one is a jump."""
    problems = []
    body = functions(disassembly)
    for function, wanted in TAIL_JUMPS.items():
        if function not in body:
            problems.append(f"{name}: no function {function} in its disassembly")
            continue
        seen = sum(bool(INDIRECT_JUMP.search(line)) for line in body[function])
        calls = sum(bool(INDIRECT_CALL.search(line)) for line in body[function])
        if jumps and seen != wanted:
            problems.append(f"{name}: {function} makes {seen} of its host calls as jumps, expected {wanted}")
        if not jumps and (seen != 0 or calls < wanted):
            problems.append(f"{name}: {function} makes {seen} host call(s) as jumps and {calls} as calls, "
                            f"expected none as jumps")
    return problems


def first_screen(report):
    lines = report.splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("== verdict")), 0)
    end = next((i for i, line in enumerate(lines) if line.startswith("== details")), len(lines))
    return lines[start:end]


def masked(screen):
    """The first screen without what differs from build to build and run to
    run: where in the DLL it crashed, and the run's own folder."""
    return [re.sub(r"MyPlugin\.dll\+0x[0-9A-F]+ \([0-9a-fA-F]+\)", "MyPlugin.dll+OFFSET", re.sub(
        r"^== the host's log: .*", "== the host's log: PATH", line)) for line in screen]


def judge_screen(name, code, screen):
    problems = [] if code == 99 else [f"{name}: exit status {code}, expected 99 (the crash in its task)"]
    if CRASH_PLACE not in screen:
        problems.append(f"{name}: the crash is not placed in the plugin's task: {screen[:4]}")
    head = "== the plugins, in the host's order"
    section = screen[screen.index(head) + 1:][:len(PLUGIN_LINES) + 1] if head in screen else []
    if section[:len(PLUGIN_LINES)] != PLUGIN_LINES or not section[-1].startswith("== "):
        problems.append(f"{name}: the plugins are {section}, expected {PLUGIN_LINES}")
    return problems


def judge_document(document, screen):
    """The JSON document holds what the first screen says of the plugin."""
    plugin = next((p for p in document.get("plugins", []) if p.get("file") == "MyPlugin.dll"), {})
    problems = []
    shown = [line.strip() for line in PLUGIN_LINES[1:7]]
    if plugin.get("uses") != shown:
        problems.append(f"the JSON document's uses are {plugin.get('uses')}, expected {shown}")
    registered = {"listeners": [{"sender": "SFSE", "handle": 1}, {"sender": "Tail calls", "handle": 1}],
                  "menuCallbacks": 1, "scaleformCallbacks": 1,
                  "tasks": {"oneShot": 2, "oneShotRuns": 2, "permanent": 2, "permanentRuns": 5,
                            "gameEndedIn": "one-shot"},
                  "pools": {"branchBytes": 16, "branchBlocks": 1, "localBytes": 8, "localBlocks": 1}}
    if plugin.get("registered") != registered:
        problems.append(f"the JSON document's registered is {plugin.get('registered')}, expected {registered}")
    received = {"messages": [{"sender": "SFSE", "type": t, "count": 1} for t in (0, 1, 2, 3)]
                + [{"sender": "Tail calls", "type": 500, "count": 1}], "menuEvents": 3, "scaleformManagers": 1}
    if plugin.get("received") != received:
        problems.append(f"the JSON document's received is {plugin.get('received')}, expected {received}")
    if len(plugin.get("refusedCalls", [])) != 4 or len(plugin.get("hazards", [])) != 1:
        problems.append(f"the JSON document's refusals and hazards are {plugin.get('refusedCalls')}, "
                        f"{plugin.get('hazards')}")
    return problems


def check_tail_calls(build_dir):
    sim = os.path.join(build_dir, "sim")
    problems, screens = [], {}
    for name, jumps in BUILDS.items():
        obj = os.path.join(sim, "CMakeFiles", f"{name}.dir", "plugins", "TailCallPlugin.cpp.obj")
        disassembly = subprocess.run([objdump(), "-d", "-C", obj], capture_output=True, text=True)
        problems += judge_disassembly(name, disassembly.stdout, jumps) if disassembly.returncode == 0 \
            else [f"{name}: objdump failed on {obj}: {disassembly.stderr.strip()}"]
    with open(os.path.join(HERE, "scenarios", "tail_calls.txt")) as f:
        scenario = f.read()
    with tempfile.TemporaryDirectory() as folder, WineGame(build_dir) as game, game.screen("2560x1080"):
        for name in BUILDS:
            path = os.path.join(folder, f"{name}.json")
            code, report, _ = game.run(scenario, plugins=[(os.path.join(sim, f"{name}.dll"), "MyPlugin.dll")],
                                       json=path)
            screens[name] = first_screen(report)
            problems += judge_screen(name, code, screens[name])
            if not os.path.isfile(path):
                problems.append(f"{name}: no JSON document")
                continue
            with open(path, encoding="utf-8") as f:
                problems += judge_document(json.load(f), screens[name])
    jumps, calls = (masked(screens[name]) for name in BUILDS)
    if jumps != calls:
        differ = next(i for i, (a, b) in enumerate(zip(jumps + [""], calls + [""])) if a != b)
        problems.append(f"the two builds' first screens differ at line {differ + 1}: {jumps[differ:differ + 1]} "
                        f"against {calls[differ:differ + 1]}")
    return problems
