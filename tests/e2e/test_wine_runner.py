#!/usr/bin/env python3
"""The Wine runner's own decisions, each on a stand-in of what Wine would
do: a launch past its time limit is Wine's trouble, streamed or not; a
scenario the simulator refuses (its status 2) is its answer, and a run that
never started the simulator is Wine's trouble; a game that died before its
report gets the details it left; a screen Wine cannot tell is Wine's
trouble; a test program Wine never ran says so; the prefix's Documents are
its user's."""
import contextlib
import importlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import Launched, WineGame, WineTrouble, launch  # noqa: E402

# The modules themselves, whose names the package gives to what they define.
launch_module = importlib.import_module("wine.launch")
game_module = importlib.import_module("wine.game")
prefix_module = importlib.import_module("wine.prefix")


class PythonPrefix:
    """A prefix whose "wine" is Python: a launched program is a script."""
    wine = sys.executable
    env = dict(os.environ)


def script(folder, text):
    path = os.path.join(folder, "program.py")
    with open(path, "w") as f:
        f.write(text)
    return path


class Launch(unittest.TestCase):
    def test_a_program_past_its_time_limit_is_wines_trouble_streamed_or_not(self):
        with tempfile.TemporaryDirectory() as folder:
            program = script(folder, "import sys, time\nprint('started', file=sys.stderr, flush=True)\ntime.sleep(30)\n")
            for streamed in (None, lambda line: None):
                with self.subTest(streamed=bool(streamed)):
                    with self.assertRaisesRegex(WineTrouble, r"^program\.py did not end within 1 s$"):
                        launch(PythonPrefix(), program, timeout=1, on_error_line=streamed)

    def test_a_streamed_launch_passes_each_error_line_on_as_it_comes_and_returns_the_status(self):
        with tempfile.TemporaryDirectory() as folder:
            program = script(folder, "import sys\nprint('one', file=sys.stderr)\nprint('out')\n"
                                     "print('two', file=sys.stderr)\nsys.exit(3)\n")
            lines = []
            result = launch(PythonPrefix(), program, timeout=60, on_error_line=lines.append)
            self.assertEqual((result.code, result.out, result.err, lines), (3, "out\n", "one\ntwo\n", ["one\n", "two\n"]))
            self.assertEqual(launch(PythonPrefix(), program, timeout=60), Launched(3, "out\n", "one\ntwo\n"))


class SilentStart(unittest.TestCase):
    """One of our own programs that wrote nothing, with a status Wine ends
    such a process with, is started once more; Wine's own tools are not."""
    # Silent with status 1 at its first start, then its usage and status 2.
    SILENT_ONCE = ("import os, sys\nmark = os.path.join(os.path.dirname(sys.argv[0]), 'started')\n"
                   "if not os.path.exists(mark):\n    open(mark, 'w').close()\n    sys.exit(1)\n"
                   "print('usage: program', file=sys.stderr)\nsys.exit(2)\n")

    def test_our_program_is_started_once_more_streamed_or_not(self):
        for streamed in (None, lambda line: None):
            with self.subTest(streamed=bool(streamed)), tempfile.TemporaryDirectory() as folder:
                program = script(folder, self.SILENT_ONCE)
                self.assertEqual(launch(PythonPrefix(), program, timeout=60, on_error_line=streamed),
                                 Launched(2, "", "usage: program\n"))

    def test_silent_twice_is_wines_trouble(self):
        with tempfile.TemporaryDirectory() as folder:
            program = script(folder, "import sys\nsys.exit(3)\n")
            with self.assertRaisesRegex(WineTrouble, r"^Wine never ran program\.py, twice: exit status 3 with nothing "
                                                     r"written; then exit status 3 with nothing written$"):
                launch(PythonPrefix(), program, timeout=60)

    def test_a_tool_of_wines_own_is_taken_as_it_ends(self):
        with tempfile.TemporaryDirectory() as folder:
            program = script(folder, self.SILENT_ONCE)
            self.assertEqual(launch(PythonPrefix(), program, timeout=60, own=False), Launched(1, "", ""))


class GameRun(unittest.TestCase):
    """WineGame.run on a folder of stand-in files, its launch answering as
    the simulator would."""

    def game(self, folder, launched, details=None):
        for name in ("Tessaryn.dll", "tessaryn-sim.exe"):
            open(os.path.join(folder, name), "wb").close()
        game = WineGame.__new__(WineGame)
        game.build_dir, game.dll, game.sim = folder, os.path.join(folder, "Tessaryn.dll"), \
            os.path.join(folder, "tessaryn-sim.exe")
        game.display, game.last_folder, game.last_log = ":1", None, None

        def answer(program, args=(), cwd=None, timeout=300, env=None, on_error_line=None):
            if details is not None:
                with open(os.path.join(cwd, game_module.DETAILS_FILE), "wb") as f:
                    f.write(details)
            return launched
        game.launch = answer
        return game

    def run_with(self, launched, details=None):
        with tempfile.TemporaryDirectory() as folder:
            return self.game(folder, launched, details).run("load\n")

    def test_a_scenario_the_simulator_refuses_is_its_answer(self):
        said = "tessaryn-sim: scenario.txt: line 1: cannot read \"lod\"\n"
        self.assertEqual(self.run_with(Launched(2, "", said)), (2, "", said))

    def test_a_run_that_never_started_the_simulator_is_wines_trouble(self):
        for code in (1, 3, 0):
            with self.subTest(code=code):
                with self.assertRaisesRegex(WineTrouble, rf"^Wine did not run the simulator \(exit status {code}\)"):
                    self.run_with(Launched(code, "", "wine: could not load kernel32.dll\n"))

    def test_a_whole_report_is_taken_as_it_is(self):
        report = "image: base 0x140000000\n== verdict: passed\n== simulator exit status 0\n"
        self.assertEqual(self.run_with(Launched(0, report, ""), details=b"not read\r\n"), (0, report, ""))

    def test_a_game_that_died_before_its_report_gets_the_details_it_left(self):
        code, report, _ = self.run_with(Launched(9, "", ""), details=b"image: base 0x140000000\r\nhost: load\r\n")
        self.assertEqual(code, 9)
        self.assertTrue(report.startswith("== verdict: the simulator ended with exit status 9 before its report"), report)
        self.assertIn("image: base 0x140000000\nhost: load\n== simulator exit status 9\n", report)

    def test_the_run_folder_goes_unless_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            game = self.game(folder, Launched(0, "image: base 0\n== simulator exit status 0\n", ""))
            game.run("load\n")
            self.assertIsNone(game.last_folder)
            game.run("load\n", keep=True)
            self.assertTrue(os.path.isfile(os.path.join(game.last_folder, "scenario.txt")))
            game.keep(os.path.join(folder, "kept"))
            self.assertTrue(os.path.isfile(os.path.join(folder, "kept", "scenario.txt")))
            self.assertIsNone(game.last_folder)


class ScreenSize(unittest.TestCase):
    def size(self, launched):
        game = WineGame.__new__(WineGame)
        game.display = ":1"
        game.sim = "tessaryn-sim.exe"
        game.launch = lambda program, args=(): launched
        return game.screen_size()

    def test_the_screen_wine_reports_is_read(self):
        self.assertEqual(self.size(Launched(0, "2560x1080\n", "")), "2560x1080")

    def test_a_screen_wine_cannot_tell_is_wines_trouble(self):
        for launched in (Launched(1, "2560x1080\n", "err"), Launched(0, "\n", ""), Launched(5, "", "")):
            with self.subTest(launched=launched):
                with self.assertRaisesRegex(WineTrouble, r"^Wine could not tell the screen's size"):
                    self.size(launched)


class TestProgram(unittest.TestCase):
    """Our Windows test programs end on their count of failures; without it,
    Wine never ran the program."""

    def run_program(self, launched):
        class Prefix:
            def __init__(self, build_dir):
                pass

            def __enter__(self):
                return self

            def __exit__(self, *exc):
                pass
        real = launch_module.WinePrefix, launch_module.launch
        launch_module.WinePrefix, launch_module.launch = Prefix, lambda prefix, program, cwd=None: launched
        out, err = io.StringIO(), io.StringIO()
        try:
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = launch_module.run_test_program("Test.exe", "build")
        finally:
            launch_module.WinePrefix, launch_module.launch = real
        return code, out.getvalue()

    def test_a_program_wine_never_ended_is_wines_and_fails(self):
        def hang(prefix, program, cwd=None):
            raise WineTrouble("Test.exe did not end within 300 s")
        real = launch_module.WinePrefix, launch_module.launch
        launch_module.WinePrefix = lambda build_dir: contextlib.nullcontext()
        launch_module.launch = hang
        out = io.StringIO()
        try:
            with contextlib.redirect_stdout(out):
                code = launch_module.run_test_program("Test.exe", "build")
        finally:
            launch_module.WinePrefix, launch_module.launch = real
        self.assertEqual((code, out.getvalue()), (1, "WINE, NOT THE TEST: Test.exe did not end within 300 s\n"))

    def test_only_a_failing_program_without_its_count_is_wines(self):
        never = "WINE, NOT THE TEST: Wine did not run Test.exe (exit status 5)"
        for launched, code, wines in [(Launched(5, "", "wine: oops\n"), 5, True),
                                      (Launched(1, "1 failure(s)\n", ""), 1, False),
                                      (Launched(0, "0 failure(s)\n", ""), 0, False),
                                      (Launched(0, "", ""), 0, False)]:
            with self.subTest(launched=launched):
                said_code, said = self.run_program(launched)
                self.assertEqual(said_code, code)
                self.assertEqual(never in said, wines, said)


FAKE_WINE = """#!/bin/sh
# wine --version, or wineboot -i making a prefix as FAKE_WINEBOOT says.
if [ "$1" = --version ]; then echo wine-9.0-fake; exit 0; fi
case "$FAKE_WINEBOOT" in
    fails) echo "wineboot: no display" >&2; exit 3 ;;
    empty) mkdir -p "$WINEPREFIX"; exit 0 ;;
esac
mkdir -p "$WINEPREFIX/drive_c/users/me/Documents" "$WINEPREFIX/drive_c/users/Public"
"""


class Template(unittest.TestCase):
    """The build folder's template prefix, made by a stand-in of Wine."""

    def made(self, how):
        with tempfile.TemporaryDirectory() as folder:
            wine = os.path.join(folder, "wine")
            with open(wine, "w") as f:
                f.write(FAKE_WINE)
            os.chmod(wine, 0o755)
            real = prefix_module.WINE_CANDIDATES, prefix_module.WINESERVER_CANDIDATES, os.environ.get("FAKE_WINEBOOT")
            # A candidate that is not there comes first: the next one is taken.
            prefix_module.WINE_CANDIDATES = [os.path.join(folder, "nowhere", "wine64"), wine]
            prefix_module.WINESERVER_CANDIDATES = ["true"]
            os.environ["FAKE_WINEBOOT"] = how
            try:
                template = prefix_module.template_prefix(os.path.join(folder, "build"))
                with open(os.path.join(template, "made-by")) as f:
                    return f.read(), os.path.isdir(os.path.join(template, "drive_c", "users", "me", "Documents"))
            except WineTrouble as trouble:
                return str(trouble), None
            finally:
                prefix_module.WINE_CANDIDATES, prefix_module.WINESERVER_CANDIDATES = real[:2]
                os.environ.pop("FAKE_WINEBOOT")
                if real[2] is not None:
                    os.environ["FAKE_WINEBOOT"] = real[2]

    def test_a_prefix_wineboot_made_is_the_template_stamped_with_wines_version(self):
        self.assertEqual(self.made("well"), ("wine-9.0-fake, own user folders\n", True))

    def test_a_wineboot_that_failed_or_made_no_drive_c_is_wines_trouble(self):
        for how, said in (("fails", r"^wineboot could not make a Wine prefix in .* \(status 3\): wineboot: no display$"),
                          ("empty", r"^wineboot could not make a Wine prefix in .* \(status 0\): $")):
            with self.subTest(how=how):
                said_now, made = self.made(how)
                self.assertIsNone(made)
                self.assertRegex(said_now, said)


class Documents(unittest.TestCase):
    def test_the_documents_are_the_users_not_public(self):
        prefix = prefix_module.WinePrefix.__new__(prefix_module.WinePrefix)
        with tempfile.TemporaryDirectory() as folder:
            prefix.path = folder
            for user in ("Public", "zed"):
                os.makedirs(os.path.join(folder, "drive_c", "users", user, "Documents"))
            self.assertEqual(prefix.documents(), os.path.join(folder, "drive_c", "users", "zed", "Documents"))


class CommandLine(unittest.TestCase):
    def test_a_call_of_no_known_form_gets_the_usage_and_status_2(self):
        tools_wine = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "wine")
        for args in ([], ["test-program", "Test.exe"], ["--version", "now"]):
            with self.subTest(args=args):
                result = subprocess.run([sys.executable, tools_wine, *args], capture_output=True, text=True)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertTrue(result.stderr.startswith("The Wine tools from the command line:"), result.stderr)


if __name__ == "__main__":
    unittest.main()
