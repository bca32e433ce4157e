"""The end-to-end checks that take more than one game start, or none: each
takes the build folder and returns its problems."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import WineGame, at_the_prompt  # noqa: E402
from wine.launch import WINES_OWN_LINE  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "release"))
import scenario_language  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")


def read_log(game):
    return game.host_log()


def check_log_new_at_each_start(build_dir):
    """Game starts in one Wine prefix. The second start's sfse.txt holds none
    of the first one's lines, and ends as the host's flush leaves it, at
    "init complete". A start that Tessaryn's own fatal box ends leaves only
    whole 4 KiB blocks of the log: none for a short log, two after a hundred
    plugin files; the host flushes only after "init complete", and at the
    game's normal end, which brings the lines written after it."""
    sim = os.path.join(build_dir, "sim")
    with WineGame(build_dir) as game, game.screen("2560x1080"):
        game.run("load\n", plugins=[os.path.join(sim, "TessarynProbe.dll")])
        game.run("load\n")
        text = (read_log(game) or b"").decode("utf-8", "replace")
        game.run("image sites-0-3\nload\n")
        fatal = read_log(game)
        # The failure box's Yes ends the game after the host's flush.
        game.run("host failure-box yes\nload\n", plugins=[os.path.join(sim, "TessarynEmpty.dll")])
        yes = (read_log(game) or b"").decode("utf-8", "replace")
        # The game's normal end flushes what came after "init complete".
        game.run("load\ndata-loaded\n")
        ended = (read_log(game) or b"").decode("utf-8", "replace")
        # More than two blocks of log before Tessaryn's fatal box: whole
        # blocks reach the disk, the rest is lost with the process.
        junk = "".join(f"file Data\\SFSE\\Plugins\\junk{i:03}.dll x\n" for i in range(100))
        game.run(junk + "image sites-0-3\nload\n")
        blocks = read_log(game) or b""
        # A plugin's ExitProcess inside a message: the C runtime's exit
        # flushes the whole log, up to the message it was in.
        game.run("file Data\\SFSE\\Plugins\\TessarynProbe.ini [Probe]\\r\\nExitAtMessage2=1\\r\\n\nload\n"
                 "data-loaded\n", plugins=[os.path.join(sim, "TessarynProbe.dll")])
        exited = (read_log(game) or b"").decode("utf-8", "replace")
    return judge_logs(text, fatal, yes, ended, blocks, exited)


# The host's first five lines: its version, the time and the version Windows
# reports, its own base and the game's, and the game folder's plugin folder,
# twice.
LOG_HEAD = re.compile(r"SFSE runtime: initialize \(version = 0\.2\.18 010F0DE0 \d{4}-\d\d-\d\d \d\d:\d\d:\d\d, "
                      r"os = [1-9]\d*\.\d+ \([1-9]\d*\)\)\r\n"
                      r"imagebase = [0-9A-F]{16}\r\nreloc mgr imagebase = [0-9A-F]{16}\r\n"
                      r"plugin directory = (?P<folder>[A-Za-z]:\\[^\r\n]*\\Data\\SFSE\\Plugins\\)\r\n"
                      r"scanning plugin directory (?P=folder)\r\n")


def judge_logs(text, fatal, yes, ended, blocks, exited):
    """The problems of the logs those starts left: TEXT the second start's,
    FATAL (bytes, or None) a start Tessaryn's fatal box ended, YES a start
    the failure box's Yes ended, ENDED a start that went on past "init
    complete" to the game's normal end, BLOCKS (bytes) a start ended early
    after more than two blocks of log, EXITED a start a plugin's ExitProcess
    ended inside message 2."""
    problems = []
    if "Tessaryn.dll" not in text:
        problems.append("the second start wrote no log")
    if "TessarynProbe.dll" in text:
        problems.append("the second start's log still holds the first start's line for TessarynProbe.dll")
    head = LOG_HEAD.match(text)
    # The game folder's sfse.ini, read last before init complete.
    config = head and "\r\nconfig path = " + head["folder"].removesuffix("Plugins\\") + "sfse.ini\r\ninit complete\r\n"
    if not head or not text.endswith(config):
        problems.append(f"the log of a start that ended does not run from its head to init complete: "
                        f"{text[:80]!r} ... {text[-40:]!r}")
    if "plugin TessarynEmpty.dll (00000001 Empty plugin 01000000) disabled, incompatible with current version of " \
            "the game 0 (handle 0)\r\n" not in yes or "\r\ninit complete\r\n" in yes:
        problems.append(f"after the failure box's Yes the log does not end at the loads' lines: {yes[-120:]!r}")
    if fatal != b"":
        problems.append(f"after Tessaryn's fatal box the log holds {None if fatal is None else len(fatal)} bytes, "
                        f"expected an empty file, as the host's unflushed buffer leaves it")
    if not ended.endswith("\r\ndispatched message.\r\n") or "dispatch message (3) to plugin listeners" not in ended:
        problems.append(f"at the game's normal end the log does not hold message 3's lines: {ended[-120:]!r}")
    if not exited.endswith("\r\ndispatch message (2) to plugin listeners\r\nsending message type 2 to plugin 1\r\n"
                           "sending message type 2 to plugin 2\r\n"):
        problems.append(f"after a plugin's ExitProcess at message 2 the log does not end at that message's lines: "
                        f"{exited[-120:]!r}")
    # A block is 4,096 characters before each line end becomes CR LF; the
    # hundred plugin files fill two of them.
    characters = len(blocks.replace(b"\r\n", b"\n"))
    if characters < 8192 or characters % 4096 != 0 or not blocks.startswith(b"SFSE runtime: initialize"):
        problems.append(f"a start ended by Tessaryn's fatal box after {len(blocks)} bytes of log: expected two or "
                        f"more whole blocks of 4096 characters before CR LF, from the log's head")
    # Each block once: the host's buffer writes a block and lets it go.
    checked = re.findall(rb"^checking plugin (junk\d{3}\.dll)\r$", blocks, re.M)
    if len(set(checked)) != len(checked):
        problems.append(f"a start ended by Tessaryn's fatal box wrote the log's lines more than once: "
                        f"{len(checked)} lines checking {len(set(checked))} plugin files")
    return problems


# Runs that end each other way, and what their JSON document says of it:
# (the probe's key, the scenario's steps, verdict, verdictLine, exit status,
# and the fields of the document that tell how it ended, as judged by
# differences()).
JSON_ENDS = [
    ("HangInLoad=1", "watchdog 1\nload\n", "hung", "the game hung (exit status 97); a plugin failed: "
     "TessarynProbe.dll (the game hung inside its load)", 97,
     {"crash": [re.compile(r"HANG: the step `load` did not end within 1 s; .*, in TessarynProbe\.dll's code .*"),
                "HANG: it hangs in the SFSEPlugin_Load of TessarynProbe.dll"],
      "gameEnd": None, "failedExpectations": [],
      # The hang is the probe's alone: Tessaryn.dll beside it passes.
      "plugins": [{"file": "Tessaryn.dll", "outcome": "loaded", "verdict": "passed", "failures": []},
                  {"file": "TessarynProbe.dll", "outcome": "unfinished", "phase": "load", "verdict": "failed",
                   "failures": ["the game hung inside its load"]}]}),
    ("FaultAtMessage2=1", "load\ndata-loaded\n", "crashed", "the game crashed (exit status 99); a plugin failed: "
     "TessarynProbe.dll (the game crashed in its code)", 99,
     {"crash": [re.compile(r"CRASH: exception 0xC0000005 at TessarynProbe\.dll\+0x[0-9A-F]+ \(\w+\)"),
                "CRASH: write of address 0x0",
                "CRASH: in the step `data-loaded`, in a listener for message 2 in TessarynProbe.dll"],
      "gameEnd": None, "failedExpectations": [],
      "plugins": [{"file": "Tessaryn.dll", "outcome": "loaded", "verdict": "passed", "failures": []},
                  {"file": "TessarynProbe.dll", "outcome": "loaded", "verdict": "failed",
                   "failures": ["the game crashed in its code"]}]}),
    ("ExitAtMessage2=1", "load\ndata-loaded\n", "ended", "the run ended with exit status 7", 7,
     {"crash": [], "gameEnd": {"how": "a plugin ends the process through ExitProcess", "exitCode": 7},
      "failedExpectations": []}),
    ("Info=0", "load\nexpect log no such line\n", "failed", "1 expectation(s) failed", 1,
     {"crash": [], "gameEnd": None,
      "failedExpectations": [{"file": "scenario.txt", "line": 3, "step": 'expect log "no such line"',
                              "details": [re.compile(r'the host\'s log has no line "no such line"; its nearest lines '
                                                     r'are .*')]}],
      # A failed expectation is Tessaryn's part: the probe beside it passes.
      "plugins": [{"file": "Tessaryn.dll", "verdict": "failed", "failures": []},
                  {"file": "TessarynProbe.dll", "verdict": "passed", "failures": []}]}),
]


def probe_scenario(keys, steps):
    return f"file Data\\SFSE\\Plugins\\TessarynProbe.ini [Probe]\\r\\n{keys}\\r\\n\n{steps}"


def differences(found, wanted, where="the document"):
    """Where FOUND differs from WANTED: a dict of WANTED names the fields it
    judges, a list must have as many entries, each judged against its own
    in order, a compiled pattern must match the whole string, anything else
    must be equal, of the same type (1 is not true)."""
    if isinstance(wanted, dict):
        if not isinstance(found, dict):
            return [f"{where} is {found!r}, expected an object"]
        problems = []
        for key, value in wanted.items():
            if key not in found:
                problems.append(f"{where} has no {key}")
            else:
                problems += differences(found[key], value, f"{where}'s {key}")
        return problems
    if isinstance(wanted, list):
        if not isinstance(found, list) or len(found) != len(wanted):
            return [f"{where} is {found!r}, expected {len(wanted)} entries"]
        return [problem for i, (one, value) in enumerate(zip(found, wanted))
                for problem in differences(one, value, f"{where}[{i}]")]
    if isinstance(wanted, re.Pattern):
        return [] if isinstance(found, str) and wanted.fullmatch(found) else \
            [f"{where} is {found!r}, expected one like {wanted.pattern!r}"]
    return [] if found == wanted and type(found) is type(wanted) else [f"{where} is {found!r}, expected {wanted!r}"]


def check_json_report(build_dir):
    """The report as data: a run with a plugin whose load returns false,
    read back as JSON, says the verdict and that plugin's record as the
    first screen does; runs that hang, crash, end the process or fail an
    expectation each say so."""
    sim = os.path.join(build_dir, "sim")
    with tempfile.TemporaryDirectory() as folder, WineGame(build_dir) as game, game.screen("2560x1080"):
        def run(scenario, plugins):
            path = os.path.join(folder, "result.json")
            code, _, _ = game.run(scenario, plugins=plugins, json=path)
            if not os.path.isfile(path):
                return code, None
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
            os.remove(path)
            return code, document
        code, document = run(probe_scenario("FailQuietly=1", "load\ndata-loaded\nmenu MainMenu\nsaveload\n"),
                             [(os.path.join(sim, "TessarynProbe.dll"), "Hello World.dll")])
        problems = judge_json(document, code) if document else [f"no JSON document (exit status {code})"]
        for keys, steps, verdict, line, status, fields in JSON_ENDS:
            code, document = run(probe_scenario(keys, steps), [os.path.join(sim, "TessarynProbe.dll")])
            problems += judge_json_end(document, code, keys, verdict, line, status, fields)
    return problems


def judge_json_end(document, code, keys, verdict, line, status, fields=None):
    """The problems of the JSON document of a run of the probe with KEYS,
    which must end with VERDICT, its LINE and exit status STATUS, and hold
    FIELDS."""
    if document is None:
        return [f"{keys}: no JSON document (exit status {code})"]
    found = (document.get("verdict"), document.get("verdictLine"), document.get("exitStatus"), code)
    problems = [] if found == (verdict, line, status, status) else \
        [f"{keys}: the JSON document says {found[:3]} (exit status {code}), expected {(verdict, line, status)}"]
    return problems + [f"{keys}: {problem}" for problem in differences(document, fields or {})]


# Every field of the document, and of each plugin's record, in the order written.
DOCUMENT_FIELDS = ["verdict", "verdictLine", "exitStatus", "failedExpectations", "crash", "gameEnd", "plugins", "pools",
                   "boxes", "screen", "hostLog", "hostLogKept", "whatHappened", "soak", "pluginOutputLines"]
PLUGIN_FIELDS = ["file", "name", "handle", "outcome", "phase", "hostWords", "hostLine", "why", "refusedCalls",
                 "senderNames", "uses", "registered", "received", "hazards", "verdict", "failures"]


def registered(listeners=(), menu=0):
    return {"listeners": list(listeners), "menuCallbacks": menu, "scaleformCallbacks": 0,
            "tasks": {"oneShot": 0, "oneShotRuns": 0, "permanent": 0, "permanentRuns": 0, "gameEndedIn": ""},
            "pools": {"branchBytes": 0, "branchBlocks": 0, "localBytes": 0, "localBlocks": 0}}


# The document of the run judge_json judges: the probe, as Hello World.dll,
# returns false from its load; Tessaryn.dll loads, gets messages 0 to 3, a
# MainMenu event and a save-game load.
JSON_DOCUMENT = {
    "verdict": "failed",
    "verdictLine": "a plugin failed (exit status 4): Hello World.dll (failed in its load: reported as incompatible "
                   "during load); of 2 plugins, 1 failed",
    "exitStatus": 4, "failedExpectations": [], "crash": [], "gameEnd": None,
    "plugins": [
        {"file": "Hello World.dll", "name": "Registration probe", "handle": 1, "outcome": "failed", "phase": "load",
         "hostWords": "reported as incompatible during load",
         "hostLine": "plugin Hello World.dll (00000001 Registration probe 01020030) reported as incompatible during "
                     "load 0 (handle 1)", "why": "", "refusedCalls": [], "senderNames": [], "uses": [],
         "registered": registered(), "received": {"messages": [], "menuEvents": 0, "scaleformManagers": 0},
         "hazards": [], "verdict": "failed", "failures": ["failed in its load: reported as incompatible during load"]},
        {"file": "Tessaryn.dll", "name": "Tessaryn - SFSE Plugin by Dovrenhal", "handle": 2, "outcome": "loaded",
         "phase": "", "hostWords": "loaded correctly",
         "hostLine": "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly "
                     "(handle 2)", "why": "", "refusedCalls": [], "senderNames": [],
         "uses": ['registered: a listener for "SFSE", a menu callback',
                  'received: messages 0, 1, 2, 3 from "SFSE"; a menu event'],
         "registered": registered([{"sender": "SFSE", "handle": 2}], menu=1),
         "received": {"messages": [{"sender": "SFSE", "type": t, "count": 1} for t in range(4)], "menuEvents": 1,
                      "scaleformManagers": 0},
         "hazards": [], "verdict": "passed", "failures": []}],
    "pools": {"branchLeft": 65470, "localLeft": 65425, "ownHooksTook": True},
    "boxes": [{"owner": "the host", "caption": "SFSE Plugin Loader (0.2.18)",
               "text": re.compile(r"Mods you have installed .*\n\nHello World\.dll v1\.2\.3\.0: reported as "
                                  r"incompatible during load\n\nContinuing .*", re.S),
               "answer": "No"}],
    "screen": {"width": 2560, "height": 1080},
    # The run's own Documents, kept (the suite's runs keep their folder).
    "hostLog": re.compile(r".*\\tessaryn-game-[^\\]+\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse\.txt"),
    "hostLogKept": True,
    "whatHappened": ["Tessaryn.dll: loaded correctly (handle 2)",
                     "message 2: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40; the save-load sink registered now (1 "
                     "registration(s) in all)",
                     "MainMenu at 2560x1080: five sites written, 2.370370 (64:27)",
                     # The sink told once, at the line after its registration.
                     "save-game load: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40"],
    "soak": [],
    "pluginOutputLines": 1,
}


def judge_json(document, code):
    """The problems of the JSON document of that run (exit status CODE):
    every field as JSON_DOCUMENT has it, and no other."""
    problems = [] if code == 4 else [f"exit status {code}, expected 4: a plugin failed"]
    if list(document) != DOCUMENT_FIELDS:
        problems.append(f"the document's fields are {list(document)}, expected {DOCUMENT_FIELDS}")
    for plugin in document.get("plugins", []):
        if list(plugin) != PLUGIN_FIELDS:
            problems.append(f"{plugin.get('file')}'s record has the fields {list(plugin)}, expected {PLUGIN_FIELDS}")
    return problems + differences(document, JSON_DOCUMENT)


def sim_zip(build_dir):
    dist = os.path.join(build_dir, "dist")
    return os.path.join(dist, next(name for name in sorted(os.listdir(dist)) if name.startswith("Tessaryn-sim-")))


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names) if os.path.isdir(folder) else []


def check_sim_zip_from_a_command_prompt(build_dir):
    """The simulated game's zip as a modder on Windows uses it: unzipped into
    a fresh folder, run through `cmd /c` from there with a plugin of theirs
    (no Python, no project file on its path): the first screen, the exit
    status, the JSON document; and a run whose plugin writes through the
    shell's Documents leaves the user's own Documents untouched."""
    probe = os.path.join(build_dir, "sim", "TessarynProbe.dll")
    with tempfile.TemporaryDirectory() as folder, WineGame(build_dir) as game, game.screen("2560x1080"):
        with zipfile.ZipFile(sim_zip(build_dir)) as archive:
            archive.extractall(folder)
        os.makedirs(os.path.join(folder, "mods"))
        shutil.copy(probe, os.path.join(folder, "mods", "TessarynProbe.dll"))
        unzipped = files_under(folder)
        plain = at_the_prompt(game, folder, "tessaryn-sim.exe --plugin mods\\TessarynProbe.dll --json result.json")
        document = None
        if os.path.isfile(os.path.join(folder, "result.json")):
            with open(os.path.join(folder, "result.json"), encoding="utf-8") as f:
                document = json.load(f)
        left = [name for name in files_under(folder) if name not in unzipped]
        # As Notepad or PowerShell saves it: a byte-order mark, CR LF line ends; and the last line's end
        # converted once more (CR CR LF), as a copy through a second CR LF conversion writes it.
        with open(os.path.join(folder, "my-test.txt"), "wb") as f:
            f.write(b"\xef\xbb\xbffile Data\\SFSE\\Plugins\\TessarynProbe.ini [Probe]\\r\\nWriteDocuments=1\\r\\n\r\n"
                    b"load\r\nexpect log init complete\r\r\n")
        # The screen it is on, asked for exactly, is taken.
        kept = at_the_prompt(game, folder, "tessaryn-sim.exe --scenario my-test.txt --plugin mods\\TessarynProbe.dll "
                                          "--keep kept --resolution 2560x1080")
        documents = files_under(game.prefix.documents())
        with open(os.path.join(folder, "die.txt"), "w") as f:
            f.write("file Data\\SFSE\\Plugins\\TessarynProbe.ini [Probe]\\r\\nDieAtOnce=1\\r\\n\nload\ndata-loaded\n")
        died = at_the_prompt(game, folder, "tessaryn-sim.exe --scenario die.txt --plugin mods\\TessarynProbe.dll")
        # Another build of the plugin under test: the game loads the one --dll gives, never the copy that lies
        # in the program's own Data folder.
        os.makedirs(os.path.join(folder, "other"))
        shutil.copy(os.path.join(build_dir, "sim", "TessarynRecordOnly.dll"), os.path.join(folder, "other",
                                                                                         "Tessaryn.dll"))
        other = at_the_prompt(game, folder, "tessaryn-sim.exe --dll other\\Tessaryn.dll")
        # A plugin whose DLL is missing, then with that DLL beside the program, as the readme tells.
        shutil.copy(os.path.join(build_dir, "sim", "TessarynMissingDependency.dll"), os.path.join(folder, "mods"))
        needing = at_the_prompt(game, folder, "tessaryn-sim.exe --plugin mods\\TessarynMissingDependency.dll")
        shutil.copy(os.path.join(build_dir, "sim", "TessarynDependency.dll"), folder)
        needed = at_the_prompt(game, folder, "tessaryn-sim.exe --plugin mods\\TessarynMissingDependency.dll")
        os.remove(os.path.join(folder, "TessarynDependency.dll"))
        helped = at_the_prompt(game, folder, "tessaryn-sim.exe --help")
        steps = at_the_prompt(game, folder, "tessaryn-sim.exe --steps")
        with open(os.path.join(folder, "Tessaryn-sim-SCENARIOS.txt"), encoding="ascii", newline="") as f:
            language = f.read()
        with open(os.path.join(folder, "Tessaryn-sim-JSON.txt"), encoding="ascii", newline="") as f:
            fields = f.read()
        kept_files = files_under(os.path.join(folder, "kept"))
        profile = os.path.dirname(game.prefix.documents())
        runs_left = [name for temporary in (os.path.join(profile, "Temp"), os.path.join(profile, "AppData", "Local",
                                                                                         "Temp"))
                     if os.path.isdir(temporary) for name in os.listdir(temporary) if name.startswith("tessaryn-game-")]
    problems = judge_sim_zip_runs(plain.code, plain.out, document, left, kept.code, kept.out, documents, kept_files,
                                  runs_left) + judge_died(died.code, died.out) + \
        judge_dependency_runs(needing.code, needing.out, needed.code, needed.out) + judge_other_build(other.out) + \
        judge_help(helped.code, helped.out, helped.err) + \
        judge_language(helped.out, steps.code, steps.out, language) + judge_json_fields(document, fields)
    # What the program said, when it said what the judging does not read.
    said = [line for line in (plain.err + kept.err).splitlines() if line.strip()]
    return problems + ([f"the program said: {said}"] if problems and said else [])


def check_sim_refuses_its_own_bad_arguments(build_dir):
    """The simulated game's zip, unzipped, given each argument it cannot
    use: each is refused in one line with exit status 2 before any game
    starts; and the same folder without its own Tessaryn.dll refuses a run
    that names no other build, and runs one that does."""
    probe = os.path.join(build_dir, "sim", "TessarynProbe.dll")
    with tempfile.TemporaryDirectory() as folder, WineGame(build_dir) as game, game.screen("2560x1080"):
        with zipfile.ZipFile(sim_zip(build_dir)) as archive:
            archive.extractall(folder)
        os.makedirs(os.path.join(folder, "mods", "Folder.dll"))
        shutil.copy(probe, os.path.join(folder, "mods", "TessarynProbe.dll"))
        # Files named ".dll" alone: a name Windows loads as any other.
        shutil.copy(probe, os.path.join(folder, ".dll"))
        shutil.copy(probe, os.path.join(folder, "mods", ".dll"))
        with open(os.path.join(folder, "latin1.txt"), "wb") as f:
            f.write("# caf\u00e9\nload\n".encode("latin-1"))
        with open(os.path.join(folder, "utf16.txt"), "wb") as f:
            f.write("load\r\n".encode("utf-16"))
        with open(os.path.join(folder, "bad.txt"), "w") as f:
            f.write("load\nexpect listeners many\n")
        # Each refusal is a run of its own, none changes the folder: they run side by side.
        with ThreadPoolExecutor(6) as pool:
            said = list(pool.map(lambda args: at_the_prompt(game, folder, "tessaryn-sim.exe " + args),
                                 [args for args, _ in PROGRAM_REFUSALS] + GAME_MODE_REFUSALS))
        refusals = [(args, wanted, refused.code, refused.out, refused.err)
                    for (args, wanted), refused in zip(PROGRAM_REFUSALS, said)]
        # The game's own mode, as the set-up starts it: its usage first, then the steps' table.
        refusals += [(args, GAME_MODE_USAGE, refused.code, refused.out, refused.err.split("\n\n")[0])
                     for args, refused in zip(GAME_MODE_REFUSALS, said[len(PROGRAM_REFUSALS):])]
        plugins = os.path.join(folder, "Data", "SFSE", "Plugins")
        os.makedirs(os.path.join(folder, "other"))
        os.replace(os.path.join(plugins, "Tessaryn.dll"), os.path.join(folder, "other", "Tessaryn.dll"))
        unsaid = at_the_prompt(game, folder, "tessaryn-sim.exe")
        refusals.append(("(no Tessaryn.dll beside it)", NO_OWN_DLL, unsaid.code, unsaid.out, unsaid.err))
        given = at_the_prompt(game, folder, "tessaryn-sim.exe --dll other\\Tessaryn.dll")
    problems = judge_refusals(refusals)
    if given.code != 0 or not given.out.startswith("== verdict: passed"):
        problems.append(f"tessaryn-sim.exe --dll other\\Tessaryn.dll, with no Tessaryn.dll of its own: exit status "
                        f"{given.code}, {given.out.splitlines()[:1]} {given.err.strip()!r}, expected a run that passes")
    return problems


# What the program says when its own folder holds no Tessaryn.dll and no
# --dll names one.
NO_OWN_DLL = "Data\\SFSE\\Plugins: give the plugin under test with --dll"
# The resolution's own refusal, for the value shown.
BAD_RESOLUTION = "tessaryn-sim: the resolution must be WIDTHxHEIGHT in pixels, such as 3440x1440 (got '{}')"
OTHER_SCREEN = ("tessaryn-sim: the screen is 2560x1080 and this program cannot change its size: run at that size, or "
                "give no --resolution")


# The program's own arguments that cannot be used, from the unzipped
# folder, and what it says of each: one line, exit status 2.
PROGRAM_REFUSALS = [
    ("--plugin mods\\NoSuch.dll", "tessaryn-sim: no such file mods\\NoSuch.dll (for --plugin)"),
    ("--plugin scenarios\\default.txt", "tessaryn-sim: scenarios\\default.txt is not a .dll file (for --plugin)"),
    ("--plugin Data\\SFSE\\Plugins\\Tessaryn.dll",
     "tessaryn-sim: --plugin Data\\SFSE\\Plugins\\Tessaryn.dll would take the place of Tessaryn.dll, the plugin "
     "under test: give another build of it with --dll"),
    ("--keep mods", "tessaryn-sim: mods is there already: --keep makes a folder of its own"),
    ("--plugin mods\\TessarynProbe.dll --plugin MODS\\tessarynprobe.DLL",
     "tessaryn-sim: --plugin MODS\\tessarynprobe.DLL: a plugin named tessarynprobe.DLL is given already, and the "
     "plugin folder holds one file of a name"),
    ("--json nofolder\\result.json", "tessaryn-sim: no folder for --json nofolder\\result.json"),
    ("--scenario latin1.txt", "is not UTF-8 text"),
    ("--scenario utf16.txt", "tessaryn-sim: the scenario utf16.txt is not UTF-8 text: it is UTF-16, as PowerShell 5's > "
                             "and Notepad's \"Unicode\" write it; save it as UTF-8"),
    ("--scenario nothere.txt", "tessaryn-sim: no scenario file nothere.txt"),
    ("--scenario bad.txt", 'tessaryn-sim: bad.txt: line 2: "many" is not N (a whole number), as `expect listeners N` '
                           'takes: expect listeners many'),
    ("--resolution 3440x1440", "tessaryn-sim: the screen is 2560x1080 and this program cannot change its size: run "
                               "at that size, or give no --resolution"),
    # A screen that differs in one side only is as much another screen.
    ("--resolution 2560x1440", "tessaryn-sim: the screen is 2560x1080 and this program cannot change its size: run "
                               "at that size, or give no --resolution"),
    ("--resolution 3440x1080", "tessaryn-sim: the screen is 2560x1080 and this program cannot change its size: run "
                               "at that size, or give no --resolution"),
    ("--resolution wide", "tessaryn-sim: the resolution must be WIDTHxHEIGHT in pixels, such as 3440x1440 (got 'wide')"),
    # Each side from 100 pixels, written without leading zeros, 11 characters at most: a form the screen check
    # then reads, or the resolution's own refusal.
    *[("--resolution " + value, BAD_RESOLUTION.format(value))
      for value in ("3440x", "x1440", "3440X1440", "3440x1440x", "34a0x1440", "3440x14-0", "99x100", "100x99",
                    "03440x1440", "3440x01440", "100000x10000", "10000x100000")],
    *[("--resolution " + value, OTHER_SCREEN) for value in ("100x100", "10000x10000")],
    # A folder is no plugin, even one named as a DLL; nor a scenario.
    ("--plugin mods\\Folder.dll", "tessaryn-sim: no such file mods\\Folder.dll (for --plugin)"),
    ("--dll mods", "tessaryn-sim: no such file mods (for --dll)"),
    ("--scenario mods", "tessaryn-sim: no scenario file mods"),
    # ".dll" alone is a DLL's name: the second file of that name is refused as the second of any name is.
    ("--plugin .dll --plugin mods\\.dll",
     "tessaryn-sim: --plugin mods\\.dll: a plugin named .dll is given already, and the plugin folder holds one file "
     "of a name"),
    ("--dll scenarios\\default.txt", "tessaryn-sim: scenarios\\default.txt is not a .dll file (for --dll)"),
    ("--frobnicate", "tessaryn-sim: unknown argument --frobnicate; usage: tessaryn-sim "),
    ("--dll", "tessaryn-sim: --dll needs a value; usage: tessaryn-sim "),
]


# The game's own mode with arguments it does not take.
GAME_MODE_USAGE = "usage: tessaryn-sim --game [--json FILE] [--removed-at-end] [--shown-as NAME] SCENARIO | --steps"
GAME_MODE_REFUSALS = ["--game", "--game --frobnicate scenarios\\default.txt", "--game --json scenarios\\default.txt",
                      "--game --removed-at-end --removed-at-end scenarios\\default.txt",
                      "--game --json a.json --json b.json scenarios\\default.txt",
                      "--game scenarios\\default.txt --removed-at-end"]


def judge_help(code, out, err):
    """`tessaryn-sim.exe --help`: its usage on the output, exit status 0,
    nothing on the error stream."""
    if code != 0 or not out.startswith("usage: tessaryn-sim ") or err.strip():
        return [f"tessaryn-sim.exe --help: exit status {code}, said {out[:40]!r} and {err.strip()!r}, expected its "
                f"usage on the output alone"]
    return []


def judge_language(helped, code, steps, language):
    """The scenario language as the zip gives it: HELPED the program's
    --help, which names --steps; CODE and STEPS what --steps printed; the
    zip's plain text LANGUAGE (CR LF line ends), whose steps are those."""
    problems = []
    if "--steps" not in helped or "Tessaryn-sim-SCENARIOS.txt" not in helped:
        problems.append(f"--help names neither --steps nor the zip's scenario language: {helped!r}")
    head, marker, listed = language.replace("\r\n", "\n").partition("\nThe steps\n---------\n\n")
    if code != 0 or not marker or listed != steps or not steps.strip():
        problems.append(f"`tessaryn-sim.exe --steps` (exit status {code}) does not print the steps of "
                        f"Tessaryn-sim-SCENARIOS.txt: {steps[:120]!r}, the file's {listed[:120]!r}")
    if "\n" in language.replace("\r\n", ""):
        problems.append("Tessaryn-sim-SCENARIOS.txt has bare line ends, which Notepad's older versions run together")
    return problems


def judge_json_fields(document, fields):
    """Every field of the JSON DOCUMENT, and of each plugin's object in it,
    is one the zip's list FIELDS (Tessaryn-sim-JSON.txt) names."""
    entries = {}
    for entry in fields.replace("\r\n", "\n").split("\n\n"):
        lines = entry.split("\n")
        if len(lines) > 1 and lines[0] and " " not in lines[0] and lines[1].startswith("    "):
            entries[lines[0]] = " ".join(lines[1:])
    unlisted = [key for key in document or {} if key not in entries]
    plugin_fields = set(re.findall(r"`(\w+)`", entries.get("plugins", "")))
    unlisted += list(dict.fromkeys(f"plugins[].{key}" for plugin in (document or {}).get("plugins", [])
                                   for key in plugin if key not in plugin_fields))
    if not document or unlisted:
        return [f"the JSON document has fields that Tessaryn-sim-JSON.txt does not list: {unlisted}"]
    return []


def judge_dependency_runs(needing_code, needing, needed_code, needed):
    """The exit statuses and first screens of a plugin whose DLL is missing
    (NEEDING), which fails the run as a failed plugin, and of the same plugin
    once that DLL is beside the program (NEEDED), which passes."""
    problems = []
    if needing_code != 4 or not needing.startswith("== verdict: a plugin failed (exit status 4): "
                                                   "TessarynMissingDependency.dll (failed in its load: couldn't load "
                                                   "plugin)"):
        problems.append(f"the plugin whose DLL is missing: exit status {needing_code}, {needing.splitlines()[:1]}, "
                        f"expected 4 and the plugin named on the verdict line")
    if needed_code != 0:
        problems.append(f"the plugin with its DLL beside the program: exit status {needed_code}, expected 0")
    if "      why: Windows found no TessarynDependency.dll, which it imports (Windows error 126): the game looks for " \
            "a plugin's DLLs beside its executable, in the system folders and on PATH, never in the plugin folder" \
            not in needing.splitlines():
        problems.append(f"the plugin whose DLL is missing is not told why: {needing.splitlines()[:6]}")
    if '   TessarynMissingDependency.dll ("Missing dependency", handle 2): loaded correctly' not in needed.splitlines():
        problems.append(f"the plugin with its DLL beside the program did not load: {needed.splitlines()[:6]}")
    return problems


def judge_other_build(out):
    """The first screen of a run given another build of Tessaryn.dll, here
    the record-only test plugin under that name."""
    if '   Tessaryn.dll ("Record only", handle 1): loaded correctly' not in out.splitlines():
        return [f"the run with --dll did not read the DLL it was given: {out.splitlines()[:4]}"]
    return []


def judge_died(code, out):
    """A game that died past every hook: the set-up shows its details under
    a verdict that says so, and its exit status."""
    lines = out.splitlines()
    wanted = ("== verdict: the simulator ended with exit status 9 before its report, as a process that Windows ends at "
              "once does; its details as it left them:")
    if code != 9 or not lines or lines[0] != wanted or lines[-1] != "== simulator exit status 9" \
            or "host: sending message type 2 to plugin 2" not in lines:
        return [f"a game that died before its report: exit status {code}, first line {lines[:1]}, last {lines[-1:]}"]
    return []


def judge_refusals(refusals):
    """Each (ARGS, SAID, CODE, OUT, ERR): exit status 2, nothing on the
    output, one line on the error stream that holds SAID."""
    problems = []
    for args, said, code, out, err in refusals:
        lines = err.strip().splitlines()
        if code != 2 or out.strip() or len(lines) != 1 or said not in lines[0]:
            problems.append(f"tessaryn-sim.exe {args}: exit status {code}, said {err.strip()!r}, expected {said!r}")
    return problems


def judge_sim_zip_runs(code, out, document, left, kept_code, kept_out, documents, kept_files, runs_left):
    """The problems of those two runs: CODE and OUT the first's, DOCUMENT its
    JSON (or None), LEFT the files it added to the unzipped folder; the
    second's KEPT_CODE and KEPT_OUT, DOCUMENTS what the user's Documents
    holds after it, KEPT_FILES the kept game folder's files; RUNS_LEFT the
    game folders left in the temporary folder."""
    problems = []
    lines = out.splitlines()
    if code != 0 or not lines or lines[0] != "== verdict: passed":
        problems.append(f"the run from a command prompt: exit status {code}, first line {lines[:1]}")
    if '   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly' not in lines:
        problems.append("the first screen does not show the modder's plugin loaded")
    if not out.rstrip().endswith("== simulator exit status 0"):
        problems.append("the report does not end with the simulator's exit status")
    if document is None or document.get("verdict") != "passed" or \
            [p.get("outcome") for p in document.get("plugins", [])] != ["loaded", "loaded"] or \
            [p.get("verdict") for p in document.get("plugins", [])] != ["passed", "passed"]:
        problems.append(f"the JSON document is {document and {k: document.get(k) for k in ('verdict', 'plugins')}}")
    removed = [line for line in lines if line.startswith("== the host's log: ") and line.endswith(
        "sfse.txt (removed with the run's folder at the run's end: --keep DIR keeps it)")]
    if len(removed) != 1 or (document or {}).get("hostLogKept") is not False:
        problems.append("the run without --keep does not say that the host's log goes with its folder")
    if left != ["result.json"]:
        problems.append(f"the run left {left} in the folder, expected result.json alone")
    if kept_code != 0 or "== kept in " not in kept_out:
        problems.append(f"the kept run: exit status {kept_code}")
    if not any(line.startswith("== the host's log: ") and line.endswith("\\kept\\Documents\\My Games\\Starfield\\SFSE"
                                                                    "\\Logs\\sfse.txt") for line in kept_out.splitlines()):
        problems.append("the kept run does not name its host's log in the kept folder, as one that stays")
    if "probe: wrote a file through the shell's Documents folder: yes; the known folder is the same: yes" \
            not in kept_out.splitlines():
        problems.append("the probe did not write through the shell's Documents, or the known folder differs")
    if any("probe-was-here" in name or name.endswith("sfse.txt") for name in documents):
        problems.append(f"the run wrote into the user's own Documents: {documents}")
    for wanted in ("Documents/probe-was-here.txt", "Documents/My Games/Starfield/SFSE/Logs/sfse.txt",
                   "Data/SFSE/Plugins/TessarynProbe.dll", "Data/SFSE/Plugins/Tessaryn.dll"):
        if wanted.replace("/", os.sep) not in kept_files:
            problems.append(f"the kept game folder has no {wanted}")
    if runs_left:
        problems.append(f"game folders left in the temporary folder: {runs_left}")
    return problems


def check_main_job_scenario_errors(build_dir):
    """The main job's run of a scenario the simulator refuses: its one line,
    naming the file as the user typed it, and exit status 2."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "my test.txt")
        with open(path, "w") as f:
            f.write("load\nexpect listeners many\n")
        refused = subprocess.run([sys.executable, os.path.join(ROOT, "sim", "run_sim.py"), "--build-dir", build_dir,
                                  path], capture_output=True, text=True, timeout=300)
        # A failed expectation names the scenario as the user typed it too.
        with open(path, "w") as f:
            f.write("load\nexpect listeners 5\n")
        failed = subprocess.run([sys.executable, os.path.join(ROOT, "sim", "run_sim.py"), "--build-dir", build_dir,
                                 path], capture_output=True, text=True, timeout=300)
    return judge_main_job(path, refused.returncode, refused.stdout, refused.stderr, failed.returncode, failed.stdout)


def judge_main_job(path, refused_code, refused_out, refused_err, failed_code, failed_out):
    """The main job's runs of the scenario at PATH: one the simulator
    refuses (exit status 2, its one line naming the file as typed, nothing
    on the output), then one whose expectation fails (exit status 1, the
    file named so on the first screen)."""
    wanted = f'tessaryn-sim: {path}: line 2: "many" is not N (a whole number), as `expect listeners N` takes: ' \
             f'expect listeners many\n'
    problems = [] if refused_code == 2 and refused_err == wanted and not refused_out else [
        f"run_sim.py of a bad scenario: exit status {refused_code}, said {refused_err!r}, expected {wanted!r}"]
    lines = failed_out.splitlines()
    if failed_code != 1 or lines[1:3] != [f"   {path}: line 2: `expect listeners 5`",
                                          "      listeners is 1, expected 5"]:
        problems.append(f"run_sim.py of a failing scenario: exit status {failed_code}, first screen {lines[:3]}")
    return problems


def check_steps_table(build_dir):
    """The scenario language in sim/README.md is the simulator's own table,
    and every scenario we keep reads with it."""
    scenarios = [os.path.join(d, f) for d in (os.path.join(HERE, "scenarios"), os.path.join(ROOT, "sim", "scenarios"))
                 for f in sorted(os.listdir(d))]
    problems = []
    with WineGame(build_dir) as game:
        steps = game.launch(game.sim, ["--steps"]).out.splitlines()
        with open(os.path.join(ROOT, "sim", "README.md")) as f:
            text = f.read()
        # The steps' table is the one under "## Scenarios", as the zip's plain text has it.
        rows = [scenario_language.table_row(line) for line in scenario_language.section_of(text).splitlines()
                if line.startswith("| `")]
        problems += judge_steps_table(scenario_language.steps_text(rows), steps)
        result = game.launch(game.sim, ["--check", *scenarios])
        if result.code != 0:
            problems.append(f"--check of the scenarios kept here: exit status {result.code}, "
                            f"said {result.err.strip()!r}")
        # Each bad argument is refused as the file is read, with its line and reason.
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for i, (line, _) in enumerate(BAD_STEPS):
                files.append(os.path.join(folder, f"bad{i}.txt"))
                with open(files[-1], "w") as f:
                    f.write("load\n" + line + "\n")
            refused = game.launch(game.sim, ["--check", *files])
            problems += judge_bad_steps(files, refused.code, programs_own(refused.err))
            # Every bad line of one file is told, not only its first.
            many = os.path.join(folder, "many.txt")
            with open(many, "w") as f:
                f.write("load\n" + "\nmenu MainMenu\n".join(line for line, _ in MANY_BAD_LINES) + "\n")
            refused = game.launch(game.sim, ["--check", many])
            problems += judge_many_bad_lines(many, refused.code, programs_own(refused.err))
    return problems


def programs_own(err):
    """ERR without the lines Wine itself writes on a program's stream (its
    debug channels, its own remarks), which a loaded machine brings now and
    then: the lines the program wrote, which are the ones judged."""
    return "".join(line for line in err.splitlines(True) if not WINES_OWN_LINE.match(line))


def judge_steps_table(readme, steps):
    """README, the steps as sim/README.md's table gives them, are STEPS, the
    lines `tessaryn-sim --steps` printed, which are plain text."""
    problems = []
    if readme != steps:
        missing = [line for line in steps if line not in readme]
        stale = [line for line in readme if line not in steps]
        problems.append(f"sim/README.md's table differs from `tessaryn-sim --steps`: missing {missing}, stale {stale}")
    if not steps or any("|---" in line or line.startswith("|") or "\\|" in line for line in steps):
        problems.append(f"`tessaryn-sim --steps` is not plain text: {steps[:3]}")
    return problems


def judge_bad_steps(files, code, err):
    """`--check` of FILES, one a step of BAD_STEPS each: a failing exit
    status, and for each file its line, naming it, its line and the
    reader's reason."""
    problems = []
    said = err.splitlines()
    for (line, reason), path, error in zip(BAD_STEPS, files, said + [""] * len(files)):
        wanted = f"tessaryn-sim: {path}: line 2: {reason}: {line}"
        if error.strip() != wanted:
            problems.append(f"the reader said {error.strip()!r} of `{line}`, expected {wanted!r}")
    if code == 0 or len(said) != len(BAD_STEPS):
        problems.append(f"--check of {len(BAD_STEPS)} bad scenarios: exit status {code}, {len(said)} line(s) said")
    return problems


def judge_many_bad_lines(many, code, err):
    """`--check` of MANY, whose every other line is one of MANY_BAD_LINES:
    exit status 2 and a line for each, not only the first."""
    wanted = [f"tessaryn-sim: {many}: line {2 * i + 2}: {reason}: {line}"
              for i, (line, reason) in enumerate(MANY_BAD_LINES)]
    if code != 2 or [line.strip() for line in err.splitlines()] != wanted:
        return [f"--check of a scenario with {len(wanted)} bad lines: exit status {code}, said {err.splitlines()}, "
                f"expected {wanted}"]
    return []


# Three bad lines in one file, an unclosed quote among them, between good ones.
MANY_BAD_LINES = [
    ("expect listeners many", '"many" is not N (a whole number), as `expect listeners N` takes'),
    ('menu "MainMenu', 'a quote that is not closed'),
    ("frobnicate the game", "no such step"),
]


# Steps whose arguments do not fit, and the reader's reason for each.
BAD_STEPS = [
    ("expect sites ratoi", '"ratoi" is not ratio, 16:9 or HEX8 (8 hex digits, the site\'s four bytes), as '
                           '`expect sites ratio|16:9|HEX8` takes'),
    ("expect sites 26B4174", '"26B4174" is not ratio, 16:9 or HEX8 (8 hex digits, the site\'s four bytes), as '
                             '`expect sites ratio|16:9|HEX8` takes'),
    ("expect setting fPaperDollFOV:Camera eighty", '"eighty" is not VALUE (a number) or default, as '
                                                   '`expect setting NAME VALUE|default` takes'),
    ("expect listeners many", '"many" is not N (a whole number), as `expect listeners N` takes'),
    ("expect listeners -1", '"-1" is not N (a whole number), as `expect listeners N` takes'),
    # Past what the steps count or compare: ten digits, a float's range.
    ("expect listeners 1234567890", '"1234567890" is not N (a whole number), as `expect listeners N` takes'),
    ("expect setting fPaperDollFOV:Camera 1e99", '"1e99" is not VALUE (a number) or default, as '
                                                 '`expect setting NAME VALUE|default` takes'),
    ("file ../../evil.txt hi", '"../../evil.txt" is not PATH (a path inside the game folder), as `file PATH TEXT` '
                               'takes'),
    ("file Data\\..\\..\\evil.txt hi there", '"Data\\..\\..\\evil.txt" is not PATH (a path inside the game '
                                             'folder), as `file PATH TEXT` takes'),
    ("file C:\\evil.txt hi", '"C:\\evil.txt" is not PATH (a path inside the game folder), as `file PATH TEXT` takes'),
    ("file \\evil.txt hi", '"\\evil.txt" is not PATH (a path inside the game folder), as `file PATH TEXT` takes'),
    ("host withhold-interface 5", '"5" is not 1, 2, 3 or 4, as `host withhold-interface 1|2|3|4` takes'),
    ("frobnicate the game", "no such step"),
]
