#!/usr/bin/env python3
"""The release tools judged on zips made here: the packer takes the release's
time from SOURCE_DATE_EPOCH, and the release check refuses a plugin zip with
an entry the release does not have, beside accepting the one it has.

    test_release_tools.py DLL CHECKER_EXE
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
MAKE = os.path.join(ROOT, "tools", "release", "make_release.py")
CHECK = os.path.join(HERE, "check_release.py")
DLL, CHECKER = (os.path.abspath(path) for path in sys.argv[1:3])
# The simulated game's zip, made here around a small program: the packer and
# the check judge its entries, not what the program does.
SIM = CHECKER
EPOCH = 1767225600  # 2026-01-01 00:00:00 UTC


def make(work, name, files, epoch=EPOCH):
    """A zip made by the packer, with the release time of SOURCE_DATE_EPOCH."""
    time_file = os.path.join(work, "time")
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    subprocess.run([sys.executable, MAKE, "--write-time", time_file], env=env, check=True)
    output = os.path.join(work, name)
    subprocess.run([sys.executable, MAKE, "--output", output, "--time-file", time_file]
                   + [f"--file={entry}={source}" for entry, source in files], check=True, capture_output=True)
    return output, time_file


def plugin_files(extra=()):
    release = os.path.join(ROOT, "release")
    return [("Data/SFSE/Plugins/Tessaryn.dll", DLL), ("Data/SFSE/Plugins/Tessaryn.ini",
                                                      os.path.join(release, "Tessaryn.ini")),
            ("Tessaryn-README.txt", os.path.join(release, "README.txt")),
            ("Tessaryn-LICENSE.txt", os.path.join(ROOT, "LICENSE")), *extra]


def checker_files(licence="tessaryn-check-LICENSE.txt"):
    release = os.path.join(ROOT, "release")
    return [("tessaryn-check.exe", CHECKER), ("tessaryn-check-README.txt", os.path.join(release, "CHECKER-README.txt")),
            (licence, os.path.join(ROOT, "LICENSE"))]


_WRITTEN = {}


def sim_text(writer, title):
    """A text the build writes for the zip from sim/README.md, written once."""
    if writer not in _WRITTEN:
        folder = tempfile.mkdtemp()
        atexit.register(shutil.rmtree, folder, True)
        _WRITTEN[writer] = os.path.join(folder, "text.txt")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "release", writer), "--readme",
                        os.path.join(ROOT, "sim", "README.md"), "--title", title, "--output", _WRITTEN[writer]],
                       check=True)
    return _WRITTEN[writer]


def sim_files(readme="Tessaryn-sim-README.txt", extra=(), sim=SIM, language=None, fields=None):
    return [("tessaryn-sim.exe", sim), ("Data/SFSE/Plugins/Tessaryn.dll", DLL),
            ("scenarios/default.txt", os.path.join(ROOT, "sim", "scenarios", "default.txt")),
            ("scenarios/soak.txt", os.path.join(ROOT, "sim", "scenarios", "soak.txt")),
            (readme, os.path.join(ROOT, "release", "SIM-README.txt")),
            ("Tessaryn-sim-SCENARIOS.txt",
             language or sim_text("scenario_language.py", "tessaryn-sim 3.0 - the scenario language")),
            ("Tessaryn-sim-JSON.txt", fields or sim_text("json_fields.py", "tessaryn-sim 3.0 - the JSON document")),
            ("Tessaryn-sim-LICENSE.txt", os.path.join(ROOT, "LICENSE")), *extra]


_SIM_ZIP = []


def release_sim_zip():
    """The simulated game's zip as the release makes it, made once."""
    if not _SIM_ZIP:
        folder = tempfile.mkdtemp()
        atexit.register(shutil.rmtree, folder, True)
        _SIM_ZIP.append(make(folder, "Tessaryn-sim-3.0-1.15.222.zip", sim_files())[0])
    return _SIM_ZIP[0]


def check(plugin_zip, checker_zip, time_file, sim_zip=None, sim=SIM):
    sim_zip = sim_zip or release_sim_zip()
    return subprocess.run([sys.executable, CHECK, "--plugin-zip", plugin_zip, "--checker-zip", checker_zip,
                           "--dll", DLL, "--checker", CHECKER, "--sim-zip", sim_zip, "--sim", sim,
                           "--time-file", time_file],
                          capture_output=True, text=True)


class ReleaseTools(unittest.TestCase):
    def test_the_plain_texts_fill_79_columns_and_keep_code_blocks_and_steps_as_they_are(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "release"))
        import scenario_language
        self.assertEqual(scenario_language.wrapped("a" * 77 + " b"), ["a" * 77 + " b"])
        self.assertEqual(scenario_language.wrapped("a" * 77 + " bc"), ["a" * 77, "bc"])
        self.assertEqual(scenario_language.wrapped("x " * 3, "    ", "- "), ["- x x x"])
        readme = ("# t\n\n## Scenarios\n\nOne `step` per [line](x.md).\n\n    expect  sites  HEX8\n\n"
                  "| step | does |\n|---|---|\n| `a\\|b N` | does `a` or b |\n| `c` | c |\n\n## Next\n\nnot this\n")
        self.assertEqual(scenario_language.language(readme, "T").split("\n"),
                         ["T", "=", "", "One `step` per line.", "", "    expect  sites  HEX8", "", "The steps",
                          "---------", "", "a|b N", "    does `a` or b", "", "c", "    c", ""])

    def test_the_release_time_is_source_date_epochs(self):
        with tempfile.TemporaryDirectory() as work:
            output, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files())
            with open(time_file) as f:
                self.assertEqual(f.read(), f"{EPOCH}\n")
            with zipfile.ZipFile(output) as archive:
                self.assertEqual({info.date_time for info in archive.infolist()}, {time.gmtime(EPOCH)[:6]})

    def test_a_plugin_zip_with_an_extra_entry_is_refused_and_the_release_accepted(self):
        with tempfile.TemporaryDirectory() as work:
            checker_zip, _ = make(work, "Tessaryn-check-3.0-1.15.222.zip", checker_files())
            os.makedirs(os.path.join(work, "extra"))
            plugin_zip, time_file = make(os.path.join(work, "extra"), "Tessaryn-3.0-1.15.222.zip",
                                         plugin_files([("Data/SFSE/Plugins/Tessaryn.pdb", DLL)]))
            refused = check(plugin_zip, checker_zip, time_file)
            self.assertEqual(refused.returncode, 1, refused.stdout)
            self.assertIn("FAIL the plugin's entries", refused.stdout)
            plugin_zip, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files())
            accepted = check(plugin_zip, checker_zip, time_file)
            self.assertEqual(accepted.returncode, 0, accepted.stdout)

    def test_a_release_of_1980_from_a_git_checkout_is_refused(self):
        # A zip's earliest time: what a build that lost its commit's time writes.
        with tempfile.TemporaryDirectory() as work:
            checker_zip, _ = make(work, "Tessaryn-check-3.0-1.15.222.zip", checker_files(), epoch=315532800)
            plugin_zip, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files(), epoch=315532800)
            refused = check(plugin_zip, checker_zip, time_file)
            self.assertEqual(refused.returncode, 1, refused.stdout)
            self.assertIn("FAIL the release time is a commit's, not 1980", refused.stdout)

    def test_a_checker_zip_whose_licence_the_plugin_zip_also_holds_is_refused(self):
        with tempfile.TemporaryDirectory() as work:
            plugin_zip, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files())
            os.makedirs(os.path.join(work, "shared"))
            checker_zip, _ = make(os.path.join(work, "shared"), "Tessaryn-check-3.0-1.15.222.zip",
                                  checker_files("Tessaryn-LICENSE.txt"))
            refused = check(plugin_zip, checker_zip, time_file)
            self.assertEqual(refused.returncode, 1, refused.stdout)
            self.assertIn("FAIL the two zips share no entry (['tessaryn-license.txt'])", refused.stdout)

    def test_a_text_with_one_crlf_and_bare_lfs_elsewhere_is_refused(self):
        # The packer writes CRLF throughout, so the mixed text is put in the
        # zip here, each entry otherwise as the packer made it.
        with tempfile.TemporaryDirectory() as work:
            checker_zip, _ = make(work, "Tessaryn-check-3.0-1.15.222.zip", checker_files())
            plugin_zip, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files())
            mixed_text = b"MIT License\r\n" + b"Tessaryn 1.15.222\nbare line ends from here\n" * 3
            for entry, name in (("Tessaryn-README.txt", "the readme"), ("Tessaryn-LICENSE.txt", "the licence"),
                                ("Data/SFSE/Plugins/Tessaryn.ini", "the INI file")):
                mixed = os.path.join(work, "mixed.zip")
                with zipfile.ZipFile(plugin_zip) as source, zipfile.ZipFile(mixed, "w") as target:
                    for info in source.infolist():
                        target.writestr(info, mixed_text if info.filename == entry else source.read(info))
                refused = check(mixed, checker_zip, time_file)
                self.assertEqual(refused.returncode, 1, refused.stdout)
                self.assertIn(f"FAIL {name} has CRLF line ends throughout", refused.stdout)

    def test_a_sim_zip_with_an_extra_entry_a_shared_text_a_heavy_program_or_bare_line_ends_is_refused(self):
        with tempfile.TemporaryDirectory() as work:
            checker_zip, _ = make(work, "Tessaryn-check-3.0-1.15.222.zip", checker_files())
            plugin_zip, time_file = make(work, "Tessaryn-3.0-1.15.222.zip", plugin_files())
            self.assertEqual(check(plugin_zip, checker_zip, time_file).returncode, 0)
            for folder, files, said in (
                    ("extra", sim_files(extra=[("scenarios/bench.txt", os.path.join(ROOT, "sim", "scenarios",
                                                                                    "bench.txt"))]),
                     "FAIL the simulated game's entries"),
                    ("shared", sim_files(readme="Tessaryn-README.txt"), "FAIL the simulated game's texts have names "
                                                                       "of their own"),
                    # The language as sim/README.md writes it, a Markdown table.
                    ("markdown", sim_files(language=os.path.join(ROOT, "sim", "README.md")),
                     "FAIL the simulated game's scenario language is plain text, not a Markdown table"),
                    ("markdown-fields", sim_files(fields=os.path.join(ROOT, "sim", "README.md")),
                     "FAIL the simulated game's list of the JSON document's fields is plain text, not a "
                     "Markdown table")):
                os.makedirs(os.path.join(work, folder))
                sim_zip, _ = make(os.path.join(work, folder), "Tessaryn-sim-3.0-1.15.222.zip", files)
                refused = check(plugin_zip, checker_zip, time_file, sim_zip)
                self.assertEqual(refused.returncode, 1, refused.stdout)
                self.assertIn(said, refused.stdout)
            # A program that carries its stand-in image as zeros in the file:
            # one byte past the 8 MiB a program of the simulator may take.
            heavy = os.path.join(work, "heavy.exe")
            with open(SIM, "rb") as source, open(heavy, "wb") as target:
                program = source.read()
                target.write(program + bytes((8 << 20) + 1 - len(program)))
            os.makedirs(os.path.join(work, "heavy"))
            sim_zip, _ = make(os.path.join(work, "heavy"), "Tessaryn-sim-3.0-1.15.222.zip", sim_files(sim=heavy))
            refused = check(plugin_zip, checker_zip, time_file, sim_zip, sim=heavy)
            self.assertEqual(refused.returncode, 1, refused.stdout)
            self.assertIn("its stand-in image takes no room in the file", refused.stdout)
            # And at exactly 8 MiB it is taken.
            with open(heavy, "r+b") as target:
                target.truncate(8 << 20)
            os.makedirs(os.path.join(work, "at-most"))
            sim_zip, _ = make(os.path.join(work, "at-most"), "Tessaryn-sim-3.0-1.15.222.zip", sim_files(sim=heavy))
            accepted = check(plugin_zip, checker_zip, time_file, sim_zip, sim=heavy)
            self.assertEqual(accepted.returncode, 0, accepted.stdout)
            os.makedirs(os.path.join(work, "mixed"))
            sim_zip, _ = make(os.path.join(work, "mixed"), "Tessaryn-sim-3.0-1.15.222.zip", sim_files())
            mixed = os.path.join(work, "mixed", "mixed.zip")
            with zipfile.ZipFile(sim_zip) as source, zipfile.ZipFile(mixed, "w") as target:
                for info in source.infolist():
                    target.writestr(info, b"load\r\nframe\nmenu MainMenu\n" if info.filename == "scenarios/default.txt"
                                    else source.read(info))
            os.replace(mixed, sim_zip)
            refused = check(plugin_zip, checker_zip, time_file, sim_zip)
            self.assertEqual(refused.returncode, 1, refused.stdout)
            self.assertIn("FAIL the simulated game's scenarios/default.txt has CRLF line ends throughout", refused.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
