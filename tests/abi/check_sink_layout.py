#!/usr/bin/env python3
"""Checks the save-load sink's table as the game will call it.

Compiles the sink's own source with clang for two ABIs and reads the
table layouts clang dumps:
  - Microsoft (what an MSVC build gives): index 0 the scalar deleting
    destructor, index 1 the handler;
  - Itanium on Windows (what MinGW gives the shipped DLL): the first two
    function slots after the RTTI entry are the destructor-shaped slot and the
    handler, with no complete/deleting destructor pair anywhere.
"""
import argparse
import os
import re
import subprocess
import sys

SINK = "Tessaryn::ZuzavurezOvudOdivEradurarUduSaveLoadEventClass"


def dump(clang, target, source, includes):
    command = [clang, f"--target={target}", "-std=c++20", "-c", "-o", os.devnull, "-Xclang", "-fdump-vtable-layouts"]
    command += [f"-I{d}" for d in includes] + [source]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"clang failed for {target}:\n{result.stderr}")
    return result.stdout


def block(text, heading):
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(heading):
            entries = []
            for entry in lines[i + 1:]:
                if not entry.strip():
                    break
                entries.append(entry)
            return entries
    sys.exit(f"no layout starting with {heading!r} in the dump:\n{text}")


def slots(entries):
    found = {}
    for entry in entries:
        m = re.match(r"\s*(\d+) \| (.*)", entry)
        if m:
            found[int(m.group(1))] = m.group(2)
    return found


def check(condition, message, failures):
    if not condition:
        failures.append(message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang", required=True)
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--generated", required=True)
    args = parser.parse_args()
    source = f"{args.source_root}/camera/SaveLoadEventSink.cpp"
    includes = [args.source_root, args.generated]
    failures = []

    msvc = dump(args.clang, "x86_64-pc-windows-msvc", source, includes)
    for cls, name in ((SINK, "ZuzavurezOvudOdivEradurarUduSaveLoadEventClass"), ("BSTEventSink", "BSTEventSink")):
        indices = slots(block(msvc, f"VFTable indices for '{cls}'"))
        print(f"MSVC ABI, {cls}: {indices}")
        check(len(indices) == 2, f"MSVC: {cls} has {len(indices)} slots, expected 2", failures)
        check(f"~{name}" in indices.get(0, "") and "[scalar deleting]" in indices.get(0, ""),
              f"MSVC: {cls} slot 0 is {indices.get(0)!r}, expected its scalar deleting destructor", failures)
        check("ProcessEvent" in indices.get(1, ""),
              f"MSVC: {cls} slot 1 is {indices.get(1)!r}, expected ProcessEvent", failures)

    itanium = dump(args.clang, "x86_64-w64-windows-gnu", source, includes)
    table = slots(block(itanium, f"Vtable for '{SINK}'"))
    functions = [v for k, v in sorted(table.items()) if "RTTI" not in v and "offset_to_top" not in v]
    print(f"Itanium ABI (MinGW), {SINK}: {functions}")
    check(len(functions) == 2, f"MinGW: {len(functions)} function slots, expected 2", failures)
    check(bool(functions) and "ScalarDeletingDestructor(unsigned int)" in functions[0],
          f"MinGW: slot 0 is {functions[:1]}, expected the destructor-shaped slot", failures)
    check(len(functions) > 1 and "ProcessEvent" in functions[1],
          f"MinGW: slot 1 is {functions[1:2]}, expected ProcessEvent", failures)
    check(not any("[complete]" in f or "[deleting]" in f for f in functions),
          "MinGW: a virtual destructor took slots of its own", failures)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
