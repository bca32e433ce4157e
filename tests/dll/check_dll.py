#!/usr/bin/env python3
"""Checks the built Tessaryn.dll as a player receives it: what it exports,
its version resource, and the version record's bytes in the file. What it
imports is check_imports.py's rule alone."""
# RUNTIME-COPY: the record's runtime word for 1.15.222, written again so that a slip in the plugin's own copy fails here.
import argparse
import os
import struct
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import Verdicts  # noqa: E402

EXPORTS = {"SFSEPlugin_Load", "SFSEPlugin_Version"}
NAME = "Tessaryn - SFSE Plugin by Dovrenhal"
AUTHOR = "Dovrenhal"


def expected_record():
    record = bytearray(0x260)
    struct.pack_into("<II", record, 0, 1, 0x03000000)
    record[0x008:0x008 + len(NAME)] = NAME.encode()
    record[0x108:0x108 + len(AUTHOR)] = AUTHOR.encode()
    struct.pack_into("<I", record, 0x210, 0x010F0DE0)  # runtime 1.15.222.0
    return bytes(record)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dll")
    args = parser.parse_args()
    verdicts = Verdicts()
    check = verdicts.check

    with open(args.dll, "rb") as f:
        data = f.read()
    pe = pefile.PE(data=data)
    check(pe.FILE_HEADER.Machine == 0x8664, "x86-64 image")
    check(pe.is_dll(), "a DLL")

    exports = {e.name.decode(): e for e in pe.DIRECTORY_ENTRY_EXPORT.symbols if e.name}
    check(set(exports) == EXPORTS, f"exports exactly {sorted(EXPORTS)} (found {sorted(exports)})")

    if "SFSEPlugin_Version" in exports:
        offset = pe.get_offset_from_rva(exports["SFSEPlugin_Version"].address)
        actual = data[offset:offset + 0x260]
        expected = expected_record()
        diff = [hex(i) for i in range(0x260) if actual[i:i + 1] != expected[i:i + 1]]
        check(not diff, f"SFSEPlugin_Version holds the record's 0x260 bytes (differs at {diff[:8]})")

    fixed = pe.VS_FIXEDFILEINFO[0]
    check((fixed.FileVersionMS, fixed.FileVersionLS) == (0x00030000, 0), "file version 3.0.0.0")
    check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (0x00030000, 0), "product version 3.0.0.0")
    strings = {}
    translations = []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                check(table.LangID == b"040904b0" or table.LangID == b"040904B0", f"string table {table.LangID}")
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                translations.extend(var.entry.values())
    for key in ("FileDescription", "InternalName", "OriginalFilename", "ProductName"):
        check(strings.get(key) == NAME, f"{key} is the plugin name (found {strings.get(key)!r})")
    check(strings.get("CompanyName") == AUTHOR, f"CompanyName is the author (found {strings.get('CompanyName')!r})")
    check(any("0x0409" in t.lower() and "0x04b0" in t.lower() for t in translations),
          f"language U.S. English, code page 1200 (found {translations})")

    verdicts.print()
    return verdicts.exit_status()


if __name__ == "__main__":
    sys.exit(main())
