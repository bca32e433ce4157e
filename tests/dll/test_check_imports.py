#!/usr/bin/env python3
"""The import check judged: a DLL with the C runtime's start-up code is
refused as the plugin, each extra import named; a DLL that deletes files, or
that needs the C++ runtime's DLL, is refused as any binary; a DLL that
imports only calls from the plugin's list is accepted.

    test_check_imports.py LISTED_IMPORTS_DLL RUNTIME_STARTUP_DLL DELETING_DLL DYNAMIC_RUNTIME_DLL
"""
import os
import subprocess
import sys
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_imports.py")
ALLOWED, STARTUP, DELETING, DYNAMIC = sys.argv[1:5]


def check(*args):
    return subprocess.run([sys.executable, CHECK, *args], capture_output=True, text=True)


class ImportCheck(unittest.TestCase):
    def test_the_runtimes_start_up_imports_are_refused_in_the_plugin(self):
        result = check("--plugin", STARTUP)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertTrue(result.stdout.startswith("FAIL "), result.stdout)
        for name in ("kernel32.dll!EnterCriticalSection", "kernel32.dll!TlsGetValue", "msvcrt.dll!_initterm",
                     "msvcrt.dll!strlen"):
            self.assertIn(f"imports {name}, which the plugin's own code does not call", result.stdout)

    def test_the_same_dll_passes_as_another_binary(self):
        self.assertEqual(check(STARTUP).returncode, 0)

    def test_a_dll_that_deletes_files_is_refused_as_any_binary(self):
        result = check(DELETING)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("imports kernel32.dll!DeleteFileA, which it never calls", result.stdout)

    def test_a_dll_with_the_cpp_runtime_as_a_dll_is_refused_as_any_binary(self):
        result = check(DYNAMIC)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("libstdc++-6.dll", result.stdout.split("only")[0])
        self.assertIn("are allowed", result.stdout)

    def test_a_dll_with_only_listed_imports_is_accepted_as_the_plugin(self):
        result = check("--plugin", ALLOWED)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("2 imports", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
