#!/usr/bin/env python3
"""The areas' check refuses a test with no area and one with an area the
table lacks, and takes a test of one area or of several."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_areas  # noqa: E402

TABLE = """# area needs presets what
checker  -     native,windows  the checker
judge    host  windows         the judge
host     -     windows         the host
"""


def listing(*tests):
    return {"tests": [{"name": name, "properties": [{"name": "LABELS", "value": labels}] if labels is not None
                       else [{"name": "TIMEOUT", "value": 60}]} for name, labels in tests]}


class Areas(unittest.TestCase):
    def test_the_table_reads_needs_and_presets(self):
        areas = check_areas.read_areas(TABLE)
        self.assertEqual(areas, {"checker": ([], ["native", "windows"]), "judge": (["host"], ["windows"]),
                                 "host": ([], ["windows"])})

    def test_each_test_needs_a_known_area(self):
        areas = check_areas.read_areas(TABLE)
        self.assertEqual(check_areas.unjudged(listing(("a", ["checker"]), ("b", ["judge", "host"])), areas), [])
        self.assertEqual(check_areas.unjudged(listing(("a", None), ("b", [])), areas),
                         ["a judges no area", "b judges no area"])
        self.assertEqual(check_areas.unjudged(listing(("a", ["checker", "hots"])), areas),
                         ["a judges hots, which is no area"])

    def test_the_projects_own_table_reads(self):
        with open(check_areas.TABLE) as f:
            areas = check_areas.read_areas(f.read())
        self.assertEqual(sorted(areas), ["checker", "host", "judge", "plugin", "release", "scenario", "suite"])


if __name__ == "__main__":
    unittest.main()
