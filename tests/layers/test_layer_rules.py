#!/usr/bin/env python3
"""The layer rules judged: for each rule a planted file it must report and a
different, correct one it must accept; for the layer targets, a link that
breaks the rules and one that keeps them."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LINK_PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "links")


class PlantedTree:
    """A tree of its own holding only the given files, gone afterwards."""

    def __init__(self, files):
        self.files = files

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="tessaryn-layers-")
        for path, text in self.files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return self.root

    def __exit__(self, *_):
        shutil.rmtree(self.root)


def include(*headers):
    return "".join(f"#include {header}\n" for header in headers)


# (planted file, its includes, beside it, the words its report must have)
BROKEN = [
    ("aspect/Planted.cpp", include('"camera/CameraFOVOverrides.h"'), {}, "which aspect/ may not see"),
    ("camera/Planted.cpp", include('"aspect/ScreenAspectRatio.h"'), {}, "which camera/ may not see"),
    ("game/Planted.h", include('"settings/PluginIni.h"'), {}, "which game/ may not see"),
    ("settings/Planted.cpp", include('"game/GameTypes.h"'), {}, "which settings/ may not see"),
    ("identity/Planted.cpp", include('"aspect/AspectConstantSites.h"'), {}, "which identity/ may not see"),
    ("os/Planted.h", include('"game/GameBase.h"'), {}, "which os/ may not see"),
    ("plugin/Planted.cpp", include('"tests/doubles/StandInControl.h"'), {}, "which plugin/ may not see"),
    ("plugin/Planted.cpp", include('"sim/host/Host.h"'), {}, "which plugin/ may not see"),
    ("settings/Planted.cpp", include('"PluginInfo.h"'), {}, "the build's generated header"),
    ("aspect/Planted.cpp", include('"Planted.h"'), {"aspect/Planted.h": ""}, "no header of its own folder"),
    ("aspect/ScreenAspectRatio.cpp", include('"os/windows/WindowsHeaders.h"'), {}, "only os/windows/ and the tools'"),
    ("tools/check/Planted.cpp", include('"os/windows/WindowsHeaders.h"'), {}, "only os/windows/ and the tools'"),
    ("settings/Planted.windows.cpp", include('"os/windows/WindowsHeaders.h"'), {}, "only os/windows/ and the tools'"),
    ("plugin/Planted.rc", include('"os/windows/WindowsHeaders.h"'), {}, "only os/windows/ and the tools'"),
    ("aspect/Planted.rc", include("<winver.h>"), {}, "only os/windows/, the tools' platform files"),
    ("plugin/Planted.cpp", include("<winver.h>"), {}, "only os/windows/, the tools' platform files"),
    ("aspect/Planted.cpp", include("<winnt.h>"), {}, "only os/windows/, the tools' platform files"),
    ("camera/Planted.windows.cpp", include("<winnt.h>"), {}, "only os/windows/, the tools' platform files"),
    ("os/Planted.h", include("<unistd.h>"), {}, "only os/windows/, the tools' platform files"),
    ("tools/check/Planted.cpp", include("<unistd.h>"), {}, "only os/windows/, the tools' platform files"),
    ("plugin/DllMain.cpp", include("<windows.h>"), {}, 'directly: include "os/windows/WindowsHeaders.h"'),
    ("os/windows/Planted.windows.cpp", include("<windows.h>"), {}, "directly"),
    ("tools/check/Planted.windows.cpp", include("<windows.h>"), {}, "directly"),
    ("tools/check/Planted.cpp", include('"camera/CameraFOVOverrides.h"'), {}, "which tools/check/ may not see"),
    ("tools/check/Planted.cpp", include('"identity/FatalError.h"'), {}, "which tools/check/ may not see"),
    ("tools/check/Planted.cpp", include('"Missing.h"'), {}, "no header of its own folder"),
    ("sim/host/Planted.cpp", include('"aspect/ScreenAspectRatio.h"'), {}, "which is not under sim/"),
    ("sim/host/Planted.cpp", include('"PluginInfo.h"'), {}, "the build's generated header"),
    ("sim/host/Planted.cpp", include('"judge/Verdicts.h"'), {"sim/judge/Verdicts.h": ""}, "which sim/host/ may not see"),
    ("sim/watch/Planted.cpp", include('"host/Host.h"'), {"sim/host/Host.h": ""}, "which sim/watch/ may not see"),
    ("sim/game/Planted.cpp", include('"watch/CallWatch.h"'), {"sim/watch/CallWatch.h": ""},
     "which sim/game/ may not see"),
    ("sim/plugins/Planted.cpp", include('"host/Host.h"'), {"sim/host/Host.h": ""}, "which sim/plugins/ may not see"),
    ("sim/scenario/Planted.cpp", include('"setup/RunSetup.h"'), {"sim/setup/RunSetup.h": ""},
     "which sim/scenario/ may not see"),
    ("sim/newpart/Planted.cpp", include('"base/Lock.h"'), {"sim/base/Lock.h": ""}, "the rules of sim/ do not name"),
    ("settings/Planted.rc", include('"PluginInfo.h"'), {}, "the build's generated header"),
    ("game/Planted.rc", include('"camera/CameraFOVOverrides.h"'), {}, "which game/ may not see"),
]
ACCEPTED = [
    ("aspect/Planted.cpp", include('"identity/FatalError.h"', '"game/GameTypes.h"', "<cstdint>"), {}),
    ("camera/Planted.cpp", include('"settings/PluginIni.h"', '"camera/SaveLoadEventSink.h"'), {}),
    ("identity/Planted.cpp", include('"game/GameRuntime.h"', '"PluginInfo.h"'), {}),
    ("plugin/Planted.cpp", include('"aspect/ScreenAspectRatio.h"', '"camera/CameraFOVOverrides.h"'), {}),
    ("plugin/Planted.rc", include("<winver.h>", '"PluginInfo.h"'), {}),
    ("os/windows/WindowsHeaders.h", include("<windows.h>"), {}),
    ("os/windows/Planted.windows.cpp", include('"os/windows/WindowsHeaders.h"', "<psapi.h>"), {}),
    ("tools/check/Planted.windows.cpp", include('"os/windows/WindowsHeaders.h"', "<shellapi.h>"), {}),
    ("tools/check/Planted.native.cpp", include("<unistd.h>", "<sys/stat.h>"), {}),
    ("tools/check/Planted.cpp", include('"Own.h"', '"aspect/ScreenAspectRatio.h"'), {"tools/check/Own.h": ""}),
    ("tools/check/Planted.rc", include("<winver.h>", '"PluginInfo.h"'), {}),
    ("sim/host/Planted.cpp", include('"game/GameImage.h"', '"Beside.h"', "<windows.h>"),
     {"sim/game/GameImage.h": "", "sim/host/Beside.h": ""}),
    ("sim/judge/Planted.cpp", include('"host/Host.h"', '"watch/CallWatch.h"', '"judge/Other.h"'),
     {"sim/host/Host.h": "", "sim/watch/CallWatch.h": "", "sim/judge/Other.h": ""}),
    ("sim/main.cpp", include('"scenario/Scenario.h"'), {"sim/scenario/Scenario.h": ""}),
    ("sim/setup/Planted.cpp", include('"scenario/Scenario.h"', '"report/Report.h"', '"setup/Other.h"'),
     {"sim/scenario/Scenario.h": "", "sim/report/Report.h": "", "sim/setup/Other.h": ""}),
    ("tests/Planted.cpp", include('"sim/host/Host.h"', "<windows.h>"), {}),
]


class IncludeRules(unittest.TestCase):
    def setUp(self):
        _, self.rules = check_layers.load_rules()

    def found(self, path, text, beside):
        with PlantedTree({path: text, **beside}) as root:
            return check_layers.problems(root, self.rules)

    def test_each_broken_file_is_reported_for_its_rule(self):
        for path, text, beside, words in BROKEN:
            with self.subTest(path=path, includes=text.strip()):
                found = self.found(path, text, beside)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(path + " includes "), found)
                self.assertIn(words, found[0])

    def test_each_correct_file_is_accepted(self):
        for path, text, beside in ACCEPTED:
            with self.subTest(path=path, includes=text.strip()):
                self.assertEqual(self.found(path, text, beside), [])

    def test_the_tree_itself_keeps_every_rule(self):
        self.assertEqual(check_layers.problems(check_layers.REPO, self.rules), [])


class DevelopersTable(unittest.TestCase):
    def test_a_stale_table_is_reported_and_written_anew(self):
        data, _ = check_layers.load_rules()
        stale = "# Developing\n\n" + "\n".join(check_layers.layers_table(data)).replace("`os/`", "`camera/`") + "\nend\n"
        with PlantedTree({"DEVELOPERS.md": stale}) as root:
            self.assertIn("is not cmake/layers.json's", check_layers.developers_table_problem(root, data))
            self.assertIsNone(check_layers.developers_table_problem(root, data, write=True))
            self.assertIsNone(check_layers.developers_table_problem(root, data))
            with open(os.path.join(root, "DEVELOPERS.md"), encoding="utf-8") as f:
                self.assertTrue(f.read().endswith("\nend\n"))


# (a link added from one layer to another, whether the configure must refuse it)
LINKS = [
    ("aspect:camera", True),
    ("camera:aspect", True),
    ("game:settings", True),
    ("settings:game", True),
    ("identity:aspect", True),
    ("os:game", True),
    ("aspect:plugin", True),
    ("plugin:camera", False),
    ("aspect:identity", False),
    ("camera:os", False),
    ("", False),
]


class LinkRules(unittest.TestCase):
    def test_a_layer_linking_one_it_may_not_see_fails_the_configure(self):
        cmake = os.environ.get("CMAKE", "cmake")
        for link, refused in LINKS:
            with self.subTest(link=link), tempfile.TemporaryDirectory(prefix="tessaryn-links-") as build:
                result = subprocess.run([cmake, "-S", LINK_PROJECT, "-B", build, f"-DEXTRA_LINK={link}"],
                                        capture_output=True, text=True)
                if refused:
                    source, target = link.split(":")
                    self.assertNotEqual(result.returncode, 0, result.stdout)
                    self.assertIn(f"tessaryn_{source} links tessaryn_{target}, which {source}/ may not",
                                  " ".join(result.stderr.split()))
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)


class LayerOrder(unittest.TestCase):
    """A layer sees only layers listed before it (the archives link in the
    file's order): the configure refuses a file that breaks this, and takes
    the same layers in an order that keeps it."""

    LAYERS = [{"name": "base", "what": "", "sees": []}, {"name": "top", "what": "", "sees": ["base"]}]

    def configure(self, layers):
        cmake = os.environ.get("CMAKE", "cmake")
        with tempfile.TemporaryDirectory(prefix="tessaryn-order-") as work:
            rules = os.path.join(work, "layers.json")
            with open(rules, "w", encoding="utf-8") as f:
                json.dump({"layers": layers, "others": []}, f)
            return subprocess.run([cmake, "-S", LINK_PROJECT, "-B", os.path.join(work, "build"),
                                   f"-DTESSARYN_LAYERS_JSON={rules}"], capture_output=True, text=True)

    def test_a_layer_seeing_one_listed_after_it_fails_the_configure(self):
        result = self.configure(list(reversed(self.LAYERS)))
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertIn("top sees base, which is not listed before it", " ".join(result.stderr.split()))

    def test_the_same_layers_in_their_order_configure(self):
        result = self.configure(self.LAYERS)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
