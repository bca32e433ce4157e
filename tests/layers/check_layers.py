#!/usr/bin/env python3
"""The layers' include rules, checked on every C++ and resource file of the tree.

The rules come from cmake/layers.json, the one place they are written. Each
layer's folder may include the headers of the layers it sees, its own and the
C++ standard library: aspect/ and camera/ never see each other, and nothing
of the product sees sim/ or tests/. Only os/windows/ and the tools'
Windows-only files (*.windows.cpp, *.rc) may include os/windows/; only they,
the tools' native files and the DLL's resource script (plugin/*.rc) name the
operating system, and only through os/windows/WindowsHeaders.h does anything
outside the simulator take <windows.h>. The simulator sees no product header (it keeps its own copy of
what the game and the host promise).

The table of layers in DEVELOPERS.md is written from the same file.

    check_layers.py [ROOT]           prints each broken rule; exit status 1 if any
    check_layers.py --write [ROOT]   writes DEVELOPERS.md's table of layers
"""
import json
import os
import re
import sys

GENERATED = "PluginInfo.h"  # the build's own header: the plugin's name and version
WINDOWS_HEADERS = "os/windows/WindowsHeaders.h"
SCANNED = (".h", ".cpp", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
TABLE_BEGIN = "<!-- layers: written by tests/layers/check_layers.py --write from cmake/layers.json -->"
TABLE_END = "<!-- end of layers -->"
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load_rules(path=os.path.join(REPO, "cmake", "layers.json")):
    """Folder -> its rule: what it sees, and which of its files may name the system."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    rules = {}
    for layer in data["layers"]:
        rules[layer["name"]] = dict(layer, folder=layer["name"], layer=layer["name"])
    for other in data["others"]:
        rules[other["folder"]] = dict(other, layer=None)
    return data, rules


def folder_of(relative, rules):
    for folder in sorted(rules, key=len, reverse=True):
        if relative == folder or relative.startswith(folder + "/"):
            return folder
    return None


def windows_only(path):
    return path.startswith("os/windows/") or path.endswith((".windows.cpp", ".rc"))


def platform_file(path):
    return windows_only(path) or path.endswith(".native.cpp")


def quoted_problem(rule, path, header, root):
    """Why `path` may not include "header", or None."""
    sees = set(rule["sees"])
    if rule["layer"]:
        sees.add(rule["layer"])
    if header == GENERATED:
        return None if rule.get("generated") else "which is the build's generated header"
    if "/" not in header:
        if rule.get("own") or rule.get("own_tree"):
            if os.path.exists(os.path.join(root, os.path.dirname(path), header)):
                return None
        return "which is no header of its own folder"
    if rule.get("own_tree"):
        if not os.path.exists(os.path.join(root, rule["folder"], header)):
            return f"which is not under {rule['folder']}/"
        return part_problem(rule, path, header)
    if header.startswith("os/windows/"):
        if path.startswith("os/windows/") or (rule.get("system") == "platform-files" and windows_only(path)):
            return None
        return "which only os/windows/ and the tools' Windows-only files (*.windows.cpp, *.rc) may see"
    if header.split("/")[0] in sees:
        return None
    return f"which {rule['folder']}/ may not see"


def part_problem(rule, path, header):
    """Within a tree of its own: a part (a folder of it) sees only the parts
    below it; its files at the top see every part."""
    parts = rule.get("parts")
    inner = path[len(rule["folder"]) + 1:].split("/")
    if not parts or len(inner) < 2:
        return None
    own, seen = inner[0], header.split("/")[0]
    if own not in parts:
        return f"from {rule['folder']}/{own}/, a folder the rules of {rule['folder']}/ do not name"
    if seen == own or seen in parts[own]:
        return None
    return f"which {rule['folder']}/{own}/ may not see"


def system_problem(rule, path, header):
    """Why `path` may not include <header>, or None."""
    if not header.endswith(".h") or rule.get("system") == "any":
        return None
    if header == "windows.h":
        return None if path == WINDOWS_HEADERS else f" directly: include \"{WINDOWS_HEADERS}\""
    if path.startswith("os/windows/"):
        return None
    if rule.get("system") == "platform-files" and platform_file(path):
        return None
    if rule.get("system") == "resource-scripts" and path.endswith(".rc"):
        return None
    return (": only os/windows/, the tools' platform files (*.windows.cpp, *.native.cpp, *.rc) and the DLL's "
            "resource script name the operating system")


def problems(root, rules):
    found = []
    for source_dir, dirs, files in os.walk(root):
        dirs.sort()
        relative_dir = os.path.relpath(source_dir, root).replace(os.sep, "/")
        if relative_dir.startswith(("build", ".git")):
            continue
        folder = folder_of(relative_dir, rules)
        if folder is None:
            continue
        rule = rules[folder]
        for name in sorted(files):
            if not name.endswith(SCANNED):
                continue
            path = f"{relative_dir}/{name}"
            with open(os.path.join(source_dir, name), encoding="utf-8") as f:
                text = f.read()
            for kind, header in INCLUDE.findall(text):
                if kind == '"':
                    why = quoted_problem(rule, path, header, root)
                    if why:
                        found.append(f"{path} includes \"{header}\", {why}")
                else:
                    why = system_problem(rule, path, header)
                    if why:
                        found.append(f"{path} includes <{header}>{why}")
    return found


def layers_table(data):
    lines = [TABLE_BEGIN, "", "| target | folder | what | sees |", "|---|---|---|---|"]
    for layer in data["layers"]:
        sees = ", ".join(f"`{seen}/`" for seen in layer["sees"]) or "nothing"
        lines.append(f"| `tessaryn_{layer['name']}` | `{layer['name']}/` | {layer['what']} | {sees} |")
    for other in data["others"]:
        sees = ", ".join(f"`{seen}/`" for seen in other["sees"]) or "no product header"
        lines.append(f"| | `{other['folder']}/` | {other['what']} | {sees} |")
    return lines + ["", TABLE_END]


def developers_table_problem(root, data, write=False):
    path = os.path.join(root, "DEVELOPERS.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if TABLE_BEGIN not in text or TABLE_END not in text:
        return "DEVELOPERS.md has no table of layers"
    head, rest = text.split(TABLE_BEGIN, 1)
    tail = rest.split(TABLE_END, 1)[1]
    wanted = head + "\n".join(layers_table(data)) + tail
    if wanted == text:
        return None
    if write:
        with open(path, "w", encoding="utf-8") as f:
            f.write(wanted)
        return None
    return "DEVELOPERS.md's table of layers is not cmake/layers.json's: run tests/layers/check_layers.py --write"


def main(argv):
    write = "--write" in argv
    args = [a for a in argv if a != "--write"]
    root = os.path.abspath(args[0] if args else REPO)
    data, rules = load_rules()
    found = problems(root, rules)
    table = developers_table_problem(root, data, write)
    if table:
        found.append(table)
    print(f"{len(found)} broken include rule(s)")
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
