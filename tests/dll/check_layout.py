#!/usr/bin/env python3
"""Checks how a plugin DLL is laid out: at most --max-size bytes, none but the
sections cmake/PluginSections.ld gives a plugin, and unwind data for its
functions (the host's guard unwinds through them if a load faults).

    check_layout.py DLL [--max-size BYTES]

Prints "ok"/"FAIL" per rule, failures first; exit status 1 on any failure."""
import argparse
import os
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from wine import Verdicts  # noqa: E402

# Microsoft's linker's order, with GNU ld's export and import sections: each
# section is a mapping of its own for the loader, so none more than these.
PLUGIN_SECTIONS = [".text", ".data", ".rdata", ".pdata", ".edata", ".idata", ".rsrc", ".reloc"]


def judge(path, max_size):
    verdicts = Verdicts()
    size = os.path.getsize(path)
    if max_size:
        verdicts.check(size <= max_size, f"size {size:,} bytes, at most {max_size:,}")
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXCEPTION"]])
    names = [section.Name.rstrip(b"\0").decode(errors="replace") for section in pe.sections]
    stray = [name for name in names if name not in PLUGIN_SECTIONS]
    verdicts.check(not stray, f"sections {' '.join(names)}, of {' '.join(PLUGIN_SECTIONS)} only"
                   + (f" ({' '.join(stray)} should not be there)" if stray else ""))
    functions = len(getattr(pe, "DIRECTORY_ENTRY_EXCEPTION", []))
    verdicts.check(functions > 0, f"unwind data for {functions} functions")
    return verdicts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dll")
    parser.add_argument("--max-size", type=int, default=0)
    args = parser.parse_args()
    verdicts = judge(args.dll, args.max_size)
    verdicts.print(failures_first=True)
    return verdicts.exit_status()


if __name__ == "__main__":
    sys.exit(main())
