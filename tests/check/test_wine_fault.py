#!/usr/bin/env python3
"""Wine's own failure is told apart from the checker's: only Wine's words of
it count, wherever in what a run wrote."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import Launched, wines_own_fault  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
