#!/usr/bin/env python3
"""The end-to-end runner runs a case again only when Wine's own client
failed, and never when the plugin or the simulator said anything else."""
import contextlib
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases  # noqa: E402
import run_e2e  # noqa: E402

SAID = "the simulator said: "
WINE = "wine client error:104: "

# (the case's problems, the error stream, whether it is Wine's own failure)
CASES = [
    ([SAID + WINE], WINE + "\n", True),
    ([SAID + "wine client error:11c:"], "wine client error:11c:\nwine client error:118: read: Connection reset\n", True),
    ([SAID + WINE, "exit status 1, expected 0"], WINE, False),
    ([SAID + "EXPECTATION FAILED: sites"], "EXPECTATION FAILED: sites\n", False),
    ([SAID + WINE], WINE + "\nwine: Unhandled page fault on read access to 0000000000000000\n", False),
    (["the host's log has no line for Tessaryn"], "", False),
    ([], "", False),
]


class WineRetry(unittest.TestCase):
    def test_only_wines_client_error_alone_is_wines_failure(self):
        for problems, errors, wines in CASES:
            with self.subTest(problems=problems, errors=errors):
                self.assertEqual(run_e2e.only_wines_own_failure(problems, errors), wines)


class HangRetry(unittest.TestCase):
    """A hang in no plugin's code is Wine's or the simulator's; in a
    plugin's, or one the case asks for, it stands."""

    def test_only_a_hang_in_no_plugins_code_is_run_again(self):
        outside = "game: HANG: the step `menu MainMenu` did not end within 30 s; the game's main thread is at " \
                  "ntdll.dll+0x10 (0), in no plugin's code\n"
        inside = "game: HANG: the step `load` did not end within 30 s; the game's main thread is at ntdll.dll+0x10 " \
                 "(0), in Tessaryn.dll's code (at Tessaryn.dll+0x20 (0))\n"
        self.assertTrue(run_e2e.hang_outside_plugins(97, 0, outside))
        self.assertFalse(run_e2e.hang_outside_plugins(97, 0, inside))
        self.assertFalse(run_e2e.hang_outside_plugins(97, 97, outside))
        self.assertFalse(run_e2e.hang_outside_plugins(99, 0, outside))

    def test_only_a_failed_case_that_wine_failed_is_run_again(self):
        hung = "game: HANG: the step `load` did not end within 30 s; the game's main thread is at X, in no plugin's " \
               "code\n"
        failed = ["exit status 97, expected 0"]
        self.assertTrue(run_e2e.worth_running_again(failed, "", 97, 0, hung))
        self.assertTrue(run_e2e.worth_running_again([SAID + WINE], WINE, 0, 0, ""))
        self.assertFalse(run_e2e.worth_running_again(failed, "", 1, 0, ""))
        self.assertFalse(run_e2e.worth_running_again([], WINE, 97, 0, hung))


class CaseRetry(unittest.TestCase):
    """A single case is run once more only when Wine failed it."""

    def runs(self, outcomes):
        calls = []

        def once(case, build_dir, dll):
            calls.append(case)
            return outcomes[len(calls) - 1]
        real = run_e2e.run_case_once
        run_e2e.run_case_once = once
        try:
            passed, text = run_e2e.run_case("a case", "build", "Tessaryn.dll")
        finally:
            run_e2e.run_case_once = real
        return passed, text, len(calls)

    WINES = (False, "FAIL a case\n     WINE, NOT THE PLUGIN: no simulator", True)

    def test_wines_failure_is_run_once_more(self):
        passed, text, calls = self.runs([self.WINES, (True, "PASS a case", False)])
        self.assertEqual((passed, calls), (True, 2))
        self.assertIn("(run twice: the first run failed in WINE, NOT THE PLUGIN: no simulator)", text)

    def test_wines_failure_twice_stands(self):
        passed, text, calls = self.runs([self.WINES, self.WINES])
        self.assertEqual((passed, calls), (False, 2))

    def test_the_plugins_failure_is_not_run_again(self):
        passed, text, calls = self.runs([(False, "FAIL a case\n     exit status 1, expected 0", False),
                                         (True, "PASS a case", False)])
        self.assertEqual((passed, calls), (False, 1))


class WholeRunRetry(unittest.TestCase):
    """A whole run is run once more only when Wine failed it."""

    def runs(self, outcomes):
        calls = []

        def check(build_dir):
            calls.append(build_dir)
            outcome = outcomes[len(calls) - 1]
            if isinstance(outcome, Exception):
                raise outcome
            return outcome
        passed, text = run_e2e.run_whole("a whole run", check, "build")
        return passed, text, len(calls)

    def test_wines_failure_is_run_once_more(self):
        passed, text, calls = self.runs([run_e2e.WineTrouble("no simulator"), []])
        self.assertEqual((passed, calls), (True, 2))
        self.assertIn("(run twice: the first run failed in WINE, NOT THE PLUGIN: no simulator)", text)

    def test_wines_failure_twice_stands(self):
        passed, text, calls = self.runs([run_e2e.WineTrouble("no simulator")] * 2)
        self.assertEqual((passed, calls), (False, 2))
        self.assertIn("WINE, NOT THE PLUGIN: no simulator", text)

    def test_the_plugins_failure_is_not_run_again(self):
        passed, text, calls = self.runs([["the log holds 12 bytes"], []])
        self.assertEqual((passed, calls), (False, 1))


class EveryCaseJudged(unittest.TestCase):
    """A failed whole run, or one Wine kept from being judged, hides no
    other case: every one runs, and the closing lines name each failure."""

    def test_every_case_runs_and_each_failure_is_named(self):
        ran = []
        wholes = [("zip", ("the zip runs", lambda b: ran.append("zip") or ["exit status 1, expected 0"])),
                  ("log", ("the log is new", lambda b: ran.append("log") or []))]
        selected = [cases.Case("a case", "x.txt"), cases.Case("another case", "x.txt"),
                    cases.Case("a third case", "x.txt")]
        outcomes = {"a case": (True, "PASS a case"),
                    "another case": (False, "FAIL another case\n     " + run_e2e.WINES_FAILURE + "no simulator"),
                    "a third case": (False, "FAIL a third case\n     exit status 99, expected 0")}
        real = run_e2e.run_case
        run_e2e.run_case = lambda case, build_dir, dll: ran.append(case.name) or outcomes[case.name]
        printed = io.StringIO()
        try:
            with contextlib.redirect_stdout(printed):
                status = run_e2e.run(wholes, selected, "build", None, 2, False)
        finally:
            run_e2e.run_case = real
        self.assertEqual(status, 1)
        self.assertEqual(sorted(ran), sorted(["zip", "log", "a case", "another case", "a third case"]))
        self.assertEqual(printed.getvalue().splitlines()[-4:],
                         ["2 of 5 end-to-end cases passed", "   failed: the zip runs",
                          "   not judged, Wine failed: another case (no simulator)", "   failed: a third case"])

    def test_all_passed_is_status_0(self):
        real = run_e2e.run_case
        run_e2e.run_case = lambda case, build_dir, dll: (True, "PASS " + case.name)
        try:
            with contextlib.redirect_stdout(io.StringIO()) as printed:
                status = run_e2e.run([], [cases.Case("a case", "x.txt")], "build", None, 1, False)
        finally:
            run_e2e.run_case = real
        self.assertEqual((status, printed.getvalue().splitlines()[-1]), (0, "1 of 1 end-to-end cases passed"))


if __name__ == "__main__":
    unittest.main()
