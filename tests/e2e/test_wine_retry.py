#!/usr/bin/env python3
"""The end-to-end runner runs a case again only when Wine's own client
failed, and never when the plugin or the simulator said anything else."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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


if __name__ == "__main__":
    unittest.main()
