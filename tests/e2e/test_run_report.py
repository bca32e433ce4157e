#!/usr/bin/env python3
"""The main job's own arguments: the plugin under test is never replaced by
a --plugin, and the virtual screen's limits are Xvfb's."""
import os
import tempfile
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim"))
import run_sim  # noqa: E402

class RunReport(unittest.TestCase):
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
