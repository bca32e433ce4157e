#!/usr/bin/env python3
"""Checks what a binary we ship imports: only system DLLs every Windows has,
and none of the calls a plugin that patches a few bytes and reads one INI file
never makes (file deletion, moving, linking or truncation, folder removal,
control of threads, other processes' handles or memory, remote threads).
Antivirus heuristics and reviewers both read this table.

    check_imports.py BINARY...
"""
import re
import sys

import pefile

ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "msvcrt.dll"}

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


def imports_of(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    table = {}
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        names = [i.name.decode() if i.name else f"#{i.ordinal}" for i in entry.imports]
        table.setdefault(entry.dll.decode().lower(), []).extend(names)
    return table


def main():
    failures = 0
    for path in sys.argv[1:]:
        table = imports_of(path)
        stray = sorted(set(table) - ALLOWED_DLLS)
        denied = sorted(f"{dll}!{name}" for dll, names in table.items() for name in names
                        if DENIED_PATTERN.match(name))
        count = sum(len(names) for names in table.values())
        counts = ", ".join(f"{len(names)} from {dll}" for dll, names in sorted(table.items()))
        ok = not stray and not denied
        failures += not ok
        print(("ok   " if ok else "FAIL ") + f"{path}: {count} imports ({counts})")
        if stray:
            print(f"     imports from {stray}: only {sorted(ALLOWED_DLLS)} are allowed")
        for name in denied:
            print(f"     imports {name}, which it never calls")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
