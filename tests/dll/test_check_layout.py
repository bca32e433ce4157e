#!/usr/bin/env python3
"""The layout check judged, on DLLs that are not the plugin: one laid out as
a plugin is accepted, at exactly its own size too; one byte less is refused;
a DLL with the C runtime's start-up has sections a plugin does not, each one
named; one built without unwind data is refused.

    test_check_layout.py PLUGIN_LAYOUT_DLL RUNTIME_STARTUP_DLL NO_UNWIND_DLL
"""
import os
import subprocess
import sys
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layout.py")
LAID_OUT, STARTUP, NO_UNWIND = sys.argv[1:4]


def check(dll, *args):
    return subprocess.run([sys.executable, CHECK, dll, *args], capture_output=True, text=True)


class LayoutCheck(unittest.TestCase):
    def test_a_dll_laid_out_as_a_plugin_is_accepted_at_its_own_size(self):
        result = check(LAID_OUT, "--max-size", str(os.path.getsize(LAID_OUT)))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_one_byte_over_the_limit_is_refused(self):
        result = check(LAID_OUT, "--max-size", str(os.path.getsize(LAID_OUT) - 1))
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertTrue(result.stdout.startswith("FAIL size "), result.stdout)

    def test_sections_a_plugin_does_not_have_are_named(self):
        result = check(STARTUP)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertTrue(result.stdout.startswith("FAIL sections "), result.stdout)
        self.assertIn("(.xdata .bss .CRT .tls should not be there)", result.stdout)

    def test_a_dll_without_unwind_data_is_refused(self):
        result = check(NO_UNWIND)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("FAIL unwind data for 0 functions", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
