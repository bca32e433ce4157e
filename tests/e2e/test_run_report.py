#!/usr/bin/env python3
"""The main job's report opens with its verdict: passed, or each failed
expectation on a line of its own, and a fatal box with the game's end."""
import os
import tempfile
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim"))
import run_sim  # noqa: E402

PASSED = """image: base 0x140000000
summary: Tessaryn.dll: loaded correctly (handle 1)
host: plugin Tessaryn.dll (00000001 Tessaryn 03000000) loaded correctly (handle 1)
== 0 expectation(s) failed
"""
FAILED = """image: base 0x140000000
-- expect listeners 1
EXPECTATION FAILED: listeners is 2, expected 1
summary: Tessaryn.dll: loaded correctly (handle 2)
EXPECTATION FAILED: site 0 holds 39 8E E3 3F, expected 26 B4 17 40
== 2 expectation(s) failed
"""
FATAL = """image: base 0x140000000
box: caption "Tessaryn - SFSE Plugin by Dovrenhal v3.0"
box: text "Fatal error has occured in function Tessaryn::HandleOnPluginLoad at line 609"
summary: the plugin ends the process with exit code 0
== the plugin ends the process with exit code 0
== 0 expectation(s) failed
"""


class RunReport(unittest.TestCase):
    def test_a_run_that_passed_says_so_first(self):
        lines = run_sim.arrange(PASSED, 0).splitlines()
        self.assertEqual(lines[0], "== verdict: passed")
        self.assertEqual(lines[1], "== what happened")

    def test_each_failed_expectation_is_on_the_first_screen(self):
        lines = run_sim.arrange(FAILED, 1).splitlines()
        self.assertEqual(lines[:3], ["== verdict: 2 expectation(s) failed", "   listeners is 2, expected 1",
                                     "   site 0 holds 39 8E E3 3F, expected 26 B4 17 40"])

    def test_a_fatal_stop_shows_the_box_and_the_end(self):
        lines = run_sim.arrange(FATAL, 0).splitlines()
        self.assertEqual(lines[:4], [
            "== verdict: passed",
            '   the plugin\'s fatal box: caption "Tessaryn - SFSE Plugin by Dovrenhal v3.0"',
            '   its text: "Fatal error has occured in function Tessaryn::HandleOnPluginLoad at line 609"',
            "   the game ended there: the plugin ends the process with exit code 0"])

    def test_a_run_that_ended_otherwise_gives_its_status(self):
        crash = "game: CRASH: exception 0xC0000005 at 0000000140025650\n"
        lines = run_sim.arrange(crash, 99).splitlines()
        self.assertEqual(lines[:2], ["== verdict: the run ended with exit status 99",
                                     "   CRASH: exception 0xC0000005 at 0000000140025650"])
        hang = "game: HANG: the step `load` did not end within 2 s; the game's main thread is at X.dll+0x10 (0)\n"
        lines = run_sim.arrange(hang, 97).splitlines()
        self.assertEqual(lines[:2], ["== verdict: the run ended with exit status 97",
                                     "   HANG: the step `load` did not end within 2 s; the game's main thread is at "
                                     "X.dll+0x10 (0)"])

    def test_a_plugin_named_tessaryn_dll_is_refused_and_another_taken(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("Tessaryn.dll", "tessaryn.DLL"):
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(b"MZ")
                with self.assertRaisesRegex(Exception, "would take the place of Tessaryn.dll"):
                    run_sim.plugin_file(path)
                os.unlink(path)
            other = os.path.join(folder, "Other.dll")
            with open(other, "wb") as f:
                f.write(b"MZ")
            self.assertEqual(run_sim.plugin_file(other), other)

    def test_the_screen_limits_are_xvfbs(self):
        for good in ("32767x16384", "16384x32767", "2560x1080"):
            self.assertEqual(run_sim.resolution(good), good)
        for bad in ("32767x16385", "23171x23171", "32768x100"):
            with self.assertRaises(Exception):
                run_sim.resolution(bad)


if __name__ == "__main__":
    unittest.main()
