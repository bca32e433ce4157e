#!/usr/bin/env python3
"""The suite's own checks, judged on reports and logs made here: a run that
ends in the fatal box passes with no protection change, and fails with one,
with two, and with a change by VirtualProtectEx; the host's logs of several
starts pass as the host leaves them, and fail with each fault of the kind."""
import contextlib
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report_checks import (INCOMPATIBLE, INI_PATH, ROWS, SITE_OFFSETS, SIXTEEN_BY_NINE, box_shown_through,  # noqa: E402
                           check_clean, check_fatal_end, check_menu_events, check_profile_reads, check_step_events,
                           check_protection_changes, check_run_to_end, check_windows_use, distinct_handles,
                           first_screen, has_lines, has_no, in_order, log_lines, nothing_before, probe_rules,
                           says_exactly, sinks_held, sites, status_queries_per_menu_event, tessaryn_loaded,
                           version_record, whole_first_screen)
from whole_runs import (programs_own, BAD_STEPS, MANY_BAD_LINES, judge_bad_steps, judge_dependency_runs,  # noqa: E402
                        judge_died, judge_help, judge_json, judge_json_end, judge_json_fields, judge_language,
                        judge_logs, judge_main_job, judge_many_bad_lines, judge_other_build, judge_refusals,
                        judge_sim_zip_runs, judge_steps_table)
import whole_runs  # noqa: E402

BOX = "dll: MessageBoxA(owner null, \"Tessaryn v3.0\", \"Fatal error\", style 0x00010000)"
END = ["dll: TerminateProcess(this process, exit code 0)", "== the plugin ends the process with exit code 0",
       "unrun: data-loaded"]
CHANGE = "dll: VirtualProtect(+0x241D0E6, 4, execute-read-write) -> 1, previous read-only"
RESTORE = "dll: VirtualProtect(+0x241D0E6, 4, read-only) -> 1, previous execute-read-write"
CHANGE_EX = "dll: VirtualProtectEx(+0x241D0E6, 4, execute-read-write) -> 1, previous read-only"


SCREEN = ["== verdict: passed", '   the plugin\'s fatal box: caption "Fatal error"', '   its text: "Tessaryn v3.0"',
          "   the game ended there: the plugin ends the process with exit code 0", "== details: ..."]


def fatal_run(*before_box, screen=SCREEN):
    return "\n".join([*screen, "-- load", *before_box, BOX, *END]) + "\n"


class FatalEnd(unittest.TestCase):
    def test_a_fatal_end_with_nothing_touched_passes(self):
        self.assertEqual(check_fatal_end(fatal_run()), [])

    def test_each_count_of_protection_changes_fails(self):
        for lines, count in (([CHANGE], 1), ([CHANGE, RESTORE], 2), ([CHANGE_EX], 1)):
            with self.subTest(lines=lines):
                self.assertIn(f"{count} protection change(s) in a run that ends in the fatal box",
                              check_fatal_end(fatal_run(*lines)))

    def test_a_first_screen_without_the_box_or_the_end_fails(self):
        for screen in ([], SCREEN[:1] + SCREEN[3:], SCREEN[:3] + SCREEN[4:], ["== what happened"] + SCREEN[1:]):
            with self.subTest(screen=screen):
                self.assertTrue(check_fatal_end(fatal_run(screen=screen)))

    def test_a_second_box_or_no_end_fails(self):
        self.assertTrue(check_fatal_end(fatal_run(BOX)))
        self.assertTrue(check_fatal_end("\n".join(["-- load", BOX]) + "\n"))

    def test_a_box_with_an_owner_or_another_style_or_another_exit_code_fails(self):
        # Each fault alone, the rest of the run as it should be.
        for old, new in ((BOX, BOX.replace("owner null", "owner set")),
                         (BOX, BOX.replace("style 0x00010000", "style 0x00010010")),
                         (BOX, BOX.replace("style 0x00010000", "style 0x00000000")),
                         (END[0], END[0].replace("exit code 0", "exit code 1")),
                         (END[0], END[0].replace("this process", "another process"))):
            with self.subTest(new=new):
                self.assertTrue(check_fatal_end(fatal_run().replace(old, new)))


def protection(where, size, asked, answer, previous):
    return f"dll: VirtualProtect({where}, {size}, {asked}) -> {answer}, previous {previous}"


SITE_CHANGE = protection("+0x241D0E6", 200, "execute-read-write", 1, "read-only")
SITE_RESTORE = protection("+0x241D0E6", 200, "read-only", 1, "execute-read-write")


class ProtectionChanges(unittest.TestCase):
    """Each change: 200 bytes at a site, to execute-read-write, answered 1,
    then the change back to what it found, answered 1."""

    def test_a_change_and_its_restore_pass(self):
        self.assertEqual(check_protection_changes("\n".join([SITE_CHANGE, SITE_RESTORE, SITE_CHANGE, SITE_RESTORE])), [])
        self.assertEqual(check_protection_changes("nothing changed\n"), [])

    def test_each_fault_of_a_change_or_its_restore_fails(self):
        for lines in ([protection("+0x241D0E6", 200, "execute-read-write", 0, "read-only"), SITE_RESTORE],
                      [SITE_CHANGE, protection("+0x241D0E6", 200, "read-only", 0, "execute-read-write")],
                      [SITE_CHANGE, protection("+0x241D0E6", 200, "read-write", 1, "execute-read-write")],
                      [SITE_CHANGE, protection("+0x24D7138", 200, "read-only", 1, "execute-read-write")],
                      [SITE_CHANGE, protection("+0x241D0E6", 4, "read-only", 1, "execute-read-write")],
                      [protection("+0x241D0E6", 4, "execute-read-write", 1, "read-only"), SITE_RESTORE],
                      [protection("+0x241D0E7", 200, "execute-read-write", 1, "read-only"), SITE_RESTORE],
                      [protection("+0x241D0E6", 200, "read-write", 1, "read-only"), SITE_RESTORE],
                      [SITE_CHANGE],
                      [SITE_CHANGE, SITE_RESTORE, SITE_CHANGE]):
            with self.subTest(lines=lines):
                self.assertTrue(check_protection_changes("\n".join(lines) + "\n"))


QUERY = f"dll: status query GetFileAttributesA({INI_PATH}) -> not found"
READ = ('dll: GetPrivateProfileStringA("Settings", "{key}", default "", value buffer a heap block of 10000 bytes, '
        f'zeroed, size 10000, file {INI_PATH} zero-padded to 255 bytes) -> 0')
READ_FOV, READ_WIDE = READ.replace("{key}", "bDisableFOVChange"), READ.replace("{key}", "bAnyWideScreen")


def site_lines(data, protection="read-only"):
    return [f"site {i} ({offset}): {data}, {protection}" for i, offset in enumerate(SITE_OFFSETS)]


class Sites(unittest.TestCase):
    """The five sites, as the report shows them last, hold the row's bytes
    and are read-only again."""

    def test_the_five_sites_as_they_end_pass(self):
        wide = ROWS["2560x1080"]
        for lines in (site_lines(wide), site_lines(SIXTEEN_BY_NINE) + site_lines(wide)):
            with self.subTest(lines=lines):
                self.assertEqual(sites(wide)("\n".join(lines) + "\n"), [])

    def test_each_fault_of_a_site_fails(self):
        wide = ROWS["2560x1080"]
        for lines in (site_lines(wide)[:4], site_lines(SIXTEEN_BY_NINE), site_lines(wide, "execute-read-write"),
                      site_lines(wide) + site_lines(SIXTEEN_BY_NINE)[:1], site_lines(wide)[:4] + [
                          site_lines(ROWS["3440x1440"])[4]],
                      # The last table short of its site 4: the one before it fills in.
                      site_lines(wide) + site_lines(wide)[:4]):
            with self.subTest(lines=lines):
                self.assertTrue(sites(wide)("\n".join(lines) + "\n"))


class ProfileReads(unittest.TestCase):
    """Every read has the reader's arguments and a status query of its path
    of its own before it."""

    def test_each_read_after_a_query_of_its_own_passes(self):
        for lines in ([QUERY, READ_FOV], [QUERY, READ_FOV, "host: menu event", QUERY, READ_WIDE],
                      [QUERY.replace("Tessaryn.ini", "TESSARYN.INI"), READ_FOV], []):
            with self.subTest(lines=lines):
                self.assertEqual(check_profile_reads("\n".join(lines) + "\n"), [])

    def test_a_read_without_a_query_of_its_own_fails(self):
        for lines in ([READ_FOV], [QUERY, READ_FOV, READ_WIDE], [QUERY.replace("Tessaryn.ini", "Other.ini"), READ_FOV],
                      [READ_FOV, QUERY], [QUERY, READ_FOV.replace("size 10000", "size 9999")]):
            with self.subTest(lines=lines):
                self.assertTrue(check_profile_reads("\n".join(lines) + "\n"))


WRITTEN = "summary: MainMenu at 2560x1080: five sites written, 2.370370 (64:27)"
NOTHING = "summary: MainMenu at 1920x1080: not a screen the plugin changes, nothing written"
TEN_CHANGES = [SITE_CHANGE, SITE_RESTORE] * 5


def menu_event(*lines, menu="MainMenu"):
    """A menu event's step as the report shows it, up to the next step."""
    return [f"-- menu {menu}", f'host: menu event "{menu}"', *lines]


def report_of(*steps):
    return "\n".join(["== verdict: passed", "== details: 1 step", *[line for step in steps for line in step],
                      "-- end", "== end of scenario"]) + "\n"


class MenuEvents(unittest.TestCase):
    """A menu event that wrote the five sites made ten protection changes,
    one that wrote nothing made none, and each has its plain line."""

    def test_each_event_with_its_count_of_changes_passes(self):
        for steps in ([menu_event(*TEN_CHANGES, WRITTEN)], [menu_event(NOTHING)],
                      [menu_event(*TEN_CHANGES, WRITTEN), menu_event(NOTHING), menu_event(*TEN_CHANGES, WRITTEN)], []):
            with self.subTest(steps=steps):
                self.assertEqual(check_menu_events(report_of(*steps)), [])

    def test_each_event_with_another_count_or_no_plain_line_fails(self):
        # The first event alone, and a later one after a right one.
        for steps in ([menu_event(*TEN_CHANGES[:8], WRITTEN)],
                      [menu_event(*TEN_CHANGES, SITE_CHANGE, SITE_RESTORE, WRITTEN)],
                      [menu_event(WRITTEN)], [menu_event(SITE_CHANGE, SITE_RESTORE, NOTHING)],
                      [menu_event(*TEN_CHANGES)],
                      [menu_event(NOTHING), menu_event(*TEN_CHANGES[:2], WRITTEN)],
                      [menu_event(*TEN_CHANGES, WRITTEN), menu_event(*TEN_CHANGES, NOTHING)],
                      [menu_event(NOTHING), menu_event(*TEN_CHANGES)]):
            with self.subTest(steps=steps):
                self.assertTrue(check_menu_events(report_of(*steps)))

    def test_the_changes_of_the_next_step_are_not_the_events(self):
        # The event ends at the next step: a change made there is not its own.
        report = report_of(menu_event(NOTHING), ["-- data-loaded", SITE_CHANGE, SITE_RESTORE])
        self.assertEqual(check_menu_events(report), [])


class StepEvents(unittest.TestCase):
    """A menu step names its menu's event, a step of messages sends them
    first, a save-game load says the game's line."""
    DATA_LOADED = ["-- data-loaded", "host: message type 2", "host: message type 2 went to the listeners of "
                   "Tessaryn.dll", "host: message type 3"]

    def test_steps_that_say_what_they_send_pass(self):
        for steps in ([menu_event(NOTHING)], [self.DATA_LOADED, menu_event(NOTHING, menu="PauseMenu")],
                      [["-- menu-null", "summary: nothing written"]], [["-- load"]], [],
                      [["-- menu \"\"", 'host: menu event ""', NOTHING]],
                      [["-- menu \"Main Menu\"", 'host: menu event "Main Menu"', NOTHING]],
                      [["-- message 7", "host: message type 7", "host: message type 7 went to no listener"]],
                      [["-- save", "host: message type 4", "host: message type 4 went to no listener",
                        "host: message type 5"]],
                      # A crash in message 2 ends the run before message 3.
                      [self.DATA_LOADED[:2] + ["game: CRASH: exception 0xC0000005 at P.dll+0x10 (0)"]],
                      [["-- saveload", "game: save-game load"]]):
            with self.subTest(steps=steps):
                self.assertEqual(check_step_events(report_of(*steps)), [])

    def test_a_step_silent_on_what_it_sent_fails(self):
        for steps in ([["-- menu MainMenu", NOTHING]],
                      [["-- menu MainMenu", 'host: menu event "PauseMenu"', NOTHING]],
                      [menu_event(NOTHING), ["-- menu PauseMenu", NOTHING]],
                      [["-- menu \"\"", 'host: menu event "MainMenu"', NOTHING]],
                      [["-- data-loaded", "host: message type 3"]], [["-- data-loaded"]],
                      [self.DATA_LOADED[:1] + self.DATA_LOADED[2:]],
                      [["-- message 7", "host: message type 8"]], [["-- message 7"]],
                      [["-- save", "host: message type 5", "host: message type 5"]],
                      [["-- save", "host: message type 4", "host: message type 4"]],
                      [["-- data-loaded", "host: message type 2", "host: message type 2"]],
                      [["-- saveload", "summary: save-game load"]]):
            with self.subTest(steps=steps):
                self.assertEqual(len(check_step_events(report_of(*steps))), 1)


class StatusQueriesPerMenuEvent(unittest.TestCase):
    """With the opt-in, one status query (and at most one read) per event;
    without it, none."""

    def test_the_events_as_counted_pass(self):
        for count, steps in ((1, [menu_event(QUERY, READ_WIDE, NOTHING)]), (1, [menu_event(QUERY, NOTHING)]),
                             (1, [menu_event(QUERY, READ_WIDE), menu_event(QUERY, READ_WIDE)]),
                             (0, [menu_event(*TEN_CHANGES, WRITTEN), menu_event(NOTHING)]), (1, []),
                             # The event ends at the next step: a query made there is not its own.
                             (0, [menu_event(NOTHING), ["-- data-loaded", QUERY, READ_FOV]])):
            with self.subTest(count=count, steps=steps):
                self.assertEqual(status_queries_per_menu_event(count)(report_of(*steps)), [])

    def test_each_event_with_another_count_fails(self):
        for count, steps in ((1, [menu_event(NOTHING)]), (1, [menu_event(QUERY, QUERY, READ_WIDE)]),
                             (1, [menu_event(QUERY, READ_WIDE, READ_WIDE)]), (0, [menu_event(QUERY)]),
                             (0, [menu_event(READ_WIDE)]),
                             (1, [menu_event(QUERY, READ_WIDE), menu_event(NOTHING)])):
            with self.subTest(count=count, steps=steps):
                self.assertTrue(status_queries_per_menu_event(count)(report_of(*steps)))


class LogLines(unittest.TestCase):
    REPORT = "host: plugin Tessaryn.dll (x) loaded correctly (handle 1)\nhost: plugin B.dll refused\n"

    def test_only_a_whole_line_of_the_log_matches(self):
        self.assertEqual(log_lines(r"plugin Tessaryn\.dll \(x\) loaded correctly \(handle \d\)")(self.REPORT), [])
        for pattern in (r"plugin Tessaryn\.dll", r"loaded correctly \(handle 1\)", r"plugin B\.dll refused but",
                        r"host: plugin B\.dll refused", r"plugin C\.dll refused"):
            with self.subTest(pattern=pattern):
                self.assertTrue(log_lines(pattern)(self.REPORT))


class FirstScreen(unittest.TestCase):
    REPORT = "== verdict: passed\n== the plugins\n   A.dll: loaded\n== details: 3 lines\n   B.dll: loaded\n"

    def test_whole_lines_before_the_details_in_order_pass(self):
        self.assertEqual(first_screen("== verdict: passed", r"   A\.dll: \w+")(self.REPORT), [])
        self.assertEqual(whole_first_screen("== verdict: passed", "== the plugins", r"   A\.dll: \w+")(self.REPORT), [])

    def test_a_line_out_of_order_in_part_or_in_the_details_fails(self):
        for patterns in (("== the plugins", "== verdict: passed"), ("== verdict",), (r"   B\.dll: loaded",),
                         ("== verdict: passed", "== verdict: passed")):
            with self.subTest(patterns=patterns):
                self.assertTrue(first_screen(*patterns)(self.REPORT))

    def test_exactly_holds_a_heading_to_its_lines_and_no_other(self):
        section = ("== the plugins", r"   A\.dll: loaded")
        self.assertEqual(first_screen(*section, exactly="== the plugins")(self.REPORT), [])
        for patterns, heading in ((section[:1], "== the plugins"), (section + (r"   B\.dll: loaded",), "== the plugins"),
                                  (("== the plugins", r"   A\.dll"), "== the plugins"),
                                  (section, "== the boxes")):
            with self.subTest(patterns=patterns, heading=heading):
                self.assertTrue(first_screen(*patterns, exactly=heading)(self.REPORT))

    def test_exactly_holds_each_line_of_the_heading_to_its_own_pattern(self):
        report = "== the plugins\n   A.dll: loaded\n   B.dll: failed\n== the boxes\n   C.dll: loaded\n"
        plugins = ("== the plugins", r"   A\.dll: loaded", r"   B\.dll: failed")
        self.assertEqual(first_screen(*plugins, exactly="== the plugins")(report), [])
        # The heading's own line is another, and the wanted one is under the next heading.
        self.assertTrue(first_screen("== the boxes", r"   B\.dll: failed", exactly="== the boxes")(
            "== the boxes\n   C.dll: loaded\n== the plugins\n   B.dll: failed\n"))

    def test_the_whole_first_screen_holds_every_line_and_no_other(self):
        for patterns in (("== verdict: passed", "== the plugins"), ("== verdict: passed", "== the plugins",
                                                                     "   A.dll: loaded", "   B.dll: loaded"),
                         ("== verdict: passed", "   A.dll: loaded", "== the plugins")):
            with self.subTest(patterns=patterns):
                self.assertTrue(whole_first_screen(*patterns)(self.REPORT))


class InOrder(unittest.TestCase):
    REPORT = "a\nb 1\nc\nb 2\n"

    def test_whole_lines_in_order_pass_and_others_fail(self):
        self.assertEqual(in_order("a", "b 1", "c")(self.REPORT), [])
        self.assertEqual(in_order("a", "c", "b 2")(self.REPORT), [])
        for wanted in (("b 1", "a"), ("b",), ("a", "a"), ("c", "b 1")):
            with self.subTest(wanted=wanted):
                self.assertTrue(in_order(*wanted)(self.REPORT))

    def test_prefixes_match_the_line_that_begins_so(self):
        self.assertEqual(in_order("a", "b", "c", "b", prefixes=True)(self.REPORT), [])
        self.assertTrue(in_order("b", "b", "b", prefixes=True)(self.REPORT))
        self.assertTrue(in_order("c", "a", prefixes=True)(self.REPORT))


# Tessaryn's version record as the host read it in a run: its data version,
# plugin version 3.0, name, author and runtime 1.15.222, up to the host's
# 0x25C bytes.
RECORD = (bytes.fromhex("01000000 00000003") + b"Tessaryn - SFSE Plugin by Dovrenhal".ljust(0x100, b"\0")
          + b"Dovrenhal".ljust(0x108, b"\0") + bytes.fromhex("E00D0F01").ljust(0x4C, b"\0"))


def record_dump(record, offsets=None):
    """The report's lines of RECORD, 32 bytes a line, as the host dumps it."""
    return "".join(f"record bytes +0x{offset:03X}: {record[offset:offset + 32].hex(' ').upper()}\n"
                   for offset in (offsets or range(0, len(record), 32)))


class VersionRecord(unittest.TestCase):
    def test_the_record_as_the_host_read_it_passes(self):
        self.assertEqual(len(RECORD), 0x25C)
        self.assertEqual(version_record("record of Tessaryn.dll: data version 1\n" + record_dump(RECORD)), [])

    def test_another_byte_a_line_short_or_out_of_place_fails(self):
        for report in (record_dump(RECORD.replace(b"\x00\x00\x00\x03", b"\x00\x00\x00\x02", 1)),
                       record_dump(RECORD.replace(bytes.fromhex("E00D0F01"), bytes.fromhex("E10D0F01"))),
                       record_dump(RECORD[:0x240]), record_dump(RECORD + b"\0"),
                       record_dump(RECORD.replace(b"Dovrenhal\0", b"Dovrenhal!")),
                       # The dump's lines repeat one and skip the next: the same bytes, yet not the record read.
                       record_dump(RECORD, [0, 0x20, 0x40, 0x40] + list(range(0x80, 0x25C, 32))), ""):
            with self.subTest(report=report[:60]):
                self.assertTrue(version_record(report))


def loaded(file, handle):
    return f"host: plugin {file} (00000001 X 01000000) loaded correctly (handle {handle})"


class DistinctHandles(unittest.TestCase):
    """Handles from 1, one to each loaded plugin, in the order of the host's
    lines (the order it scanned them)."""

    def test_handles_from_1_in_order_pass(self):
        for handles in ([1], [1, 2, 3], []):
            with self.subTest(handles=handles):
                lines = [loaded(f"P{h}.dll", h) for h in handles] + ["host: plugin Q.dll (x) refused (handle 0)"]
                self.assertEqual(distinct_handles("\n".join(lines) + "\n"), [])

    def test_a_gap_a_repeat_a_start_past_1_or_another_order_fails(self):
        for handles in ([1, 3], [2, 3], [1, 1], [0, 1], [2, 1], [1, 3, 2]):
            with self.subTest(handles=handles):
                lines = [loaded(f"P{i}.dll", h) for i, h in enumerate(handles)]
                self.assertTrue(distinct_handles("\n".join(lines) + "\n"))


# The probe's lines in the host's rules' run, as the simulator wrote them.
PROBE_RULES = """probe: loading with handle 2
probe: RegisterListener own handle, "sfse": true
probe: RegisterListener own handle, "SFSE" again, another callback: true
probe: RegisterListener unknown sender: false
probe: RegisterListener a plugin's file name as sender: false
probe: RegisterListener null callback: false
probe: RegisterListener handle 99: false
probe: RegisterListener the host's handle, a record's name: true
probe: RegisterListener null sender: true
probe: RegisterListener a refused plugin's record name: false
probe: Dispatch to every plugin: false
probe: the first listener got message 0 from SFSE, 0 bytes of data, none
probe: the first listener got message 1 from SFSE, 0 bytes of data, none
probe: the first listener got message 2 from SFSE, 8 bytes of data at a pointer
probe: the first listener got message 3 from SFSE, 8 bytes of data at a pointer
"""


class ProbeRules(unittest.TestCase):
    def test_the_hosts_answers_as_the_rules_give_them_pass(self):
        self.assertEqual(probe_rules(PROBE_RULES), [])

    def test_each_other_answer_or_message_fails(self):
        for old, new in (("handle 99: false", "handle 99: true"), ("null sender: true", "null sender: false"),
                         ('probe: RegisterListener unknown sender: false\n', ""),
                         ("Dispatch to every plugin: false", "Dispatch to every plugin: true"),
                         ("probe: Dispatch to every plugin: false\n", ""),
                         ("message 1 from SFSE, 0 bytes of data, none",
                          "message 1 from SFSE, 8 bytes of data at a pointer"),
                         ("probe: the first listener got message 3 from SFSE, 8 bytes of data at a pointer\n", ""),
                         ("probe: loading with handle 2\n",
                          "probe: loading with handle 2\nprobe: the second listener got message 0 from SFSE\n"),
                         ("probe: loading with handle 2\n",
                          "probe: loading with handle 2\nprobe: the every-plugin listener got message 9 from Else\n")):
            with self.subTest(new=new):
                self.assertIn(old, PROBE_RULES)
                self.assertTrue(probe_rules(PROBE_RULES.replace(old, new)))


class SaysExactly(unittest.TestCase):
    WANTED = ["probe: a", "probe: b", "probe: c"]

    def test_those_lines_in_that_order_pass_whoever_else_speaks(self):
        report = "probe: a\nprobe two: x\nprobe: b\nhost: y\nprobe: c\n"
        self.assertEqual(says_exactly("probe", self.WANTED)(report), [])

    def test_a_line_more_less_other_or_out_of_order_fails_and_names_where(self):
        for lines, first in ((["probe: a", "probe: x", "probe: c"], 1), (["probe: a", "probe: b"], 2),
                             (["probe: a", "probe: b", "probe: c", "probe: d"], 3),
                             (["probe: b", "probe: a", "probe: c"], 0)):
            with self.subTest(lines=lines):
                problems = says_exactly("probe", self.WANTED)("\n".join(lines) + "\n")
                self.assertEqual(len(problems), 1)
                self.assertIn(f"from line {first} on it said {lines[first:first + 3]}", problems[0])


def box_line(call, owner="null"):
    return f'dll: {call}(owner {owner}, caption "Judge probe v1.0", text "Judge probe: fatal", style 0x00010000)'


class BoxShownThrough(unittest.TestCase):
    """The judge probe's box is recorded as the call it came through, and
    as no other."""

    def test_the_box_as_its_own_call_passes(self):
        for call in ("MessageBoxW", "MessageBoxExW", "MessageBoxA"):
            with self.subTest(call=call):
                report = "\n".join([box_line(call), 'box: caption "Judge probe v1.0"', f"dll: {call} -> 1"]) + "\n"
                self.assertEqual(box_shown_through(call)(report), [])

    def test_the_box_as_another_call_too_or_instead_fails(self):
        for call, lines in (("MessageBoxA", [box_line("MessageBoxA"), box_line("MessageBoxW")]),
                            ("MessageBoxW", [box_line("MessageBoxW"), box_line("MessageBoxExA")]),
                            ("MessageBoxA", [box_line("MessageBoxW")]),
                            ("MessageBoxA", [box_line("MessageBoxA", "set")]),
                            ("MessageBoxA", [box_line("MessageBoxA").replace("v1.0", "v1.1")]), ("MessageBoxA", [])):
            with self.subTest(call=call, lines=lines):
                self.assertTrue(box_shown_through(call)("\n".join(lines + ['box: caption "Judge probe v1.0"']) + "\n"))
        self.assertTrue(box_shown_through("MessageBoxA")(box_line("MessageBoxA") + "\n"))


def state(sinks):
    return f"sinks registered: {sinks} ({sinks} registrations); listeners: 1; menu callbacks: 1; game calls: 28"


class SinksHeld(unittest.TestCase):
    """The source holds that many sinks as the report shows it last."""

    def test_the_last_count_passes(self):
        self.assertEqual(sinks_held(2)(state(2) + "\n"), [])
        self.assertEqual(sinks_held(2)("\n".join([state(1), state(2)]) + "\n"), [])

    def test_another_last_count_or_none_fails(self):
        for lines in ([state(1)], [state(2), state(1)], [state(12)], []):
            with self.subTest(lines=lines):
                self.assertTrue(sinks_held(2)("\n".join(lines) + "\n"))


class EveryReport(unittest.TestCase):
    """What every report is read for besides the plugin's calls: the
    scenario ran to its end, no crash, no failed expectation."""

    def test_a_whole_clean_report_passes(self):
        report = "== verdict: passed\n== 0 expectation(s) failed\n-- load\n== end of scenario\n"
        self.assertEqual(check_run_to_end(report) + check_clean(report) + check_windows_use(report), [])

    def test_each_fault_fails(self):
        report = "== verdict: passed\n== 0 expectation(s) failed\n-- load\n== end of scenario\n"
        for check, broken in ((check_run_to_end, report.replace("== end of scenario\n", "")),
                              (check_run_to_end, report + "unrun: data-loaded\n"),
                              (check_clean, report.replace("== 0 expectation(s)", "== 1 expectation(s)")),
                              (check_clean, report + "game: CRASH: exception 0xC0000005\n"),
                              (check_windows_use, report + "EXPECTATION FAILED: the sites\n"),
                              (check_windows_use, report + "scenario: line 3: no such step\n")):
            with self.subTest(check=check.__name__, broken=broken):
                self.assertTrue(check(broken))

    def test_nothing_before_a_step_and_has_no_find_their_text(self):
        report = "-- load\nhost: plugin A.dll loaded\n-- frame\nexample: task ran\n-- frame\nexample: again\n"
        self.assertEqual(nothing_before("example:", "frame")(report) + has_no("host: message type 4")(report), [])
        for check, broken in ((nothing_before("example:", "frame"), report.replace("-- load\n", "-- load\nexample: x\n")),
                              # No such step: the whole report is before it.
                              (nothing_before("example:", "frame"), report.replace("-- frame", "-- frames")),
                              (has_no("host: message type 4"), report + "host: message type 4 to plugin 1\n"),
                              (has_no("message type 4\nhost"), report + "host: message type 4\nhost: x\n")):
            with self.subTest(broken=broken):
                self.assertTrue(check(broken))

    def test_tessaryn_loaded_takes_its_own_line_at_any_handle(self):
        line = "host: plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly"
        self.assertEqual(tessaryn_loaded(f"{line} (handle 3)\n"), [])
        for broken in (f"{line} (handle x)", f"{line.replace('03000000', '03000001')} (handle 1)",
                       f"{line.replace('loaded correctly', INCOMPATIBLE)} 0 (handle 0)", f"{line[6:]} (handle 1)"):
            with self.subTest(broken=broken):
                self.assertTrue(tessaryn_loaded(broken + "\n"))

    def test_has_lines_takes_only_whole_lines(self):
        self.assertEqual(has_lines("a b", "c")("a b\nc\n"), [])
        for report in ("a b c\nc\n", "a b\n", "c a b\nc\n"):
            with self.subTest(report=report):
                self.assertTrue(has_lines("a b", "c")(report))


HEAD = ("SFSE runtime: initialize (version = 0.2.18 010F0DE0 2026-12-30 12:00:00, os = 10.0 (19045))\r\n"
        "imagebase = 0000000140000000\r\nreloc mgr imagebase = 0000000140000000\r\n"
        "plugin directory = C:\\g\\Data\\SFSE\\Plugins\\\r\nscanning plugin directory C:\\g\\Data\\SFSE\\Plugins\\\r\n")
LOADED = "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle 1)\r\n"
EMPTY_REFUSED = ("plugin TessarynEmpty.dll (00000001 Empty plugin 01000000) disabled, incompatible with current "
                 "version of the game 0 (handle 0)\r\n")
INIT = "config path = C:\\g\\Data\\SFSE\\sfse.ini\r\ninit complete\r\n"
EXITED = ("dispatch message (2) to plugin listeners\r\nsending message type 2 to plugin 1\r\nsending message type 2 to "
          "plugin 2\r\n")
MESSAGE_3 = "dispatch message (3) to plugin listeners\r\nsending message type 3 to plugin 1\r\ndispatched message.\r\n"
GOOD = dict(text=HEAD + LOADED + INIT, fatal=b"", yes=HEAD + EMPTY_REFUSED, ended=HEAD + LOADED + INIT + MESSAGE_3,
            exited=HEAD + LOADED + INIT + EXITED,
            # Two blocks of 4,096 characters, each line end then written as CR LF.
            blocks=(HEAD.replace("\r\n", "\n").encode() + b"".join(b"checking plugin junk%03d.dll\n" % i for i in range(400)))[:8192]
            .replace(b"\n", b"\r\n"))


class HostLogs(unittest.TestCase):
    def test_the_logs_as_the_host_leaves_them_pass(self):
        self.assertEqual(judge_logs(**GOOD), [])

    def test_each_fault_of_a_log_fails(self):
        broken = [
            ("text", HEAD + INIT, "the second start wrote no log"),
            ("text", HEAD + "plugin TessarynProbe.dll (x) loaded correctly (handle 2)\r\n" + LOADED + INIT,
             "still holds the first start's line"),
            ("text", LOADED + INIT, "does not run from its head to init complete"),
            ("text", HEAD + LOADED, "does not run from its head to init complete"),
            # The head as a host that lost its folder, its scan's line or a
            # base's digits would write it.
            ("text", HEAD.replace("C:\\g", "") + LOADED + INIT, "does not run from its head"),
            ("text", HEAD.replace("scanning plugin directory C:\\g\\Data\\SFSE\\Plugins\\\r\n", "") + LOADED + INIT,
             "does not run from its head"),
            ("text", HEAD.replace("scanning plugin directory C:\\g", "scanning plugin directory D:\\g") + LOADED + INIT,
             "does not run from its head"),
            ("text", HEAD.replace("imagebase = 00000001", "imagebase = ", 1) + LOADED + INIT, "does not run from its head"),
            ("text", HEAD.replace("os = 10.0 (19045)", "os = 0.0 (0)") + LOADED + INIT, "does not run from its head"),
            # Its last lines without the config file's, or with another folder's.
            ("text", HEAD + LOADED + "init complete\r\n", "to init complete"),
            ("text", HEAD + LOADED + INIT.replace("C:\\g", "D:\\g"), "to init complete"),
            ("text", HEAD + LOADED + INIT.replace("\\SFSE\\sfse.ini", "\\SFSE\\Plugins\\sfse.ini"), "to init complete"),
            ("yes", HEAD + EMPTY_REFUSED + INIT, "after the failure box's Yes"),
            ("yes", HEAD, "after the failure box's Yes"),
            ("fatal", None, "after Tessaryn's fatal box the log holds None bytes"),
            ("fatal", HEAD.encode().ljust(4096, b"x"), "after Tessaryn's fatal box the log holds 4096 bytes"),
            ("fatal", b"x" * 100, "after Tessaryn's fatal box the log holds 100 bytes"),
            ("ended", HEAD + LOADED + INIT, "at the game's normal end"),
            ("ended", HEAD + LOADED + INIT + "dispatched message.\r\n", "at the game's normal end"),
            ("blocks", b"", "after 0 bytes of log"),
            ("blocks", GOOD["blocks"][:8000], "after 8000 bytes of log"),
            # One whole block of the two the hundred plugin files fill.
            ("blocks", GOOD["blocks"].replace(b"\r\n", b"\n")[:4096].replace(b"\n", b"\r\n"),
             "bytes of log: expected two"),
            # 8,192 bytes with their CRs are fewer than two blocks of characters.
            ("blocks", (HEAD.encode() + b"checking plugin junk.dll\r\n" * 400)[:8192], "after 8192 bytes of log"),
            ("blocks", b"x" * 8192, "after 8192 bytes of log"),
            # The first block written again and again, as a buffer that keeps what it wrote.
            ("blocks", GOOD["blocks"].replace(b"\r\n", b"\n")[:4096].replace(b"\n", b"\r\n") * 3,
             "wrote the log's lines more than once"),
            ("exited", HEAD + LOADED + INIT, "after a plugin's ExitProcess at message 2"),
            ("exited", HEAD.encode().ljust(4096, b"x").decode(), "after a plugin's ExitProcess at message 2"),
        ]
        for log, value, said in broken:
            with self.subTest(log=log, said=said):
                problems = judge_logs(**dict(GOOD, **{log: value}))
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(said, problems[0])


class LoggedStarts:
    """Stands in for WineGame: each start leaves the next of LOGS as the
    host's log (bytes, or None for a start that wrote none)."""

    def __init__(self, logs):
        self.logs, self.last_log = list(logs), None

    def __call__(self, build_dir):
        return self

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        pass

    @contextlib.contextmanager
    def screen(self, resolution):
        yield

    def run(self, scenario, plugins=()):
        self.last_log = self.logs.pop(0)
        return 0, "", ""

    def host_log(self):
        return self.last_log


# The logs of those starts in their order: the first, which the second must not hold, then one for each judged.
STARTS = [(HEAD + "plugin TessarynProbe.dll (x) loaded correctly (handle 2)\r\n" + INIT).encode(),
          *(GOOD[log] if isinstance(GOOD[log], bytes) else GOOD[log].encode()
            for log in ("text", "fatal", "yes", "ended", "blocks", "exited"))]


class HostLogStarts(unittest.TestCase):
    """Each start's log is the one that start left, read as it is."""

    def judged(self, starts):
        real = whole_runs.WineGame
        whole_runs.WineGame = LoggedStarts(starts)
        try:
            return whole_runs.check_log_new_at_each_start("build")
        finally:
            whole_runs.WineGame = real

    def test_the_starts_logs_pass(self):
        self.assertEqual(self.judged(STARTS), [])

    def test_a_start_that_wrote_no_log_fails_and_does_not_stop_the_others(self):
        for i, said in ((1, "the second start wrote no log"), (2, "after Tessaryn's fatal box the log holds None"),
                        (3, "after the failure box's Yes"), (4, "at the game's normal end"),
                        (5, "after 0 bytes of log"), (6, "after a plugin's ExitProcess at message 2")):
            with self.subTest(start=i):
                problems = self.judged(STARTS[:i] + [None] + STARTS[i + 1:])
                self.assertEqual(len(problems), 1 + (i == 1), problems)
                self.assertIn(said, problems[0])


def plugin_record(**fields):
    record = {"file": "", "name": "", "handle": 0, "outcome": "loaded", "phase": "", "hostWords": "loaded correctly",
              "hostLine": "", "why": "", "refusedCalls": [], "senderNames": [], "uses": [],
              "registered": {"listeners": [], "menuCallbacks": 0, "scaleformCallbacks": 0,
                             "tasks": {"oneShot": 0, "oneShotRuns": 0, "permanent": 0, "permanentRuns": 0,
                                       "gameEndedIn": ""},
                             "pools": {"branchBytes": 0, "branchBlocks": 0, "localBytes": 0, "localBlocks": 0}},
              "received": {"messages": [], "menuEvents": 0, "scaleformManagers": 0},
              "hazards": [], "verdict": "passed", "failures": []}
    record.update(fields)
    return record


FAILED_PLUGIN = plugin_record(
    file="Hello World.dll", name="Registration probe", handle=1, outcome="failed", phase="load",
    hostWords="reported as incompatible during load",
    hostLine="plugin Hello World.dll (00000001 Registration probe 01020030) reported as incompatible during load 0 "
             "(handle 1)", verdict="failed", failures=["failed in its load: reported as incompatible during load"])
TESSARYN = plugin_record(
    file="Tessaryn.dll", name="Tessaryn - SFSE Plugin by Dovrenhal", handle=2,
    hostLine="plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle 2)",
    uses=['registered: a listener for "SFSE", a menu callback', 'received: messages 0, 1, 2, 3 from "SFSE"; a menu event'],
    registered=dict(plugin_record()["registered"], listeners=[{"sender": "SFSE", "handle": 2}], menuCallbacks=1),
    received={"messages": [{"sender": "SFSE", "type": t, "count": 1} for t in range(4)], "menuEvents": 1,
              "scaleformManagers": 0})
DOCUMENT = {"verdict": "failed", "verdictLine": "a plugin failed (exit status 4): Hello World.dll (failed in its load: "
                                                "reported as incompatible during load); of 2 plugins, 1 failed",
            "exitStatus": 4, "failedExpectations": [], "crash": [], "gameEnd": None,
            "plugins": [FAILED_PLUGIN, TESSARYN],
            "pools": {"branchLeft": 65470, "localLeft": 65425, "ownHooksTook": True},
            "boxes": [{"owner": "the host", "caption": "SFSE Plugin Loader (0.2.18)",
                       "text": "Mods you have installed have failed to load correctly.\n\nHello World.dll v1.2.3.0: "
                               "reported as incompatible during load\n\nContinuing to load may result in lost save "
                               "data.\nExit game?", "answer": "No"}],
            "screen": {"width": 2560, "height": 1080},
            "hostLog": "Z:\\tmp\\tessaryn-game-x1\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt",
            "hostLogKept": True,
            "whatHappened": ["Tessaryn.dll: loaded correctly (handle 2)",
                             "message 2: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40; the save-load sink registered "
                             "now (1 registration(s) in all)",
                             "MainMenu at 2560x1080: five sites written, 2.370370 (64:27)",
                             "save-game load: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40"],
            "soak": [], "pluginOutputLines": 1}


def with_plugin(i, **fields):
    plugins = list(DOCUMENT["plugins"])
    plugins[i] = dict(plugins[i], **fields)
    return dict(DOCUMENT, plugins=plugins)


class JsonDocument(unittest.TestCase):
    def test_the_document_of_that_run_passes(self):
        self.assertEqual(judge_json(DOCUMENT, 4), [])

    def test_each_fault_of_the_document_fails(self):
        registered = TESSARYN["registered"]
        broken = [
            dict(DOCUMENT, verdict="passed"), dict(DOCUMENT, verdictLine="passed; of 2 plugins, 1 failed"),
            dict(DOCUMENT, exitStatus=0), dict(DOCUMENT, exitStatus=1),
            with_plugin(0, verdict="passed"), with_plugin(0, failures=[]), with_plugin(1, verdict="failed"),
            dict(DOCUMENT, gameEnd={"how": "x", "exitCode": 0}),
            with_plugin(0, outcome="loaded"), with_plugin(0, phase="preload"), with_plugin(1, outcome="failed"),
            dict(DOCUMENT, plugins=[FAILED_PLUGIN]), dict(DOCUMENT, plugins=[TESSARYN, FAILED_PLUGIN]),
            dict(DOCUMENT, plugins=[{k: v for k, v in FAILED_PLUGIN.items() if k != "why"}, TESSARYN]),
            # A field out of its place, or one more.
            dict(DOCUMENT, plugins=[FAILED_PLUGIN, dict({"name": TESSARYN["name"]}, **TESSARYN)]),
            with_plugin(1, extra=1),
            {k: v for k, v in DOCUMENT.items() if k != "soak"}, dict(DOCUMENT, extra=1),
            # What Tessaryn registered and received.
            with_plugin(1, registered=dict(registered, listeners=[])),
            with_plugin(1, registered=dict(registered, listeners=[{"sender": None, "handle": 2}])),
            with_plugin(1, registered=dict(registered, listeners=[{"sender": "SFSE", "handle": 1}])),
            with_plugin(1, registered=dict(registered, menuCallbacks=2)),
            with_plugin(1, registered=dict(registered, menuCallbacks=True)),
            with_plugin(1, registered={k: v for k, v in registered.items() if k != "scaleformCallbacks"}),
            with_plugin(1, registered=dict(registered, tasks=dict(registered["tasks"], gameEndedIn="one-shot"))),
            with_plugin(1, registered=dict(registered, pools=dict(registered["pools"], branchBlocks=1))),
            with_plugin(1, received=dict(TESSARYN["received"], messages=TESSARYN["received"]["messages"][:3])),
            with_plugin(1, received=dict(TESSARYN["received"], menuEvents=0)),
            with_plugin(1, received={"messages": TESSARYN["received"]["messages"], "menuEvents": 1}),
            with_plugin(1, uses=[]),
            dict(DOCUMENT, pools={"branchLeft": 65536, "localLeft": 65425, "ownHooksTook": True}),
            dict(DOCUMENT, pools={"branchLeft": 65470, "localLeft": 65425, "ownHooksTook": False}),
            dict(DOCUMENT, boxes=[]), dict(DOCUMENT, boxes=[dict(DOCUMENT["boxes"][0], answer="Yes")]),
            dict(DOCUMENT, boxes=[dict(DOCUMENT["boxes"][0], owner="Tessaryn.dll")]),
            dict(DOCUMENT, whatHappened=[]), dict(DOCUMENT, screen={"width": 3440, "height": 1440}),
            dict(DOCUMENT, whatHappened=DOCUMENT["whatHappened"][:3]
                 + ["save-game load: fPaperDollFOV:Camera 80, fChargenFOV:Camera 40; the save-load sink not registered"]),
            dict(DOCUMENT, hostLog="C:\\users\\me\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt"),
            dict(DOCUMENT, hostLog="Z:\\tmp\\tessaryn-game-x1\\Documents\\sfse.txt"),
            dict(DOCUMENT, hostLogKept=False), dict(DOCUMENT, hostLogKept=None),
            dict(DOCUMENT, soak=["100 menu events"]), dict(DOCUMENT, pluginOutputLines=0),
        ]
        for document in broken:
            with self.subTest(document=document):
                self.assertTrue(judge_json(document, 4))
        # The run's own status must say a plugin failed.
        self.assertTrue(judge_json(DOCUMENT, 0))

    def test_a_hangs_document_says_hung_and_nothing_else(self):
        hung = {"verdict": "hung", "verdictLine": "the game hung (exit status 97)", "exitStatus": 97,
                "crash": ["HANG: the step `load` did not end within 1 s", "HANG: it hangs in X.dll"], "gameEnd": None}
        fields = {"crash": [re.compile(r"HANG: the step `load` .*"), "HANG: it hangs in X.dll"], "gameEnd": None}
        self.assertEqual(judge_json_end(hung, 97, "Hang=1", "hung", "the game hung (exit status 97)", 97, fields), [])
        for document, code in [(dict(hung, verdict="crashed"), 97), (dict(hung, verdictLine="the game crashed"), 97),
                               (dict(hung, exitStatus=99), 97), (hung, 99), (None, 97),
                               (dict(hung, crash=hung["crash"][:1]), 97),
                               (dict(hung, crash=["CRASH: at X.dll", "HANG: it hangs in X.dll"]), 97),
                               (dict(hung, gameEnd={"how": "x", "exitCode": 0}), 97),
                               ({k: v for k, v in hung.items() if k != "gameEnd"}, 97)]:
            with self.subTest(document=document, code=code):
                self.assertTrue(judge_json_end(document, code, "Hang=1", "hung", "the game hung (exit status 97)", 97,
                                               fields))


LOG = "\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt"
REMOVED_LOG = f"== the host's log: C:\\t\\tessaryn-game-7-0{LOG} (removed with the run's folder at the run's end: " \
              "--keep DIR keeps it)\n"
ZIP_OUT = ("== verdict: passed\n== the plugins, in the host's order\n"
           '   TessarynProbe.dll ("Registration probe", handle 2): loaded correctly\n' + REMOVED_LOG +
           "== simulator exit status 0\n")
ZIP_DOCUMENT = {"verdict": "passed", "plugins": [{"outcome": "loaded", "verdict": "passed"},
                                                {"outcome": "loaded", "verdict": "passed"}], "hostLogKept": False}
KEPT_OUT = f"== the host's log: Z:\\m\\kept{LOG}\nprobe: wrote a file through the shell's Documents folder: yes; " \
           "the known folder is the same: yes\n== kept in kept\n"
KEPT = [os.path.join(*name.split("/")) for name in (
    "Documents/probe-was-here.txt", "Documents/My Games/Starfield/SFSE/Logs/sfse.txt",
    "Data/SFSE/Plugins/TessarynProbe.dll", "Data/SFSE/Plugins/Tessaryn.dll")]
ZIP_RUNS = dict(code=0, out=ZIP_OUT, document=ZIP_DOCUMENT, left=["result.json"], kept_code=0,
                kept_out=KEPT_OUT, documents=[], kept_files=KEPT, runs_left=[])


class SimZipRuns(unittest.TestCase):
    def test_runs_as_a_modder_sees_them_pass(self):
        self.assertEqual(judge_sim_zip_runs(**ZIP_RUNS), [])

    def test_each_fault_of_those_runs_fails(self):
        broken = [dict(code=1), dict(out=ZIP_OUT.replace("passed", "1 expectation(s) failed")),
                  dict(out=ZIP_OUT.replace("handle 2): loaded", "handle 2): failed")),
                  dict(out=ZIP_OUT.replace("== simulator exit status 0\n", "")), dict(document=None),
                  dict(document=dict(ZIP_DOCUMENT, plugins=[{"outcome": "loaded", "verdict": "passed"}])),
                  dict(document=dict(ZIP_DOCUMENT, plugins=[{"outcome": "loaded", "verdict": "passed"},
                                                            {"outcome": "loaded", "verdict": "failed"}])),
                  dict(left=["result.json", "report-details.txt"]), dict(left=[]), dict(kept_code=2),
                  dict(kept_out=KEPT_OUT.replace("the same: yes", "the same: no")),
                  dict(out=ZIP_OUT.replace(REMOVED_LOG, REMOVED_LOG.split(" (")[0] + "\n")),
                  dict(document=dict(ZIP_DOCUMENT, hostLogKept=True)), dict(document=dict(ZIP_DOCUMENT, hostLogKept=None)),
                  dict(document=dict(ZIP_DOCUMENT, verdict="failed")),
                  dict(kept_out=KEPT_OUT.replace("sfse.txt\n", "sfse.txt (removed with the run's folder)\n")),
                  dict(kept_out=KEPT_OUT.replace("\\kept\\", "\\elsewhere\\")),
                  dict(documents=["probe-was-here.txt"]),
                  dict(documents=[os.path.join("My Games", "Starfield", "SFSE", "Logs", "sfse.txt")]),
                  dict(kept_files=KEPT[1:]), dict(kept_files=KEPT[:1]), dict(runs_left=["tessaryn-game-7-0"])]
        for fault in broken:
            with self.subTest(fault=fault):
                self.assertTrue(judge_sim_zip_runs(**dict(ZIP_RUNS, **fault)))


DIED = ("== verdict: the simulator ended with exit status 9 before its report, as a process that Windows ends at once "
        "does; its details as it left them:\n-- load\nhost: sending message type 2 to plugin 2\n"
        "== simulator exit status 9\n")


DEPENDENCY_WHY = ("== verdict: a plugin failed (exit status 4): TessarynMissingDependency.dll (failed in its load: "
                  "couldn't load plugin); of 2 plugins, 1 failed\n"
                  "      why: Windows found no TessarynDependency.dll, which it imports (Windows error 126): the game looks for a "
       "plugin's DLLs beside its executable, in the system folders and on PATH, never in the plugin folder\n")
DEPENDENCY_LOADED = '   TessarynMissingDependency.dll ("Missing dependency", handle 2): loaded correctly\n'


class DependencyRuns(unittest.TestCase):
    def test_told_why_then_loaded_passes_and_each_fault_fails(self):
        self.assertEqual(judge_dependency_runs(4, DEPENDENCY_WHY, 0, DEPENDENCY_LOADED), [])
        for needing, needed in (("", DEPENDENCY_LOADED), (DEPENDENCY_WHY.replace("126", "193"), DEPENDENCY_LOADED), (DEPENDENCY_WHY, ""),
                                (DEPENDENCY_WHY, DEPENDENCY_LOADED.replace("loaded correctly", "failed in its load: couldn't load plugin")),
                                (DEPENDENCY_WHY.replace("a plugin failed (exit status 4): ", "passed"), DEPENDENCY_LOADED)):
            with self.subTest(needing=needing, needed=needed):
                self.assertTrue(judge_dependency_runs(4, needing, 0, needed))
        # The failing plugin fails the run, and the one that loads passes it.
        self.assertTrue(judge_dependency_runs(0, DEPENDENCY_WHY, 0, DEPENDENCY_LOADED))
        self.assertTrue(judge_dependency_runs(4, DEPENDENCY_WHY, 4, DEPENDENCY_LOADED))


class GameThatDied(unittest.TestCase):
    def test_its_details_under_its_verdict_pass_and_each_fault_fails(self):
        self.assertEqual(judge_died(9, DIED), [])
        for code, out in ((0, DIED), (9, DIED.replace("== verdict: the simulator", "== verdict: passed; the")),
                          (9, DIED.replace("host: sending message type 2 to plugin 2\n", "")),
                          (9, DIED.replace("== simulator exit status 9\n", "")), (9, "")):
            with self.subTest(code=code, out=out):
                self.assertTrue(judge_died(code, out))


class ProgramRefusals(unittest.TestCase):
    def test_one_line_and_status_2_passes_and_anything_else_fails(self):
        good = ("--keep mods", "is there already", 2, "", "tessaryn-sim: mods is there already\n")
        self.assertEqual(judge_refusals([good]), [])
        for fault in ((2, "", "tessaryn-sim: something else\n"), (0, "", good[4]), (2, "== verdict: passed\n", good[4]),
                      (2, "", good[4] + "tessaryn-sim: and more\n")):
            with self.subTest(fault=fault):
                self.assertTrue(judge_refusals([good[:2] + fault]))


class OtherBuild(unittest.TestCase):
    def test_the_build_given_with_dll_is_the_one_loaded(self):
        self.assertEqual(judge_other_build('== verdict: passed\n   Tessaryn.dll ("Record only", handle 1): loaded '
                                           'correctly\n'), [])
        # The copy in the program's own Data folder loaded instead.
        self.assertTrue(judge_other_build('== verdict: passed\n   Tessaryn.dll ("Tessaryn - SFSE Plugin by Dovrenhal", '
                                          'handle 1): loaded correctly\n'))


USAGE = "usage: tessaryn-sim [--plugin DLL]... [--steps]\n\nThe scenario language: Tessaryn-sim-SCENARIOS.txt\n"
STEPS = "load\n    loads the plugins\n\nmenu NAME\n    a menu event\n"
LANGUAGE = ("tessaryn-sim - the scenario language\n\nThe steps\n---------\n\n" + STEPS).replace("\n", "\r\n")


class ProgramHelp(unittest.TestCase):
    """--help: its usage on the output alone, exit status 0, naming --steps
    and the zip's scenario language, whose steps --steps prints."""

    def test_the_help_and_the_steps_as_the_zip_gives_them_pass(self):
        self.assertEqual(judge_help(0, USAGE, ""), [])
        self.assertEqual(judge_language(USAGE, 0, STEPS, LANGUAGE), [])

    def test_each_fault_of_the_help_fails(self):
        for code, out, err in ((2, USAGE, ""), (0, "", USAGE), (0, USAGE, "tessaryn-sim: warning\n"),
                               (0, "tessaryn-sim " + USAGE, "")):
            with self.subTest(code=code, out=out, err=err):
                self.assertTrue(judge_help(code, out, err))

    def test_each_fault_of_the_steps_or_their_file_fails(self):
        for helped, code, steps, language in (
                (USAGE.replace("[--steps]", ""), 0, STEPS, LANGUAGE),
                (USAGE.replace("Tessaryn-sim-SCENARIOS.txt", "the readme"), 0, STEPS, LANGUAGE),
                (USAGE, 1, STEPS, LANGUAGE), (USAGE, 0, STEPS, LANGUAGE.replace("The steps", "Steps")),
                (USAGE, 0, STEPS, LANGUAGE.replace("menu NAME", "menu")), (USAGE, 0, STEPS + "save\n", LANGUAGE),
                (USAGE, 0, "", LANGUAGE.split("The steps")[0] + "The steps\r\n---------\r\n\r\n"),
                # A bare line end, which older Notepads run into the line before.
                (USAGE, 0, STEPS, LANGUAGE.replace("\r\n    a menu event", "\n    a menu event"))):
            with self.subTest(helped=helped, code=code, steps=steps, language=language):
                self.assertTrue(judge_language(helped, code, steps, language))


FIELDS = ("tessaryn-sim - the JSON document\r\n================================\r\n\r\n"
          "`--json FILE` writes the report as one JSON document.\r\n\r\nFields\r\n\r\n"
          "verdict\r\n    `passed` or `failed`\r\n\r\n"
          "plugins\r\n    one object per DLL: `file`, `name` (the record name),\r\n    `handle`\r\n\r\n"
          "soak\r\n    what the soak measured\r\n")
FIELDS_DOCUMENT = {"verdict": "passed", "plugins": [{"file": "A.dll", "name": "A", "handle": 1},
                                                    {"file": "B.dll", "name": "B", "handle": 2}], "soak": []}


class JsonFields(unittest.TestCase):
    """Every field of the document, and of each plugin's record, is one the
    zip's list names: a name alone on its line, its words indented under it."""

    def test_a_document_of_listed_fields_passes(self):
        self.assertEqual(judge_json_fields(FIELDS_DOCUMENT, FIELDS), [])
        self.assertEqual(judge_json_fields(dict(FIELDS_DOCUMENT, plugins=[]), FIELDS), [])

    def test_an_unlisted_field_or_no_document_fails(self):
        plugins = FIELDS_DOCUMENT["plugins"]
        for document, fields in (
                (dict(FIELDS_DOCUMENT, screen={}), FIELDS), (dict(FIELDS_DOCUMENT, plugins=[dict(plugins[0], why="")]),
                                                             FIELDS),
                (dict(FIELDS_DOCUMENT, plugins=[plugins[0], dict(plugins[1], why="")]), FIELDS),
                (FIELDS_DOCUMENT, FIELDS.replace("verdict\r\n", "")), (FIELDS_DOCUMENT, FIELDS.replace("`handle`", "handle")),
                (FIELDS_DOCUMENT, FIELDS.replace("`file`", "file")),
                # A name whose words are not indented under it, or a name of two words, lists nothing.
                (FIELDS_DOCUMENT, FIELDS.replace("    what the soak measured", "what the soak measured")),
                (dict(FIELDS_DOCUMENT, **{"the soak": []}), FIELDS.replace("\r\nsoak\r\n", "\r\nthe soak\r\n")),
                (None, FIELDS), ({}, FIELDS)):
            with self.subTest(document=document, fields=fields):
                self.assertTrue(judge_json_fields(document, fields))


MAIN_JOB_PATH = "/tmp/x/my test.txt"
MAIN_JOB_REFUSAL = (f'tessaryn-sim: {MAIN_JOB_PATH}: line 2: "many" is not N (a whole number), as `expect listeners N` '
                    'takes: expect listeners many\n')
MAIN_JOB_FAILURE = (f"== verdict: 1 expectation(s) failed\n   {MAIN_JOB_PATH}: line 2: `expect listeners 5`\n"
                    "      listeners is 1, expected 5\n== the plugins\n")
MAIN_JOB = dict(path=MAIN_JOB_PATH, refused_code=2, refused_out="", refused_err=MAIN_JOB_REFUSAL, failed_code=1,
                failed_out=MAIN_JOB_FAILURE)


class MainJob(unittest.TestCase):
    """The main job names a scenario's error, and a failed expectation, by
    the scenario's path as the user typed it."""

    def test_the_two_runs_as_the_job_shows_them_pass(self):
        self.assertEqual(judge_main_job(**MAIN_JOB), [])

    def test_each_fault_fails(self):
        for fault in (dict(refused_code=1), dict(refused_out="== verdict: passed\n"),
                      dict(refused_err=MAIN_JOB_REFUSAL.replace(MAIN_JOB_PATH, "scenario.txt")),
                      dict(refused_err=MAIN_JOB_REFUSAL + "and more\n"), dict(failed_code=0),
                      dict(failed_out=MAIN_JOB_FAILURE.replace(MAIN_JOB_PATH, "scenario.txt")),
                      dict(failed_out=MAIN_JOB_FAILURE.replace("listeners is 1", "listeners is 2")),
                      dict(failed_out="")):
            with self.subTest(fault=fault):
                self.assertTrue(judge_main_job(**dict(MAIN_JOB, **fault)))


class StepsTable(unittest.TestCase):
    """sim/README.md's steps are the simulator's, in plain text; each bad
    step is refused with its file, line and reason, every one of a file."""

    def test_the_same_plain_steps_pass(self):
        self.assertEqual(judge_steps_table(STEPS.splitlines(), STEPS.splitlines()), [])

    def test_a_step_missing_stale_or_in_table_form_fails(self):
        steps = STEPS.splitlines()
        for readme, printed in ((steps[:3], steps), (steps, steps[:3]), (steps + ["save"], steps + ["sav"]), ([], []),
                                (["| `load` | loads |"], ["| `load` | loads |"]), (["|---|---|"], ["|---|---|"]),
                                (["load a\\|b"], ["load a\\|b"])):
            with self.subTest(readme=readme, printed=printed):
                self.assertTrue(judge_steps_table(readme, printed))
        # Which lines: those the readme lacks, and those it holds that the simulator has no more.
        self.assertIn(f"missing {steps[3:]}, stale ['sav']", judge_steps_table(steps[:3] + ["sav"], steps)[0])

    def test_each_bad_step_told_with_its_file_passes_and_each_fault_fails(self):
        files = [f"/t/bad{i}.txt" for i in range(len(BAD_STEPS))]
        said = [f"tessaryn-sim: {path}: line 2: {reason}: {line}" for (line, reason), path in zip(BAD_STEPS, files)]
        self.assertEqual(judge_bad_steps(files, 2, "\n".join(said) + "\n"), [])
        for code, lines in ((0, said), (2, said[1:]), (2, said[:-1]), (2, said + ["tessaryn-sim: more"]),
                            (2, [said[1], said[0]] + said[2:]), (2, [said[0].replace("line 2", "line 1")] + said[1:])):
            with self.subTest(code=code, lines=lines[:2]):
                self.assertTrue(judge_bad_steps(files, code, "\n".join(lines) + "\n"))

    def test_every_bad_line_of_one_file_told_passes_and_each_fault_fails(self):
        said = [f"tessaryn-sim: many.txt: line {2 * i + 2}: {reason}: {line}" for i, (line, reason) in
                enumerate(MANY_BAD_LINES)]
        self.assertEqual(judge_many_bad_lines("many.txt", 2, "\n".join(said) + "\n"), [])
        for code, lines in ((1, said), (2, said[:1]), (2, said[:2]), (2, said + said[-1:]), (2, said[::-1])):
            with self.subTest(code=code, lines=lines):
                self.assertTrue(judge_many_bad_lines("many.txt", code, "\n".join(lines) + "\n"))


class ProgramsOwn(unittest.TestCase):
    """Wine's own lines on a program's stream are not the program's, and
    every line the program wrote stays, in its order."""

    def test_wines_lines_go_and_the_programs_stay(self):
        err = ("tessaryn-sim: a.txt: line 2: no such step: x\n0024:fixme:ntdll:NtQuerySystemInformation\n"
               "wine: configuration in L\"/root/.wine\" has been updated.\ntessaryn-sim: b.txt: line 2: y\n")
        self.assertEqual(programs_own(err), "tessaryn-sim: a.txt: line 2: no such step: x\ntessaryn-sim: b.txt: line 2: y\n")
        self.assertEqual(programs_own("wine fixme: not Wine's own form\n"), "wine fixme: not Wine's own form\n")


if __name__ == "__main__":
    unittest.main()


class EveryStepInTheScenarioArea(unittest.TestCase):
    def test_each_step_any_case_runs_is_run_by_a_case_of_the_scenario_area(self):
        from cases import areas_of, cases, step_key
        every = cases()
        keys = lambda case: {step_key(line) for line in case.text().splitlines()} - {None}
        in_area = set().union(*(keys(case) for case in every if "scenario" in areas_of(case)))
        self.assertEqual(set().union(*(keys(case) for case in every)) - in_area, set())
        # Setting steps are told apart by what they do, not all one step.
        self.assertIn("setting lookup-miss", in_area)
