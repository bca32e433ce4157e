"""What the end-to-end suite reads in a simulator's report: the checks every
report gets, whatever its scenario (what the plugin asked of Windows: its
protection changes, status queries, profile reads, message box and the end
of the process, as the simulator saw them through the plugin's import
table), and the checks a case picks for itself. Each check takes the report
and returns its problems, none when it holds."""
import re
import struct

# RUNTIME-COPY: the site offsets, 16/9 bytes and record of runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
SIXTEEN_BY_NINE = "39 8E E3 3F"
ROWS = {
    "2560x1080": "26 B4 17 40",
    "3440x1440": "8E E3 18 40",
    "3840x1600": "9A 99 19 40",
    "5120x1440": "39 8E 63 40",
}
SITE_OFFSETS = ["+0x241D0E6", "+0x24D7138", "+0x24D745B", "+0x24D75BF", "+0x4E5AC6C"]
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


def check_step_events(report):
    """Each step that sends the game's events says so in its own block: a
    menu step its menu's event, a step of messages those messages first (a
    crash inside one may end the run before the next), a save-game load the
    game's own line. A
    simulator that stopped saying what it sends leaves the other checks
    nothing to read, and fails here."""
    problems = []
    for step in re.split(r"^-- ", report, flags=re.M)[1:]:
        head, _, block = step.partition("\n")
        hosts = re.findall(r"^host: .*$", block, re.M)
        # A name in quotes is the name within them ("" for an empty one).
        menu = re.fullmatch(r'menu (?:"(.*)"|(\S+))', head)
        if menu and f'host: menu event "{menu[1] if menu[1] is not None else menu[2]}"' not in hosts:
            problems.append(f"the step `{head}` sent no menu event of its name")
        # The messages a step sends, first among its host lines, in their order.
        number = re.fullmatch(r"message (\d+)", head)
        sent = {"data-loaded": [2, 3], "save": [4, 5]}.get(head, [int(number[1])] if number else [])
        said = [line for line in hosts if re.fullmatch(r"host: message type \d+", line)]
        if sent and (not hosts or hosts[0] != f"host: message type {sent[0]}"
                     or said[:len(sent)] != [f"host: message type {n}" for n in sent][:len(said)]):
            problems.append(f"the step `{head}` did not send messages {sent} first: {said[:len(sent)]}")
        if head == "saveload" and "game: save-game load" not in block.splitlines():
            problems.append(f"the step `{head}` did not say the game's save-game load")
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
        # Windows names a path without regard to case.
        if line.startswith("dll: status query ") and INI_PATH.lower() in line.lower():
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
    # Nothing of the game touched before the box: no protection change, and
    # the sites as the game had them (the simulator's own verdict says so too).
    changes = PROTECTION.findall(report)
    if changes:
        problems.append(f"{len(changes)} protection change(s) in a run that ends in the fatal box")
    problems += re.findall(r"^EXPECTATION FAILED: .* before its fatal box$", report, re.M)
    if "== the plugin ends the process with exit code 0" not in report:
        problems.append("the simulator did not see the end of the process")
    if not re.search(r"^unrun: ", report, re.M):
        problems.append("no step after the load was left unrun")
    # The report itself comes whole: the box and the game's end on its first screen.
    screen = first_screen_of(report)
    if not screen or not screen[0].startswith("== verdict: ") \
            or not any(line.startswith("   the plugin's fatal box: caption ") for line in screen) \
            or "   the game ended there: the plugin ends the process with exit code 0" not in screen:
        problems.append(f"the first screen does not show the fatal box and the game's end: {screen[:6]}")
    for forbidden in ("RegisterListener", "RegisterForMenuMovieCreated", "QueryInterface",
                      "SFSEPlugin_Load of Tessaryn.dll returned"):
        if forbidden in report:
            problems.append(f"'{forbidden}' after a fatal report")
    return problems


def check_windows_use(report):
    problems = re.findall(r"^EXPECTATION FAILED: .*$", report, re.M)
    problems += re.findall(r"^scenario: .*$", report, re.M)
    return (problems + check_protection_changes(report) + check_profile_reads(report) + check_menu_events(report)
            + check_step_events(report))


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
        # The last five are one whole table, sites 0 to 4.
        if len(found) >= 5 and [index for index, _, _ in found[-5:]] != list("01234"):
            problems.append(f"the report's last sites are {[index for index, _, _ in found[-5:]]}, expected 0 to 4")
        for index, data, protection in found[-5:]:
            if data != expected or protection != "read-only":
                problems.append(f"site {index} is {data}, {protection}; expected {expected}, read-only")
        return problems
    return check


def version_record(report):
    lines = re.findall(r"^record bytes \+0x([0-9A-F]{3}): ([0-9A-F ]+)$", report, re.M)
    dumped = bytearray()
    for offset, data in lines:
        if int(offset, 16) != len(dumped):
            return [f"the version record's dump goes on at +0x{offset} after {len(dumped)} bytes"]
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


DETAILS_HEAD = "== details: "


def first_screen_of(report):
    """The report's lines before its details."""
    lines = report.splitlines()
    heads = [i for i, line in enumerate(lines) if line.startswith(DETAILS_HEAD)]
    return lines[:heads[0]] if heads else lines


def first_screen(*patterns, exactly=None):
    """The first screen has a line matching each pattern, in that order; with
    EXACTLY, a heading, the lines after it up to the next heading are the
    patterns after the first, and no other (whole_first_screen holds the
    whole screen to its lines)."""
    def check(report):
        screen = first_screen_of(report)
        problems, at = [], 0
        for pattern in patterns:
            found = next((i for i in range(at, len(screen)) if re.fullmatch(pattern, screen[i])), None)
            if found is None:
                problems.append(f"no first-screen line like {pattern!r} after line {at}")
            else:
                at = found + 1
        if exactly is not None:
            if exactly not in screen:
                return problems + [f"no first-screen heading {exactly!r}"]
            start = screen.index(exactly) + 1
            end = next((i for i in range(start, len(screen)) if screen[i].startswith("== ")), len(screen))
            section = screen[start:end]
            if len(section) != len(patterns) - 1 or not all(re.fullmatch(p, l) for p, l in zip(patterns[1:], section)):
                problems.append(f"the first screen's {exactly!r} is {section}")
        return problems
    return check


def whole_first_screen(*patterns):
    """The first screen is exactly these lines, each matching its pattern."""
    def check(report):
        screen = first_screen_of(report)
        for i, (pattern, line) in enumerate(zip(patterns, screen)):
            if not re.fullmatch(pattern, line):
                return [f"first-screen line {i + 1} is {line!r}, expected {pattern!r}"]
        if len(screen) != len(patterns):
            return [f"the first screen has {len(screen)} lines, expected {len(patterns)}: {screen[len(patterns):]}"
                    if len(screen) > len(patterns) else f"the first screen ends early, at {len(screen)} lines"]
        return []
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
    """Handles from 1, one to each accepted record, in the order scanned: the
    host writes its lines of loaded plugins in its list's order."""
    handles = [int(h) for h in re.findall(r"^host: plugin .* loaded correctly \(handle (\d+)\)$", report, re.M)]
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
        "a refused plugin's record name: false",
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
    # A null-sender listener is in every list but the host's and its own: the
    # probe's own broadcast reaches nobody.
    every = re.findall(r"^probe: the every-plugin listener got message (\d+) from (.*)$", report, re.M)
    if every:
        problems.append(f"the null-sender listener got {every}, expected nothing: not its own plugin's messages")
    if not re.search(r"^probe: Dispatch to every plugin: false$", report, re.M):
        problems.append("the probe's broadcast, which nobody listens to, was not false")
    return problems


def says_exactly(who, wanted):
    """WHO's lines (`probe:`, `probe two:`) are these, in this order."""
    def check(report):
        found = re.findall(rf"^{re.escape(who)}: .*$", report, re.M)
        if found == wanted:
            return []
        first = next((i for i, (a, b) in enumerate(zip(found, wanted)) if a != b), min(len(found), len(wanted)))
        return [f"{who} said {len(found)} lines, expected {len(wanted)}; from line {first} on it said "
                f"{found[first:first + 3]}, expected {wanted[first:first + 3]}"]
    return check


def in_order(*wanted, prefixes=False):
    """Each line is in the report, after the one before it (with PREFIXES,
    a line that begins so)."""
    def check(report):
        lines = report.splitlines()
        at = -1
        for line in wanted:
            found = next((i for i in range(at + 1, len(lines))
                          if (lines[i].startswith(line) if prefixes else lines[i] == line)), None)
            if found is None:
                return [f"no line '{line}' after the line before it"]
            at = found
        return []
    return check


def nothing_before(prefix, step):
    """No line starting with PREFIX before the report's first `-- STEP`."""
    def check(report):
        head = report.split(f"\n-- {step}\n")[0]
        found = [line for line in head.splitlines() if line.startswith(prefix)]
        return [f"before the first {step}: {found}"] if found else []
    return check



# The judge probe's ways of showing its box, in its own order (sim/plugins/JudgeProbePlugin.cpp).
BOX_CALLS = [None, "MessageBoxW", "MessageBoxExW", "MessageBoxExA", "MessageBoxA"]


def box_shown_through(call):
    def check(report):
        problems = [] if re.search(rf'^dll: {call}\(owner null, caption "Judge probe v1\.0", text "Judge probe: '
                                   rf'fatal"', report, re.M) else [f"no {call} line"]
        problems += [f"recorded as {other}" for other in BOX_CALLS[1:] if other != call
                     and re.search(rf"^dll: {other}\(", report, re.M)]
        return problems + has_lines('box: caption "Judge probe v1.0"')(report)
    return check


def sinks_held(count):
    def check(report):
        found = re.findall(r"^sinks registered: (\d+) ", report, re.M)
        return [] if found and found[-1] == str(count) else [f"the source holds {found[-1:]} sinks, expected {count}"]
    return check

