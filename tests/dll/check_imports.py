#!/usr/bin/env python3
"""Checks what a binary we ship imports: only system DLLs every Windows has,
and none of the calls a plugin that patches a few bytes and reads one INI file
never makes (file deletion, moving, linking or truncation, folder removal,
control of threads, other processes' handles or memory, remote threads).
Antivirus heuristics and reviewers both read this table.

The plugin's DLL is held to more: each of its imports is one that its own
code calls, listed below with the reason; any other fails.

    check_imports.py [--plugin DLL]... [BINARY]...
"""
import argparse
import os
import re
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import Verdicts  # noqa: E402

# advapi32.dll: the checker reads one registry value, whether Windows'
# Controlled Folder Access blocks writes into Documents.
ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "shell32.dll", "msvcrt.dll", "advapi32.dll"}

DENIED = [
    # files: deleted, moved, linked, truncated or replaced
    r"DeleteFile\w*", r"MoveFile\w*", r"ReplaceFile\w*", r"CreateHardLink\w*", r"CreateSymbolicLink\w*",
    r"SetEndOfFile", r"SetFileInformationByHandle", r"SetFileValidData", r"RemoveDirectory\w*",
    r"_w?unlink", r"_w?remove", r"w?remove", r"_w?rename", r"w?rename", r"_w?rmdir", r"_chsize\w*",
    # threads: suspended, resumed, or their registers read or written
    r"SuspendThread", r"ResumeThread", r"Wow64SuspendThread", r"\w*GetThreadContext", r"\w*SetThreadContext",
    r"OpenThread",
    # other processes
    r"OpenProcess", r"ReadProcessMemory", r"WriteProcessMemory", r"VirtualAllocEx\w*", r"VirtualProtectEx",
    r"VirtualFreeEx", r"DuplicateHandle", r"CreateRemoteThread\w*", r"QueueUserAPC\w*",
    r"DebugActiveProcess\w*",
]
DENIED_PATTERN = re.compile("^(?:" + "|".join(DENIED) + ")$")

# Everything Tessaryn.dll imports, and the code of its own that calls it. It
# has no C runtime start-up code and calls nothing of the C runtime, so
# nothing else belongs here: no msvcrt.dll, no unwinder, thread-local storage,
# semaphore or critical section.
PLUGIN_IMPORTS = {
    "kernel32.dll": {
        "GetModuleHandleA": "the game's base, at start-up and in the load",
        "VirtualProtect": "the protection change around each 16:9 site write",
        "CreateFileA": "the INI file's status query",
        "CloseHandle": "the INI file's status query",
        "GetLastError": "the INI file's status query, its code",
        "GetPrivateProfileStringA": "the INI file's values",
        "GetCurrentProcess": "the fatal report ends the game",
        "TerminateProcess": "the fatal report ends the game",
        "GetProcessHeap": "the INI value's buffer",
        "HeapAlloc": "the INI value's zeroed buffer, which may answer null",
        "HeapFree": "the INI value's buffer",
    },
    "user32.dll": {
        "GetSystemMetrics": "the screen's size",
        "MessageBoxA": "the fatal report",
    },
}


def imports_of(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    table = {}
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        names = [i.name.decode() if i.name else f"#{i.ordinal}" for i in entry.imports]
        table.setdefault(entry.dll.decode().lower(), []).extend(names)
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--plugin", action="append", default=[], metavar="DLL",
                        help="a plugin DLL, held to the plugin's own list of imports (repeatable)")
    parser.add_argument("binaries", nargs="*", metavar="BINARY", help="another binary we ship")
    args = parser.parse_args()
    if not args.plugin and not args.binaries:
        parser.error("name at least one binary")
    plugins = set(args.plugin)
    verdicts = Verdicts()
    for path in sorted(plugins) + args.binaries:
        table = imports_of(path)
        stray = sorted(set(table) - ALLOWED_DLLS)
        denied = sorted(f"{dll}!{name}" for dll, names in table.items() for name in names
                        if DENIED_PATTERN.match(name))
        count = sum(len(names) for names in table.values())
        counts = ", ".join(f"{len(names)} from {dll}" for dll, names in sorted(table.items()))
        unlisted = sorted(f"{dll}!{name}" for dll, names in table.items() for name in names
                          if path in plugins and name not in PLUGIN_IMPORTS.get(dll, {}))
        why = [f"     imports from {stray}: only {sorted(ALLOWED_DLLS)} are allowed"] if stray else []
        why += [f"     imports {name}, which it never calls" for name in denied]
        why += [f"     imports {name}, which the plugin's own code does not call" for name in unlisted]
        verdicts.check(not why, f"{path}: {count} imports ({counts})", seen="\n".join(why))
    verdicts.print()
    return verdicts.exit_status()


if __name__ == "__main__":
    sys.exit(main())
