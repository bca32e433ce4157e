#!/usr/bin/env python3
"""The suite's own checks of a report, judged on reports made here: a run
that ends in the fatal box passes with no protection change, and fails with
one, with two, and with a change by VirtualProtectEx."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report_checks import check_fatal_end  # noqa: E402

BOX = "dll: MessageBoxA(owner null, \"Tessaryn v3.0\", \"Fatal error\", style 0x00010000)"
END = ["dll: TerminateProcess(this process, exit code 0)", "== the plugin ends the process with exit code 0",
       "unrun: data-loaded"]
CHANGE = "dll: VirtualProtect(+0x241D0E6, 4, execute-read-write) -> 1, previous read-only"
RESTORE = "dll: VirtualProtect(+0x241D0E6, 4, read-only) -> 1, previous execute-read-write"
CHANGE_EX = "dll: VirtualProtectEx(+0x241D0E6, 4, execute-read-write) -> 1, previous read-only"


def fatal_run(*before_box):
    return "\n".join(["-- load", *before_box, BOX, *END]) + "\n"


class FatalEnd(unittest.TestCase):
    def test_a_fatal_end_with_nothing_touched_passes(self):
        self.assertEqual(check_fatal_end(fatal_run()), [])

    def test_each_count_of_protection_changes_fails(self):
        for lines, count in (([CHANGE], 1), ([CHANGE, RESTORE], 2), ([CHANGE_EX], 1)):
            with self.subTest(lines=lines):
                self.assertIn(f"{count} protection change(s) in a run that ends in the fatal box",
                              check_fatal_end(fatal_run(*lines)))

    def test_a_second_box_or_no_end_fails(self):
        self.assertTrue(check_fatal_end(fatal_run(BOX)))
        self.assertTrue(check_fatal_end("\n".join(["-- load", BOX]) + "\n"))


if __name__ == "__main__":
    unittest.main()
