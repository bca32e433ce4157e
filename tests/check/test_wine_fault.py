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

    def launch(self, program, args=(), cwd=None, timeout=300, env=None):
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
        self.assertTrue(said.startswith("cmd could not start tool.exe, which is in the folder, twice"), said)

    def test_a_program_not_there_is_the_answer_at_once(self):
        self.assertEqual(self.prompt([self.MISSED], there=False), (self.MISSED, 1))

    def test_another_failure_of_the_program_is_its_own(self):
        refused = Launched(2, "", "tool: Can't recognize '--x'\n")
        self.assertEqual(self.prompt([refused]), (refused, 1))


if __name__ == "__main__":
    unittest.main()
