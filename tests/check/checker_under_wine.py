#!/usr/bin/env python3
"""Runs the Windows build of tessaryn-check under Wine: on a table of game
folders made here (a small stand-in of the executable, the built
Tessaryn.dll or another build in one place or another, the script
extender's loader and host DLL of a version, the host's log with each kind
of Tessaryn line), in a path of other scripts, on screens of chosen sizes
with the INI files a player might have; and reads its manifest.

    checker_under_wine.py CHECKER BUILD_DIR CONSOLE_HARNESS VERSIONED_DLL_DIR FILE_HOLDER
"""
import concurrent.futures
import functools
import os
import re
import shutil
import struct
import sys
import tempfile
import time

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import MissingBuild, Verdicts, WineGame, WineTrouble, wines_own_fault  # noqa: E402

# RUNTIME-COPY: the site offsets and 16/9 bytes of runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
SITES = [0x241D0E6, 0x24D7138, 0x24D745B, 0x24D75BF, 0x4E5AC6C]
PAGES = [0x241D000, 0x24D7000, 0x4E5A000]


def small_game(differing=()):
    table = 0x80 + 24 + 240
    raw = 0x400
    image = bytearray(raw)
    image[0:2] = b"MZ"
    struct.pack_into("<I", image, 0x3C, 0x80)
    image[0x80:0x84] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", image, 0x84, 0x8664, len(PAGES), 0, 0, 0, 240, 0x22)
    struct.pack_into("<H", image, 0x98, 0x20B)
    for i, page in enumerate(PAGES):
        struct.pack_into("<8sIIII", image, table + 40 * i, b".rdata", 0x1000, page, 0x1000, raw + 0x1000 * i)
    image += bytes(0x1000 * len(PAGES))
    for index, site in enumerate(SITES):
        page = max(p for p in PAGES if p <= site)
        at = raw + 0x1000 * PAGES.index(page) + (site - page)
        image[at:at + 4] = b"\xCD\xCC\xCC\x3F" if index in differing else b"\x39\x8E\xE3\x3F"
    return bytes(image)


PLUGIN_LINE = "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
OTHER_SCRIPTS = "Игры スターフィールド"  # a folder name no ANSI code page holds whole


# A check takes under a second; one that has run this long, Wine has hung.
LAUNCH_TIMEOUT = 60


def launch_or_none(game, program, folder, args, env):
    """The launch, or None when Wine never ended it: the prefix's wineserver
    and Wine's own processes are then started anew for the next one."""
    try:
        return game.launch(program, args, cwd=folder, env=env, timeout=LAUNCH_TIMEOUT)
    except WineTrouble:
        game.prefix.stop_wineserver()
        if game.display:
            game.prefix.start_system_processes(game.display)
        return None


def run(game, program, folder, args, env=None):
    """(exit status, what it wrote). A run that Wine itself failed, or never
    ended, is run once more; failing so again, it says so, and never reads as
    the checker's."""
    result = launch_or_none(game, program, folder, args, env)
    if result is None or wines_own_fault(result):
        result = launch_or_none(game, program, folder, args, env)
    if result is None:
        return 1, f"WINE, NOT THE CHECKER: {os.path.basename(program)} did not end within {LAUNCH_TIMEOUT} s (twice)\n"
    fault = wines_own_fault(result)
    if fault:
        return result.code, f"WINE, NOT THE CHECKER: {fault} (twice)\n" + result.out + result.err
    return result.code, result.out + result.err


def windows_path(path):
    """A Unix path as the Windows programs under Wine name it."""
    return "Z:" + path.replace("/", "\\")


# An advice begins a clause, after a colon, a semicolon, a full stop or a
# bracket, with one of the verbs the checker's advice begins with; the
# standing line of how to start the game begins a line, and asks nothing new.
ADVICE = re.compile(r"[:;.(] (rename|move|remove|install|update|set|put|write|restore|allow|verify|keep|take|deploy|"
                    r"start|send|download|unzip|name|give|run|check|go back|wait|delete|turn|have|add|exclude|open)\b",
                    re.IGNORECASE)
# What the plugin's zip puts in a folder: a folder that holds nothing else may be removed.
ZIP_FILES = {"Tessaryn.dll", "Tessaryn.ini", "Tessaryn-README.txt", "Tessaryn-LICENSE.txt"}


def advice_unheld(output):
    """The details advise while the verdict says everything is in place."""
    at = output.find("\nverdict: ")
    if at < 0:
        return False
    end = output.find("\n", at + 1)
    summary = output.rfind("\nsummary: ")
    details = output[end:summary if summary > end else len(output)]
    return output[at:end].startswith("\nverdict: everything is in place") and bool(ADVICE.search(details))


def unsafe_removals(output, kept):
    """Each "remove FOLDER" the checker wrote that names one of the KEPT
    folders (or one above), is not listed as holding nothing but
    Tessaryn's files, or holds anything else: judged from the folder."""
    unsafe = []
    for match in re.finditer(r"remove (Z:\\[^;\n]*)", output):
        written = match.group(1)
        path = written[2:].replace("\\", "/")
        if not os.path.isdir(path):
            continue
        if any(os.path.commonpath([path, k]) == path for k in kept):
            unsafe.append(f"{written} is a folder the game needs")
        if f"  {written}: it holds nothing" not in output:
            unsafe.append(f"{written} is not listed")
        for _, _, names in os.walk(path):
            # Windows names files without regard to letter case: tessaryn.ini is Tessaryn.ini.
            unsafe += [f"{written} holds {n}" for n in names if n.lower() not in {z.lower() for z in ZIP_FILES}]
    return unsafe


class Checks(Verdicts):
    def __init__(self, kept=()):
        super().__init__()
        self.kept = list(kept)

    def expect(self, name, outcome, status, texts, absent=()):
        """The row's own answer, and what every row holds: the verdict holds
        every advice of the details, and each removal is safe."""
        code, output = outcome
        missing = [t for t in texts if t not in output]
        present = [t for t in absent if t in output]
        unheld = advice_unheld(output)
        unsafe = unsafe_removals(output, self.kept)
        self.check(code == status and not missing and not present and not unheld and not unsafe,
                   f"{name}: status {code}",
                   seen=f"     missing {missing}, should not say {present}"
                        + (", the details advise but the verdict says everything is in place" if unheld else "")
                        + (f", unsafe removals {unsafe}" if unsafe else "") + "\n" + output)


def kept_folders(game_folder, documents):
    """Folders a removal may never name, whatever they hold."""
    mine = os.path.join(documents, "My Games", "Starfield")
    plugins = os.path.join(game_folder, "Data", "SFSE", "Plugins")
    return [game_folder, os.path.dirname(os.path.dirname(plugins)), os.path.dirname(plugins), plugins, documents,
            mine, os.path.join(mine, "Data")]


# How the host's log of a start that ended ends.
LOG_END = "config path = Data\\SFSE\\sfse.ini\ninit complete\n"



def lay_out(folder, build, dlls, exe=True, plugin=None, loader=True, host="0.2.18.0", log=None, game=None,
            host_name="sfse_1_15_222.dll", files=None, raw_log=None, log_days=0, profile_files=None, loader_log=None):
    """A game folder: the executable, the plugin at a relative place, the
    script extender's loader and host DLL of a version, the host's log (of
    a start that ended, or RAW_LOG as it is; LOG_DAYS old), other files by
    relative path, and files under the user's profile (a mod manager's)."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if exe:
        with open(os.path.join(folder, "Starfield.exe"), "wb") as f:
            f.write(small_game())
    if plugin:
        place, source = plugin
        os.makedirs(os.path.join(folder, os.path.dirname(place)), exist_ok=True)
        shutil.copy(source, os.path.join(folder, place))
    if loader:
        with open(os.path.join(folder, "sfse_loader.exe"), "wb") as f:
            f.write(small_game())
    if host:
        shutil.copy(os.path.join(dlls, f"Versioned-{host}.dll"), os.path.join(folder, host_name))
    for place, content in (files or {}).items():
        os.makedirs(os.path.join(folder, os.path.dirname(place)), exist_ok=True)
        with open(os.path.join(folder, place), "wb") as f:
            f.write(content)
    profile = os.path.dirname(game.prefix.documents())
    shutil.rmtree(os.path.join(profile, "AppData", "Local", "ModOrganizer"), ignore_errors=True)
    shutil.rmtree(os.path.join(profile, "AppData", "Roaming", "Vortex"), ignore_errors=True)
    for place, content in (profile_files or {}).items():
        os.makedirs(os.path.join(profile, os.path.dirname(place)), exist_ok=True)
        with open(os.path.join(profile, place), "wb") as f:
            f.write(content)
    logs = os.path.join(game.prefix.documents(), "My Games", "Starfield", "SFSE", "Logs")
    shutil.rmtree(logs, ignore_errors=True)
    if log or raw_log is not None:
        os.makedirs(logs)
        with open(os.path.join(logs, "sfse.txt"), "w", newline="\r\n") as f:
            f.write(raw_log if raw_log is not None else "SFSE runtime: initialize\n" + log + "\n" + LOG_END)
        if log_days:
            when = time.time() - log_days * 86400
            os.utime(os.path.join(logs, "sfse.txt"), (when, when))
    if loader_log is not None:
        # The loader's log of a start after the host's log was written.
        os.makedirs(logs, exist_ok=True)
        with open(os.path.join(logs, "sfse_loader.txt"), "w", newline="\r\n") as f:
            f.write(loader_log)
        if log or raw_log is not None:
            host_time = os.path.getmtime(os.path.join(logs, "sfse.txt"))
            os.utime(os.path.join(logs, "sfse_loader.txt"), (host_time + 30, host_time + 30))


def installations(game, checker, build, dlls, work, holder):
    """The table of game folders, each with the answer it must get."""
    tessaryn = os.path.join(build, "Tessaryn.dll")
    plugins = os.path.join("Data", "SFSE", "Plugins", "Tessaryn.dll")
    loaded = PLUGIN_LINE + "loaded correctly (handle 1)"
    folder = os.path.join(work, "Starfield")
    checks = Checks(kept_folders(folder, game.prefix.documents()))
    rows = [
        ("a folder holding only Starfield.exe", dict(plugin=None, loader=False, host=None), 3,
         ["this game build is the one Tessaryn 3.0 is for", "not there, nor where players often put it by mistake",
          "sfse_loader.exe: missing", "sfse_1_15_222.dll: missing", "no sfse.txt", "installation is not complete"],
         ["will install", "everything is in place"]),
        ("everything in place, and the host loaded it", dict(plugin=(plugins, tessaryn), log=loaded), 0,
         ["there, version 3.0.0.0: this build", "sfse_1_15_222.dll: there, version 0.2.18.0",
          "the script extender loaded Tessaryn (handle 1)", "everything is in place", "; status 0\n"], []),
        ("the plugin one Data too deep", dict(plugin=(os.path.join("Data", plugins), tessaryn)), 3,
         ["\\Data\\Data\\SFSE\\Plugins\\Tessaryn.dll, where the script extender does not look"], []),
        ("another build of the plugin", dict(plugin=(plugins, os.path.join(dlls, "Versioned-2.1.0.0.dll"))), 3,
         ["there, but version 2.1.0.0, not this build (3.0.0.0)"], []),
        ("a script extender too old", dict(plugin=(plugins, tessaryn), host="0.2.16.0"), 3,
         ["version 0.2.16.0, older than 0.2.17.0"], []),
        ("the host refused it after a game update",
         dict(exe=False, plugin=(plugins, tessaryn), files={"Starfield.exe": small_game(differing=(2,))},
              log=PLUGIN_LINE + "disabled, incompatible with current version of the game 0 (handle 0)"), 1,
         ["the script extender refused Tessaryn because the game that ran is not runtime 1.15.222"],
         ["earlier start"]),
        ("a refusal for another game build, with this build on disk now",
         dict(plugin=(plugins, tessaryn),
              log=PLUGIN_LINE + "disabled, incompatible with current version of the game 0 (handle 0)"), 0,
         ["that refusal is from an earlier start of the game: it says the game was not runtime 1.15.222, but the "
          "Starfield.exe there now is. Start the game once through sfse_loader.exe and run this check again"],
         ["install the Tessaryn build for your game version"]),
        ("the host found no interface to register with",
         dict(plugin=(plugins, tessaryn), log=PLUGIN_LINE + "reported as incompatible during load 0 (handle 1)"), 3,
         ["neither of the script extender's interfaces it registers with: update the script extender"], []),
        ("the DLL one Data too deep while its INI file is in place",
         dict(plugin=(os.path.join("Data", plugins), tessaryn),
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini"): b"[Settings]\r\n"}), 3,
         ["does not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there already)"],
         ["with the Tessaryn.ini"]),
        ("the INI file saved as Tessaryn.ini.txt",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini.txt"): b"[Settings]\r\nbDisableFOVChange=1\r\n"}),
         0, ["Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name: the plugin reads only Tessaryn.ini, so it "
             "runs with its defaults: rename it to Tessaryn.ini",
             "\nverdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini.txt: Tessaryn.ini with .txt "
             "added to its name"],
         ["the field-of-view change is off"]),
        ("a key of the INI file misspelt, another under another section",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini"):
                     b"[Settings]\r\nbDisableFOVChanges=1\r\n[Display]\r\nbAnyWideScreen=1\r\n"}),
         0, ["bDisableFOVChanges under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?",
             "bAnyWideScreen is under [Display], but the plugin reads only [Settings]"], []),
        ("only the script extender for another game build",
         dict(plugin=(plugins, tessaryn), host="0.2.16.0", host_name="sfse_1_14_74.dll"), 3,
         ["there is sfse_1_14_74.dll, the script extender for game 1.14.74, not for the game there (1.15.222)"], []),
        ("a truncated Starfield.exe in a complete installation",
         dict(exe=False, plugin=(plugins, tessaryn), log=loaded, files={"Starfield.exe": small_game()[:0x600]}), 2,
         ["too short: the file ends before the game's data", "Verify integrity of game files",
          "there, version 3.0.0.0: this build", "verdict: Starfield.exe is not the game's own"],
         ["put tessaryn-check beside"]),
        ("the host did not see the plugin",
         dict(plugin=(plugins, tessaryn), log="plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)"),
         3, ["no line for Tessaryn.dll: the script extender did not see it"], []),
    ]
    with open(tessaryn, "rb") as f:
        tessaryn_bytes = f.read()
    mods = os.path.join("AppData", "Local", "ModOrganizer", "Starfield", "mods", "Tessaryn", "SFSE", "Plugins",
                        "Tessaryn.dll")
    rows += [
        ("a Game Pass folder, its executable unreadable",
         dict(exe=False, plugin=(plugins, tessaryn), log=loaded,
              files={"Starfield.exe": b"encrypted", "MicrosoftGame.config": b"<Game/>"}), 1,
         ["\nverdict: this is the Game Pass or Microsoft Store build of Starfield (MicrosoftGame.config is beside "
          "Starfield.exe)", "use the Steam build of Starfield"],
         ["everything is in place", "install the script extender"]),
        ("only in Mod Organizer 2's mods, and the host loaded it",
         dict(plugin=None, log=loaded, profile_files={mods: tessaryn_bytes}), 0,
         ["in Mod Organizer 2's mods", "ModOrganizer\\Starfield\\mods\\Tessaryn\\SFSE\\Plugins\\Tessaryn.dll",
          "so the installation works through the mod manager", "\nverdict: everything is in place"],
         ["plugin missing"]),
        ("the zip extracted into a folder of its own in the game folder",
         dict(plugin=(os.path.join("Tessaryn-3.0-1.15.222", plugins), tessaryn)), 3,
         ["\\Tessaryn-3.0-1.15.222\\Data\\SFSE\\Plugins\\Tessaryn.dll, where the script extender does not look "
          "(a folder too deep)", "; then remove " + windows_path(os.path.join(folder, "Tessaryn-3.0-1.15.222")) + "\n",
          windows_path(os.path.join(folder, "Tessaryn-3.0-1.15.222")) + ": it holds nothing but Tessaryn's files "
          "(Data\\SFSE\\Plugins\\Tessaryn.dll)"], []),
        ("the zip extracted into a folder of its own, its INI file's name in small letters",
         dict(plugin=(os.path.join("Tessaryn-3.0-1.15.222", plugins), tessaryn),
              files={os.path.join("Tessaryn-3.0-1.15.222", "Data", "SFSE", "Plugins", "tessaryn.ini"): b"[Settings]\r\n"}),
         3, ["move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder; then remove "
             + windows_path(os.path.join(folder, "Tessaryn-3.0-1.15.222")) + "\n"], ["that differs from"]),
        ("the SFSE folder beside the loader, outside Data",
         dict(plugin=(os.path.join("SFSE", "Plugins", "Tessaryn.dll"), tessaryn)), 3,
         ["\\SFSE\\Plugins\\Tessaryn.dll, where the script extender does not look (outside the Data folder: a "
          "folder too shallow)", "; then remove " + windows_path(os.path.join(folder, "SFSE")) + "\n"],
         ["then remove " + windows_path(folder) + "\n"]),
        ("the mod's SFSE folder inside the plugin folder, beside another mod",
         dict(plugin=(os.path.join("Data", "SFSE", "Plugins", "SFSE", "Plugins", "Tessaryn.dll"), tessaryn),
              files={os.path.join("Data", "SFSE", "Plugins", "Other.dll"): b"other"}), 3,
         ["(a folder too deep)", "; then remove " + windows_path(os.path.join(folder, "Data", "SFSE", "Plugins", "SFSE"))
          + "\n"],
         ["then remove " + windows_path(os.path.join(folder, "Data", "SFSE", "Plugins")) + "\n"]),
        ("a log cut before init complete, after Tessaryn loaded",
         dict(plugin=(plugins, tessaryn), raw_log="SFSE runtime: initialize\nchecking plugin Tessaryn.dll\n"
              + loaded + "\n"), 3,
         ["so Tessaryn's load was done, and the game ended after the loads",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but: the game "
          "ended while the script extender was starting, the last time, after Tessaryn had loaded correctly"], []),
        ("Windows refused the load: Smart App Control",
         dict(plugin=(plugins, tessaryn), log="plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 4551 "
              "(handle 0)"), 3,
         ["Smart App Control blocks unsigned plugins", "\nverdict: the game build is the one Tessaryn 3.0 is for, "
          "but: Windows did not let the script extender load Tessaryn.dll: "
          "Windows' application control (Smart App Control) blocked the DLL, which is not signed\n"], []),
        ("Windows refused the load with another number: Windows' own text",
         dict(plugin=(plugins, tessaryn), log="plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 8 "
              "(handle 0)"), 3,
         ["Windows could not load the file (Windows' error 8): Windows says \"", "\": install Tessaryn.dll again from"],
         # Windows' text ends in a full stop and a line end, which the quote leaves out.
         [".\": install", "\n\": install", "\r\": install"]),
        ("only in Vortex's staging folder",
         dict(plugin=None, profile_files={os.path.join("AppData", "Roaming", "Vortex", "starfield", "mods", "Tessaryn",
                                                       "SFSE", "Plugins", "Tessaryn.dll"): b"x"}), 3,
         ["in Vortex's staging folder", "deploy in Vortex"], ["plugin missing"]),
        ("the host's log is of another copy of the game",
         dict(plugin=(plugins, tessaryn),
              raw_log="SFSE runtime: initialize\nplugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\n"
              + loaded + "\n" + LOG_END), 0,
         ["it is of another copy of the game: \"plugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\"",
          "the script extender last ran from another copy of the game, in D:\\Games\\Starfield"], []),
        ("the host's log of this copy, its folder as the host writes it",
         dict(plugin=(plugins, tessaryn),
              raw_log="SFSE runtime: initialize\nplugin directory = " + windows_path(os.path.join(folder, "Data", "SFSE",
                                                                                                 "Plugins")) + "\\\n"
              + loaded + "\n" + LOG_END), 0,
         ["the script extender loaded Tessaryn (handle 1)", "\nverdict: everything is in place"], ["another copy"]),
        ("a refusal of the older build that is in place now",
         dict(plugin=(plugins, os.path.join(dlls, "Versioned-2.1.0.0.dll")),
              log="plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) disabled, incompatible "
                  "with current version of the game 0 (handle 0)"), 3,
         ["the build it refused, 2.1.0.0, is the Tessaryn.dll in place now"], ["earlier start"]),
        ("a folder with no Starfield.exe", dict(exe=False, plugin=None, loader=False, host=None), 2,
         ["\nverdict: there is no Starfield.exe in ", "tessaryn-check belongs in the game folder"],
         ["is not the game's executable"]),
        ("a copy beside the plugin",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn (1).dll"): tessaryn_bytes}), 3,
         ["a copy of Tessaryn is there as well", "Keep only Tessaryn.dll: remove Tessaryn (1).dll"], []),
        ("a plugin cut short",
         dict(plugin=None, files={plugins: tessaryn_bytes[:len(tessaryn_bytes) // 2]}), 3,
         ["there, but an incomplete download"], ["no version resource"]),
        ("a start that never ended, in another plugin's load",
         dict(plugin=(plugins, tessaryn),
              raw_log="SFSE runtime: initialize\nchecking plugin Tessaryn.dll\nloading plugin \"Other Plugin\"\n"), 3,
         ["the last plugin it was loading was \"Other Plugin\"", "the script extender found Tessaryn.dll"],
         ["did not see it"]),
        # What is there under another form is named, and what it means.
        ("the plugin hidden by Mod Organizer 2", dict(plugin=(plugins + ".mohidden", tessaryn)), 3,
         ["Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the name of a file it "
          "hides: the script extender loads only files whose names end in .dll, so it does not load this one: unhide "
          "it in Mod Organizer 2, or rename it to Tessaryn.dll",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
          "Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.mohidden"], ["is not installed"]),
        ("the plugin renamed Tessaryn.dll.dll, which the host loaded under that name",
         dict(plugin=(plugins + ".dll", tessaryn),
              log=PLUGIN_LINE.replace("Tessaryn.dll ", "Tessaryn.dll.dll ") + "loaded correctly (handle 1)"), 3,
         ["Rename Tessaryn.dll.dll to Tessaryn.dll", "the script extender loaded Tessaryn (handle 1)",
          "the script extender saw Tessaryn under the name Tessaryn.dll.dll"], ["did not see it", "is not installed"]),
        ("a folder named Tessaryn.ini",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini", "notes.txt"): b"mine"}), 0,
         ["Tessaryn.ini in Data\\SFSE\\Plugins: a folder, not the file Tessaryn.ini: the plugin reads no settings from "
          "a folder, so it runs with its defaults",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini in Data\\SFSE\\Plugins: a folder"],
         ["everything is in place"]),
        ("the INI file in other letter case, which Windows reads all the same",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "tessaryn.INI"): b"[Settings]\r\nbDisableFOVChange=1\r\n"}), 0,
         ["tessaryn.INI: Tessaryn.ini in other letter case: this file system does not tell letter case apart, so the "
          "plugin reads it as Tessaryn.ini"], ["is not read", "rename it"]),
        ("a browser's second download of the INI file, alone",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn (1).ini"): b"[Settings]\r\nbAnyWideScreen=1\r\n"}),
         0, ["Tessaryn (1).ini: a second download or copy of Tessaryn.ini, named as a browser or Explorer names a copy: "
             "the plugin reads only Tessaryn.ini, so it runs with its defaults: rename it to Tessaryn.ini",
             "\nverdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn (1).ini: "], []),
        ("a 32-bit DLL named Tessaryn.dll",
         dict(plugin=None, files={plugins: small_game()[:0x84] + struct.pack("<H", 0x14C) + small_game()[0x86:]}), 3,
         ["there, but it is a DLL for 32-bit Windows (x86), and the game is a 64-bit Windows program: Windows loads no "
          "other DLL into it"], ["Starfield.exe is a 64-bit"]),
        ("the plugin hidden by Mod Organizer 2 in its mods, nothing in the game",
         dict(plugin=None, profile_files={os.path.join("AppData", "Local", "ModOrganizer", "Starfield", "mods", "Tessaryn",
                                                       "SFSE", "Plugins", "Tessaryn.dll.mohidden"): b"MZ"}), 3,
         ["\\mods\\Tessaryn\\SFSE\\Plugins\\Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2",
          "unhide it in Mod Organizer 2", "Tessaryn.dll is not installed; "], []),
        ("a download the browser has not finished, where the plugin belongs",
         dict(plugin=None, files={plugins + ".crdownload": b"MZ"}), 3,
         ["Tessaryn.dll.crdownload: Tessaryn.dll as a browser names a download it has not finished (.crdownload)",
          "Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.crdownload"], ["is not installed"]),
        ("a web page saved as Tessaryn.dll",
         dict(plugin=None, files={plugins: b"<!DOCTYPE html>\r\n<html><body>Not found</body></html>\r\n"}), 3,
         ["there, but it is not a Windows DLL: it holds a web page, which the browser saved in place of the file"],
         ["incomplete download"]),
        ("an INI file that is not text",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini"): b"\x01\x00\x02\x00\x03"}), 0,
         ["Tessaryn.ini: it is not text: it holds binary data, not text: the plugin finds no settings in it",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini: it is not text"], []),
        ("the INI file saved as Tessaryn.txt",
         dict(plugin=(plugins, tessaryn), log=loaded,
              files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn.txt"): b"[Settings]\r\nbAnyWideScreen=1\r\n"}), 0,
         ["Tessaryn.txt: Tessaryn.ini under another extension (it holds text): the plugin reads only Tessaryn.ini, so "
          "it runs with its defaults: rename it to Tessaryn.ini"], ["everything is in place"]),
        ("the release's zip in the plugin folder, not unzipped",
         dict(plugin=None, files={os.path.join("Data", "SFSE", "Plugins", "Tessaryn-3.0-1.15.222.zip"):
                                  b"PK\x03\x04" + bytes(60)}), 3,
         ["Tessaryn-3.0-1.15.222.zip: the release's zip (an archive), not unzipped: the script extender and the plugin "
          "read nothing inside a zip: unzip it into the game folder"], ["is not installed"]),
        ("a log three days old",
         dict(plugin=(plugins, tessaryn), log=loaded, log_days=3), 0,
         ["it is 3 days old"], []),
        ("another plugin refused for the address library, the host's box answered Exit game",
         dict(plugin=(plugins, tessaryn),
              raw_log="SFSE runtime: initialize\nchecking plugin Other.dll\nplugin Other.dll (00000001 Other Plugin "
                      "01000000) disabled, address library needs to be updated 0 (handle 0)\nchecking plugin "
                      "Tessaryn.dll\nloading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\n" + loaded + "\n"), 3,
         ["that box was answered Yes, which ends the game",
          "Other.dll: it needs the address library for game 1.15.222, versionlib-1-15-222-0.bin in "
          "Data\\SFSE\\Plugins, which is not there", "this is no fault of Tessaryn's",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but: the game ended at the script extender's box "
          "of the plugins that failed to load, its \"Exit game?\" answered Yes, at the last start: it listed "
          "Other.dll, not Tessaryn, which loaded correctly"],
         ["not complete", "Tessaryn's author"]),
        ("the loader's later start stopped before the game: run as administrator",
         dict(plugin=(plugins, tessaryn), log=loaded,
              loader_log="SFSE loader: initialize (version = 0.2.18 00000000, os = 10.0 (19045))\nprocPath = "
                         + windows_path(os.path.join(folder, "Starfield.exe")) + "\nLaunching "
                         + windows_path(os.path.join(folder, "Starfield.exe")) + " failed (740).\nPlease try running "
                         "sfse_loader as an administrator.\n"), 3,
         ["its last start came after sfse.txt was written and stopped before the game",
          "\nverdict: the game build is the one Tessaryn 3.0 is for, but: the last start through sfse_loader.exe "
          "never reached the game: Starfield.exe is set to run as administrator"],
         ["went for another copy", "everything is in place"]),
        ("the loader gone beside the host DLL and the script extender's texts",
         dict(plugin=(plugins, tessaryn), log=loaded, loader=False, files={"sfse_readme.txt": b"readme"}), 3,
         ["sfse_loader.exe: missing, though sfse_1_15_222.dll and its texts (sfse_readme.txt) are there",
          "most often an antivirus", "installation is not complete: sfse_loader.exe is gone"], []),
        ("this build's five places holding another ratio",
         dict(exe=False, plugin=(plugins, tessaryn), log=loaded,
              files={"Starfield.exe": small_game(differing=(0, 1, 2, 3, 4))}), 1,
         ["was changed, by hand or by a patcher", "Verify integrity of game files",
          "\nverdict: this Starfield.exe is game 1.15.222, but its places 0, 1, 2, 3 and 4 hold 1.600000 instead of "
          "16:9: it was changed by hand or by a patcher: have Steam verify the game's files"], ["another build"]),
    ]
    with open(os.path.join(dlls, "Versioned-0.2.18.0.dll"), "rb") as f:
        host_bytes = f.read()
    ini = os.path.join("Data", "SFSE", "Plugins", "Tessaryn.ini")
    # Players' reports, each from a public thread, with the answer it needs.
    rows += [
        # aers/EngineFixesSkyrim64#58 "EngineFixes.dll: couldn't load plugin (00000241)"
        ("Windows refused the load: the file's signature",
         dict(plugin=(plugins, tessaryn), log=PLUGIN_LINE + "couldn't load plugin 577 (handle 1)"), 3,
         ["Windows could not verify the file's digital signature, and its code integrity refused the DLL (Windows' "
          "error 577)"], ["install Tessaryn.dll again"]),
        # ChanceSD/PvPManager#519 "Plugin gets detected as Severe Threat and gets instantly deleted, cannot add it
        # to an exclusion list whatsoever."
        ("the host found the file, then Windows found it gone at the load",
         dict(plugin=None, files={ini: b"[Settings]\r\n"},
              log="checking plugin Tessaryn.dll\n" + PLUGIN_LINE + "couldn't load plugin 2 (handle 1)"), 3,
         ["(Windows' error 2): it was moved or taken away while the game started, often by an antivirus"], []),
        # ianpatt/sfse#20 "starfield could not be found"
        ("the script extender's archive extracted into a folder of its own",
         dict(plugin=(plugins, tessaryn), loader=False, host=None,
              files={os.path.join("sfse_0_2_18", "sfse_loader.exe"): small_game(),
                     os.path.join("sfse_0_2_18", "sfse_1_15_222.dll"): host_bytes}), 3,
         ["sfse_loader.exe: not there; it is at " + windows_path(os.path.join(folder, "sfse_0_2_18", "sfse_loader.exe"))
          + ", a folder too deep: move it beside Starfield.exe",
          "sfse_1_15_222.dll: not there; it is at "], ["install the script extender"]),
    ]
    for name, layout, status, says, never in rows:
        lay_out(folder, build, dlls, game=game, **layout)
        checks.expect(name, run(game, checker, work, [folder]), status, says, never)

    # Tessaryn.dll held open by another program that shares it with no one
    # (an antivirus scanning it, an unzip still writing it): the checker
    # cannot open it, which says nothing of its size.
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    checks.expect("Tessaryn.dll held open by another program",
                  run(game, holder, work, [windows_path(os.path.join(folder, plugins)), checker, folder]), 3,
                  ["there, but this check cannot open it (cannot be opened for reading: Windows says \"",
                   "another program may hold it, shared with no one (an antivirus scanning it, an unzip still writing "
                   "it): wait for it to finish and run the check again",
                   "\nverdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
                   "Tessaryn.dll is there but cannot be opened: another program holds it, or an antivirus blocks it"],
                  ["empty", "not a plugin this check can read"])

    # The host DLL's name a link to a folder that is there (Wine shows a
    # link to a folder as a reparse point): no link to nothing.
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded, host=None)
    staged = os.path.join(work, "Staging", "sfse_0_2_18")
    os.makedirs(staged, exist_ok=True)
    os.symlink(staged, os.path.join(folder, "sfse_1_15_222.dll"))
    checks.expect("the host DLL a link to a folder, which is there", run(game, checker, work, [folder]), 3,
                  ["sfse_1_15_222.dll: missing at " + windows_path(os.path.join(folder, "sfse_1_15_222.dll")) + ": "],
                  ["which is not there"])

    # Windows' Controlled Folder Access, which keeps programs from writing
    # into Documents: named where no sfse.txt was ever written, and only
    # when it blocks. The first row is a player's report: Norbyte/bg3se#508
    # "Script Extender not working as expected, no console appears, and no
    # log files are generated."
    guard = r"HKLM\SOFTWARE\Microsoft\Windows Defender\Windows Defender Exploit Guard\Controlled Folder Access"
    # So is a start the loader made after the last sfse.txt, of which the
    # script extender wrote none.
    launched = ("SFSE loader: initialize (version = 0.2.18 00000000, os = 10.0 (19045))\nprocPath = "
                + windows_path(os.path.join(folder, "Starfield.exe")) + "\nlaunching: Starfield.exe\nlaunching\n")
    no_log = ["\nverdict: the game build is the one Tessaryn 3.0 is for, but: no sfse.txt was ever written, and "
              "Windows' Controlled Folder Access is on"]
    later_start = ["\nverdict: the game build is the one Tessaryn 3.0 is for, but: the last start through "
                   "sfse_loader.exe started the game, but the script extender wrote no log of it"]
    for value, log, loader_log, status, named in (("1", None, None, 0, no_log), ("1", loaded, None, 0, None),
                                                  ("2", None, None, 0, None), ("1", loaded, launched, 3, later_start),
                                                  ("2", loaded, launched, 3, None)):
        game.launch("reg", ["add", guard, "/v", "EnableControlledFolderAccess", "/t", "REG_DWORD", "/d", value, "/f"])
        lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=log, loader_log=loader_log)
        texts = ["Windows' Controlled Folder Access is on (EnableControlledFolderAccess = 1",
                 "Allow an app through Controlled folder access"]
        checks.expect(f"Controlled Folder Access {value}, {'a' if log else 'no'} sfse.txt"
                      + (", a later start of the loader" if loader_log else ""),
                      run(game, checker, work, [folder]), status, texts + named if named else [],
                      [] if named else texts)
    game.launch("reg", ["delete", guard, "/f"])

    # Each place the Windows build looks for Documents: OneDrive's folders,
    # named by their variables, beside the profile's (every row above).
    for variable in ("OneDrive", "OneDriveConsumer"):
        lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn))
        onedrive = os.path.join(work, variable)
        logs = os.path.join(onedrive, "Documents", "My Games", "Starfield", "SFSE", "Logs")
        shutil.rmtree(onedrive, ignore_errors=True)
        os.makedirs(logs)
        with open(os.path.join(logs, "sfse.txt"), "w", newline="\r\n") as f:
            f.write("SFSE runtime: initialize\n" + loaded + "\n" + LOG_END)
        outcome = run(game, checker, work, [folder], env={variable: windows_path(onedrive)})
        checks.expect(f"the host's log in the Documents of %{variable}%", outcome, 0,
                      [f"{variable}\\Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt, written",
                       "the script extender loaded Tessaryn (handle 1)"], ["no sfse.txt"])
        # When it was written, as players read a time.
        checks.check(re.search(r"sfse\.txt, written \d{4}-\d\d-\d\d \d\d:\d\d\r?\n", outcome[1]) is not None,
                     f"the host's log in the Documents of %{variable}%: the time it was written", seen=outcome[1])

    # The folder the shell names Documents, asked first: a Documents the
    # player moved to another drive, which no variable names.
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn))
    moved = os.path.join(work, "D", "My Documents")
    moved_logs = os.path.join(moved, "My Games", "Starfield", "SFSE", "Logs")
    os.makedirs(moved_logs, exist_ok=True)
    with open(os.path.join(moved_logs, "sfse.txt"), "w", newline="\r\n") as f:
        f.write("SFSE runtime: initialize\n" + loaded + "\n" + LOG_END)
    shell_folders = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
    game.launch("reg", ["add", shell_folders, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d", windows_path(moved), "/f"])
    checks.expect("the host's log in the Documents the shell names, moved to another drive",
                  run(game, checker, work, [folder]), 0,
                  [windows_path(moved_logs) + "\\sfse.txt, written", "the script extender loaded Tessaryn (handle 1)"],
                  ["no sfse.txt"])
    game.launch("reg", ["add", shell_folders, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d",
                        r"%USERPROFILE%\Documents", "/f"])

    # A Steam folder given for the game folder: the game in a library its
    # libraryfolders.vdf lists.
    library = os.path.join(work, "SteamLibrary")
    game_in_library = os.path.join(library, "steamapps", "common", "Starfield")
    lay_out(game_in_library, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    steam = os.path.join(work, "Steam")
    os.makedirs(os.path.join(steam, "steamapps"), exist_ok=True)
    with open(os.path.join(steam, "steamapps", "libraryfolders.vdf"), "w") as f:
        f.write('"libraryfolders"\n{\n\t"1"\n\t{\n\t\t"path"\t\t"'
                + windows_path(library).replace("\\", "\\\\") + '"\n\t}\n}\n')
    checks.expect("a Steam folder given: the game in a library it lists", run(game, checker, work, [steam]), 0,
                  ["its library holds the game: checking " + windows_path(game_in_library),
                   "\nverdict: everything is in place"], ["there is no Starfield.exe"])

    # One place reached by other paths, and a copy elsewhere: Windows tells
    # them apart by the volume and the file ID, never by the path's text.
    def log_naming(game_folder_text, text_bytes=None):
        logs = os.path.join(game.prefix.documents(), "My Games", "Starfield", "SFSE", "Logs")
        line = ("plugin directory = " + game_folder_text + "\\Data\\SFSE\\Plugins\\").encode("cp1252", "replace")
        with open(os.path.join(logs, "sfse.txt"), "wb") as f:
            f.write(b"SFSE runtime: initialize\r\n" + (text_bytes or line) + b"\r\n" + loaded.encode() + b"\r\n"
                    + LOG_END.replace("\n", "\r\n").encode())

    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    junction = os.path.join(work, "Steam", "steamapps", "common", "Starfield")
    os.makedirs(os.path.dirname(junction), exist_ok=True)
    os.symlink(folder, junction)
    log_naming(windows_path(junction))
    checks.expect("the host's log names this game through a junction to it", run(game, checker, work, [folder]), 0,
                  ["the script extender loaded Tessaryn (handle 1)", "\nverdict: everything is in place"],
                  ["another copy"])
    log_naming(windows_path(folder))
    checks.expect("the checker given the junction, the host's log naming the game's own folder",
                  run(game, checker, work, [windows_path(junction)]), 0,
                  ["the script extender loaded Tessaryn (handle 1)"], ["another copy"])
    # A share, named \\NAS\Games by the checker and mapped as N: for the game.
    dosdevices = os.path.join(game.prefix.path, "dosdevices")
    os.symlink(work, os.path.join(dosdevices, "n:"))
    os.makedirs(os.path.join(dosdevices, "unc", "nas"), exist_ok=True)
    os.symlink(work, os.path.join(dosdevices, "unc", "nas", "games"))
    log_naming("N:\\Starfield")
    checks.expect("the game on a share mapped as N: in the log, given as \\\\NAS\\Games\\Starfield",
                  run(game, checker, work, ["\\\\NAS\\Games\\Starfield"]), 0,
                  ["\\\\NAS\\Games\\Starfield\\Data\\SFSE\\Plugins\\Tessaryn.dll", "the script extender loaded Tessaryn (handle 1)"],
                  ["another copy"])
    # A second copy of the game, on this machine too: another place.
    copy = os.path.join(work, "Copy", "Starfield")
    os.makedirs(os.path.join(copy, "Data", "SFSE", "Plugins"), exist_ok=True)
    shutil.copy(os.path.join(folder, "Starfield.exe"), copy)
    log_naming(windows_path(copy))
    checks.expect("the host's log of another copy of the game on this machine", run(game, checker, work, [folder]), 0,
                  ["it is of another copy of the game", "the script extender last ran from another copy of the game, in "
                   + windows_path(copy)], ["the script extender loaded Tessaryn (handle 1)"])
    # A junction in letters of the ANSI code page, which the host's log holds
    # in that code page's bytes: read back so, it is the game folder.
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    accented = os.path.join(work, "Bibliothèque Ä")
    os.symlink(folder, accented)
    log_naming(windows_path(accented))
    checks.expect("the host's log names the game through a junction in the ANSI code page's letters",
                  run(game, checker, work, [folder]), 0, ["the script extender loaded Tessaryn (handle 1)"],
                  ["another copy"])
    for link in (junction, accented, os.path.join(dosdevices, "n:"), os.path.join(dosdevices, "unc", "nas", "games")):
        os.unlink(link)

    # cmd's quoting: "FOLDER\" reaches the checker as FOLDER".
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    checks.expect("a folder as cmd hands over \"FOLDER\\\"", run(game, checker, work, [folder + '"']), 0,
                  ["\nverdict: everything is in place"], ["no such file"])

    # Any letters in the path, as wide characters, and the executable itself
    # as the argument.
    other = os.path.join(work, OTHER_SCRIPTS)
    lay_out(other, build, dlls, game=game, plugin=(plugins, tessaryn), log=loaded)
    checks.expect("a path in Cyrillic and Japanese letters", run(game, checker, work, [other]), 0,
                  [f"{OTHER_SCRIPTS}\\Starfield.exe", f"{OTHER_SCRIPTS}\\Data\\SFSE\\Plugins\\Tessaryn.dll",
                   "everything is in place"], ["no such file", "????"])
    log_naming(windows_path(other))
    checks.expect("the host's log names that path with a '?' for each letter the ANSI code page lacks",
                  run(game, checker, work, [other]), 0, ["the script extender loaded Tessaryn (handle 1)"],
                  ["another copy"])
    checks.expect("the executable in that path as the argument",
                  run(game, checker, work, [os.path.join(other, "Starfield.exe")]), 0, ["everything is in place"])
    # A loader that is a program of its own, as the real one is.
    shutil.copy(os.path.join(dlls, "Versioned-0.2.18.0.dll"), os.path.join(other, "sfse_loader.exe"))
    checks.expect("the loader dropped onto the checker", run(game, checker, work, [os.path.join(other, "sfse_loader.exe")]),
                  2, ["drop Starfield.exe itself onto it, not sfse_loader.exe",
                      "verdict: sfse_loader.exe is not the game's executable"], ["Verify integrity"])
    for flag in ("--help", "/?"):
        checks.expect(f"{flag} prints the usage", run(game, checker, work, [flag]), 0,
                      ["usage: tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE]"], ["== the game"])
    return checks


def file_layer(game, checker, build, dlls, work):
    """What the checker reads through Windows' own calls, where a slip misreads
    the player's folders: names in the order it keeps whatever order the file
    system lists them in, a file's times, the environment's variables, a
    drive's root."""
    folder = os.path.join(work, "Starfield")
    checks = Checks(kept_folders(folder, game.prefix.documents()))
    tessaryn = os.path.join(build, "Tessaryn.dll")
    plugins = os.path.join("Data", "SFSE", "Plugins")
    plugin = (os.path.join(plugins, "Tessaryn.dll"), tessaryn)
    loaded = PLUGIN_LINE + "loaded correctly (handle 1)"
    other_loaded = "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)"
    refused_for_library = ("SFSE runtime: initialize\nchecking plugin Other.dll\nplugin Other.dll (00000001 Other "
                           "Plugin 01000000) disabled, address library needs to be updated 0 (handle 0)\nchecking "
                           "plugin Tessaryn.dll\n" + loaded + "\n")
    rows = [
        # Windows lists a folder in its own order (NTFS and Wine without
        # regard to letter case, FAT and exFAT as the files came): the checker
        # names the same one of two whatever the order.
        ("two address libraries of other game builds, one name in capitals",
         dict(plugin=plugin, raw_log=refused_for_library,
              files={os.path.join(plugins, "versionlib-1-11-36-0.bin"): b"x",
                     os.path.join(plugins, "Versionlib-1-14-74-0.bin"): b"x"}), 3,
         ["(Versionlib-1-14-74-0.bin is, the address library of another game build)"], []),
        # Put in place after the log was written: the log is of an earlier session.
        ("a log three days older than Tessaryn.dll, without its line", dict(plugin=plugin, log=other_loaded, log_days=3),
         0, ["no line for Tessaryn.dll: that session was before Tessaryn was put in place"], ["did not see it"]),
    ]
    for name, layout, status, says, never in rows:
        lay_out(folder, build, dlls, game=game, **layout)
        checks.expect(name, run(game, checker, work, [folder]), status, says, never)

    # A variable that is not set names no folder: not "Documents" in the
    # folder the checker runs in, which is no one's Documents.
    stray = os.path.join(work, "Downloads")
    stray_logs = os.path.join(stray, "Documents", "My Games", "Starfield", "SFSE", "Logs")
    os.makedirs(stray_logs, exist_ok=True)
    with open(os.path.join(stray_logs, "sfse.txt"), "w", newline="\r\n") as f:
        f.write("SFSE runtime: initialize\n" + loaded + "\n" + LOG_END)
    lay_out(folder, build, dlls, game=game, plugin=plugin)
    checks.expect("a Documents folder in the folder it runs in, OneDrive's variables not set",
                  run(game, checker, stray, [folder]), 0, ["no sfse.txt"], ["the script extender loaded Tessaryn"])
    # A variable longer than any path Windows opens without its long-path
    # setting: no Documents of it, and the profile's is read.
    lay_out(folder, build, dlls, game=game, plugin=plugin, log=loaded)
    long_path = "Z:\\" + "\\".join(["OneDrive - " + "x" * 150] * 4)
    checks.expect("a OneDrive variable of 600 letters",
                  run(game, checker, work, [folder], env={"OneDrive": long_path}), 0,
                  ["the script extender loaded Tessaryn (handle 1)", "\nverdict: everything is in place"])

    # A loader that is a file, not a link, with no Starfield.exe beside it:
    # the link's advice is for a link only.
    lay_out(folder, build, dlls, game=game, exe=False, plugin=plugin, files={"Starfield (1).exe": small_game()})
    _, output = run(game, checker, work, [os.path.join(folder, "Starfield (1).exe")])
    checks.check("  sfse_loader.exe: there" in output and "a link to" not in output,
                 "a loader of its own, beside the game's executable under another name", seen=output)
    # The loader starts only Starfield.exe, which Windows finds in any letter
    # case: renaming is advised only where none is there.
    checks.check("what to do: rename Starfield (1).exe to Starfield.exe\n" in output
                 and "verdict: everything is in place" not in output,
                 "the game's executable under another name, no Starfield.exe beside it", seen=output)
    lay_out(folder, build, dlls, game=game, exe=False, plugin=plugin, log=loaded,
            files={"Starfield (1).exe": small_game(), "STARFIELD.EXE": small_game()})
    checks.expect("a copy beside the game's own, named in other letters",
                  run(game, checker, work, [os.path.join(folder, "Starfield (1).exe")]), 3,
                  ["Starfield (1).exe is a copy the game does not use",
                   "drop Starfield.exe itself onto it, not Starfield (1).exe"], ["rename"])
    checks.expect("the game's own in other letters", run(game, checker, work, [os.path.join(folder, "STARFIELD.EXE")]),
                  0, ["\nverdict: everything is in place"], ["its name is not"])

    # The game at a drive's root, a drive of its own: its folder is G:\, not G:.
    root = os.path.join(work, "GameDrive")
    lay_out(root, build, dlls, game=game, plugin=plugin, log=loaded)
    drive = os.path.join(game.prefix.path, "dosdevices", "g:")
    os.symlink(root, drive)
    for given in ("G:\\Starfield.exe", "G:\\"):
        checks.expect(f"the game at a drive's root, given as {given}", run(game, checker, work, [given]), 0,
                      ["check of G:\\\n", "== the plugin: G:\\Data\\SFSE\\Plugins\\Tessaryn.dll\n",
                       "\nverdict: everything is in place"])
    os.unlink(drive)
    return checks


def screens_and_ini(game, checker, harness, build, dlls, work):
    folder = os.path.join(work, "Starfield")
    checks = Checks(kept_folders(folder, game.prefix.documents()))
    tessaryn = os.path.join(build, "Tessaryn.dll")
    plugins = os.path.join("Data", "SFSE", "Plugins", "Tessaryn.dll")
    lay_out(folder, build, dlls, game=game, plugin=(plugins, tessaryn))
    ini = os.path.join(folder, "Data", "SFSE", "Plugins", "Tessaryn.ini")
    with open(os.path.join(folder, "other.exe"), "wb") as f:
        f.write(small_game(differing=(0, 3)))
    with game.screen("2560x1080"):
        checks.expect("a matching executable", run(game, checker, folder, ["Starfield.exe"]), 0,
                      ["this game build is the one Tessaryn 3.0 is for", "your screen: 2560 x 1080",
                       "one of the four screens the plugin knows", "2.37037 (float bits 0x4017B426)",
                       "\\Starfield\\Data\\SFSE\\Plugins\\Tessaryn.ini\n  none there"])
        # Any file with the game's data is judged with the folder's INI file.
        checks.expect("another build", run(game, checker, folder, ["other.exe"]), 1,
                      ["places 0 and 3 differ (error code 0x00x3)", "they hold 1.600000 instead of 16:9",
                       "was changed, by hand or by a patcher", "Verify integrity of game files",
                       "\\Starfield\\Data\\SFSE\\Plugins\\Tessaryn.ini\n  none there"], ["== the INI file: not checked"])
        checks.expect("a file that is not there", run(game, checker, folder, ["missing.exe"]), 2, ["no such file"])
        checks.expect("a file that is not the game's, with its version", run(game, checker, folder, [tessaryn]), 2,
                      ["file version: 3.0.0.0, not the game build this plugin is for", "not the game's executable",
                       "== the INI file: not checked"])
        # The game's own file, broken, is still the game folder's: its INI file is judged.
        with open(os.path.join(folder, "Starfield.exe"), "wb") as f:
            f.write(small_game()[:0x300])
        checks.expect("a broken Starfield.exe", run(game, checker, folder, []), 2,
                      ["\\Starfield\\Data\\SFSE\\Plugins\\Tessaryn.ini\n  none there"], ["== the INI file: not checked"])
        # Gathered into one file, the verdict is the second line still, the
        # error stream's reasons after it.
        code, output = run(game, harness, folder, ["shared", checker, "Starfield.exe"])
        lines = output.replace("\r\n", "\n").split("\n")
        checks.check(code == 0 and len(lines) > 3 and lines[1].startswith("tessaryn-check ")
                     and lines[2].startswith("verdict: ") and "tessaryn-check: " in output,
                     "its output and error streams into one file: the verdict second", seen=output)
        with open(os.path.join(folder, "Starfield.exe"), "wb") as f:
            f.write(small_game())
    with game.screen("3840x1080"):
        checks.expect("a wide screen, without the key", run(game, checker, folder, []), 0,
                      ["\\Starfield.exe", "your screen: 3840 x 1080",
                       "the menus stay at 16:9; set bAnyWideScreen=1", "3.555556",
                       "\nverdict: the game build is the one Tessaryn 3.0 is for, but: on this 3840x1080 screen the "
                       "menus stay at 16:9: set bAnyWideScreen=1 in Tessaryn.ini for its own ratio\n"])
        with open(ini, "wb") as f:
            f.write(b"[Settings]\r\nbDisableFOVChange=0\r\nbAnyWideScreen=1\r\n")
        checks.expect("a wide screen, with the key", run(game, checker, folder, []), 0,
                      ["bAnyWideScreen=1 is set, so the menus get 3.555556", "  there\n",
                       'bDisableFOVChange: "0": the field-of-view change is on', 'bAnyWideScreen: "1"'],
                      ["none there"])
        with open(ini, "wb") as f:
            f.write(b"[Settings]\r\nbDisableFOVChange=1\r\nbAnyWideScreen=0\r\n")
        checks.expect("each key read by its own name", run(game, checker, folder, []), 0,
                      ['bDisableFOVChange: "1": the field-of-view change is off',
                       'bAnyWideScreen: "0": screens outside the four stay at 16:9',
                       "the menus stay at 16:9; set bAnyWideScreen=1"], ["bAnyWideScreen=1 is set"])
        # A double-click or a drop gives the checker a console of its own,
        # which closes when it ends: it waits for Enter. From a console it
        # shares, it does not.
        # Its window shows its bytes as UTF-8, so that a path in any letters reads as written.
        checks.expect("in a console of its own it waits for Enter",
                      run(game, harness, folder, ["new", checker, "Starfield.exe"]), 0,
                      ["console code page: 65001\nprompted: yes, exit 0"])
        checks.expect("in a console it shares it does not wait",
                      run(game, harness, folder, ["shared", checker, "Starfield.exe"]), 0, ["prompted: no, exit 0"])
        # The reader and the check agree: a section line without its "]" starts no section.
        with open(ini, "wb") as f:
            f.write(b"[Settings\r\nbDisableFOVChange=1\r\n")
        checks.expect("a section line without its closing bracket", run(game, checker, folder, []), 0,
                      ['"[Settings" has no closing "]", so Windows starts no section there',
                       "bDisableFOVChange: no value (missing or empty)"])
    with game.screen("1920x1080"):
        with open(ini, "wb") as f:
            f.write(b"[Settings]\r\nbDisableFOVChange= 1 ; off\r\n")
        checks.expect("a 16:9 screen, and a comment after a value", run(game, checker, folder, []), 0,
                      ["16:9 or narrower: the plugin leaves the menus at 16:9",
                       'bDisableFOVChange: "1 ; off": the field-of-view change is on',
                       "Tessaryn.ini's bDisableFOVChange holds \"1 ; off\", which is not exactly 1, so the "
                       "field-of-view change stays on"])
    checks.merge(file_layer(game, checker, build, dlls, work))
    return checks


def binary(checker):
    """What the executable carries: a version resource, and a manifest that
    runs it as the player who starts it, told the real size of the screen."""
    checks = Checks()
    pe = pefile.PE(checker)
    manifest = b""
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            data = entry.directory.entries[0].directory.entries[0].data.struct
            manifest = pe.get_data(data.OffsetToData, data.Size)
    versions = [s for info in getattr(pe, "VS_FIXEDFILEINFO", []) for s in [info]]
    version = (versions[0].FileVersionMS >> 16, versions[0].FileVersionMS & 0xFFFF, versions[0].FileVersionLS >> 16,
               versions[0].FileVersionLS & 0xFFFF) if versions else None
    for what, ok in (("a manifest running it as invoker", b'level="asInvoker"' in manifest),
                     ("per-monitor DPI awareness", b">PerMonitorV2<" in manifest and b">true/pm<" in manifest),
                     ("file version 3.0.0.0", version == (3, 0, 0, 0))):
        checks.expect(f"the executable carries {what}", (0 if ok else 1, manifest.decode(errors="replace")), 0, [])
    return checks


def main():
    checker = os.path.abspath(sys.argv[1])
    build = os.path.abspath(sys.argv[2])
    harness = os.path.abspath(sys.argv[3])
    dlls = os.path.abspath(sys.argv[4])
    holder = os.path.abspath(sys.argv[5])

    def in_own_prefix(job, screen):
        with tempfile.TemporaryDirectory() as work, WineGame(build) as game:
            if screen:
                with game.screen(screen):
                    return job(game, checker, build, dlls, work)
            return job(game, checker, harness, build, dlls, work)

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            parts = [pool.submit(in_own_prefix, functools.partial(installations, holder=holder), "2560x1080"),
                     pool.submit(in_own_prefix, screens_and_ini, None)]
            results = [part.result() for part in parts] + [binary(checker)]
    except MissingBuild as missing:
        print(missing)
        return 1
    except WineTrouble as trouble:
        print(f"WINE, NOT THE CHECKER: {trouble}")
        return 1
    verdicts = Verdicts()
    for checks in results:
        verdicts.merge(checks)
    verdicts.print()
    return verdicts.exit_status()


if __name__ == "__main__":
    sys.exit(main())
