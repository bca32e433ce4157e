#!/usr/bin/env python3
"""Wine's own failure is told apart from the checker's: only Wine's words of
it count, wherever in what a run wrote; a run Wine never ended is run once
more, on a wineserver started anew, and a second hang says so."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import tempfile  # noqa: E402

from wine import Launched, WineTrouble, at_the_prompt, wines_own_fault  # noqa: E402
from wine.launch import never_ran, started_twice_at_most  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checker_under_wine  # noqa: E402

# (what the run wrote on its output, on its error stream, Wine's words found)
CASES = [
    ("", "wine: CreateProcess failed: 1359\n", "wine: CreateProcess failed: 1359"),
    ("", "wine client error:104: write: Bad file descriptor\n", "wine client error:104:"),
    ("tessaryn-check 3.0, ...\n", "0024:err:x\nwine client error:11c: read\n", "wine client error:11c:"),
    ("tessaryn-check 3.0, for Tessaryn 3.0\nverdict: everything is in place\n", "", None),
    ("", "wine: Unhandled page fault on read access to 0000000000000000\n", None),
    ("the checker says: CreateProcess failed for its own reasons: none\n", "", None),
    ("", "", None),
]


class WinesOwnFault(unittest.TestCase):
    def test_only_wines_words_of_its_own_failure_count(self):
        for out, err, words in CASES:
            with self.subTest(out=out, err=err):
                self.assertEqual(wines_own_fault(Launched(1, out, err)), words)


class FakePrefix:
    def __init__(self):
        self.restarts = 0

    def stop_wineserver(self):
        self.restarts += 1

    def start_system_processes(self, display):
        pass


class FakeGame:
    """A game whose launches go as OUTCOMES say: a Launched, or a hang."""

    def __init__(self, outcomes):
        self.outcomes = list(outcomes)
        self.prefix = FakePrefix()
        self.display = ":1"
        self.launches = 0

    def launch(self, program, args=(), cwd=None, timeout=300, env=None, own=None):
        self.launches += 1
        outcome = self.outcomes.pop(0)
        if outcome is None:
            raise WineTrouble(f"{os.path.basename(program)} did not end within {timeout} s")
        return outcome


class HungRun(unittest.TestCase):
    PASSED = Launched(0, "tessaryn-check 3.0\nverdict: everything is in place\n", "")

    def test_a_hang_is_run_once_more_on_a_wineserver_started_anew(self):
        game = FakeGame([None, self.PASSED])
        self.assertEqual(checker_under_wine.run(game, "tessaryn-check.exe", "/", []), (0, self.PASSED.out))
        self.assertEqual((game.launches, game.prefix.restarts), (2, 1))

    def test_two_hangs_say_so_and_never_read_as_the_checkers(self):
        game = FakeGame([None, None])
        code, said = checker_under_wine.run(game, "tessaryn-check.exe", "/", [])
        self.assertEqual(code, 1)
        self.assertTrue(said.startswith("WINE, NOT THE CHECKER: tessaryn-check.exe did not end within 60 s (twice)"))

    def test_a_checker_that_answers_is_run_once(self):
        game = FakeGame([Launched(3, "verdict: the installation is not complete\n", "")])
        self.assertEqual(checker_under_wine.run(game, "tessaryn-check.exe", "/", [])[0], 3)
        self.assertEqual(game.launches, 1)


# (exit status, output, error stream, why Wine never ran the program, or None)
SILENCES = [
    (1, "", "", "exit status 1 with nothing written"),
    (3, "", "\n", "exit status 3 with nothing written"),
    (0xC0000135, "", "", "exit status 0xc0000135 with nothing written"),
    (0x35, "", "", "exit status 53 with nothing written"),
    (1, "", "0024:err:module:import_dll Library ucrtbase.dll not found\n", "exit status 1 with nothing written"),
    (0xC0000135, "", "wine: could not load kernel32.dll, status c0000135\n",
     "wine: could not load kernel32.dll, status c0000135"),
    (0, "", 'wine: failed to start L"Z:\\tmp\\tessaryn-sim.exe"\n', 'wine: failed to start L"Z:\\tmp\\tessaryn-sim.exe"'),
    (1, "", "Application could not be started, or no application associated with the specified file.\n"
            "ShellExecuteEx failed: Internal error.\n",
     "Application could not be started, or no application associated with the specified file."),
    (2, "", "usage: tessaryn-sim --game [--json FILE] [--removed-at-end] SCENARIO | --steps\n", None),
    (1, "== verdict: 1 expectation(s) failed\n", "", None),
    (3, "", "tessaryn-sim: could not start the game (Windows error 2)\n", None),
    (1, "", "wine: could not load kernel32.dll\nthe checker's own line\n", None),
    (0, "", "", None),
    (99, "", "", None),
]


class NeverRan(unittest.TestCase):
    """Our programs always write: silence, or Wine's words that it could
    not start one, is Wine's; any word of the program's own is its own."""

    def test_each_form_of_wines_silence_and_only_those(self):
        for code, out, err, why in SILENCES:
            with self.subTest(code=code, out=out, err=err):
                self.assertEqual(never_ran(Launched(code, out, err)), why)


class StartedTwiceAtMost(unittest.TestCase):
    SILENT = Launched(1, "", "")
    ANSWERED = Launched(2, "", "usage: tessaryn-sim --game\n")

    def starts(self, outcomes):
        outcomes = list(outcomes)
        taken = []

        def once():
            taken.append(outcomes.pop(0))
            return taken[-1]
        try:
            return started_twice_at_most(once, "tessaryn-sim.exe"), len(taken)
        except WineTrouble as trouble:
            return str(trouble), len(taken)

    def test_a_silent_launch_is_started_once_more(self):
        self.assertEqual(self.starts([self.SILENT, self.ANSWERED]), (self.ANSWERED, 2))

    def test_silent_twice_is_wines_trouble(self):
        self.assertEqual(self.starts([self.SILENT, Launched(0xC0000135, "", "")]),
                         ("Wine never ran tessaryn-sim.exe, twice: exit status 1 with nothing written; then exit status "
                          "0xc0000135 with nothing written", 2))

    def test_the_programs_own_answer_is_taken_at_once(self):
        self.assertEqual(self.starts([self.ANSWERED]), (self.ANSWERED, 1))


class AtThePrompt(unittest.TestCase):
    """cmd's "Can't recognize" is Wine's fault only for a program that is
    there; for one that is not, it is the answer."""
    MISSED = Launched(49, "", "Can't recognize 'tool.exe --help' as an internal or external command, or batch script.\n")
    ANSWERED = Launched(0, "usage: tool\n", "")

    def prompt(self, outcomes, there=True):
        game = FakeGame(outcomes)
        with tempfile.TemporaryDirectory() as folder:
            if there:
                open(os.path.join(folder, "tool.exe"), "wb").close()
            try:
                return at_the_prompt(game, folder, "tool.exe --help"), game.launches
            except WineTrouble as trouble:
                return str(trouble), game.launches

    def test_a_program_there_that_cmd_missed_is_started_once_more(self):
        self.assertEqual(self.prompt([self.MISSED, self.ANSWERED]), (self.ANSWERED, 2))

    def test_missed_twice_is_wines_trouble(self):
        said, launches = self.prompt([self.MISSED, self.MISSED])
        self.assertEqual(launches, 2)
        self.assertTrue(said.startswith("Wine never ran tool.exe, which is in the folder, twice: cmd could not start "
                                        "it: Can't recognize"), said)

    def test_a_program_there_that_wrote_nothing_is_started_once_more(self):
        self.assertEqual(self.prompt([Launched(1, "", ""), self.ANSWERED]), (self.ANSWERED, 2))

    def test_silent_and_then_missed_is_wines_trouble(self):
        said, launches = self.prompt([Launched(1, "", ""), self.MISSED])
        self.assertEqual(launches, 2)
        self.assertTrue(said.startswith("Wine never ran tool.exe, which is in the folder, twice: exit status 1 with "
                                        "nothing written; then cmd could not start it"), said)

    def test_cmds_fallback_that_could_not_start_a_program_there_is_started_once_more(self):
        fallback = Launched(1, "", "Application could not be started, or no application associated with the "
                                   "specified file.\nShellExecuteEx failed: Internal error.\n")
        self.assertEqual(self.prompt([fallback, self.ANSWERED]), (self.ANSWERED, 2))
        self.assertEqual(self.prompt([fallback], there=False), (fallback, 1))

    def test_a_program_not_there_that_wrote_nothing_is_the_answer(self):
        silent = Launched(1, "", "")
        self.assertEqual(self.prompt([silent], there=False), (silent, 1))

    def test_a_program_not_there_is_the_answer_at_once(self):
        self.assertEqual(self.prompt([self.MISSED], there=False), (self.MISSED, 1))

    def test_another_failure_of_the_program_is_its_own(self):
        refused = Launched(2, "", "tool: Can't recognize '--x'\n")
        self.assertEqual(self.prompt([refused]), (refused, 1))


if __name__ == "__main__":
    unittest.main()
