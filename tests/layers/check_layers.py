#!/usr/bin/env python3
"""The layers' include rules, checked on every C++ file of the tree.

Each folder may include the headers of the layers listed for it and the
C++ standard library, nothing else: aspect/ and camera/ never see each
other, nothing of the product sees sim/ or tests/, only os/ names the
operating system, and the simulator sees no product header (it keeps its
own copy of what the game and the host promise).

    check_layers.py [ROOT]      prints each broken rule; exit status 1 if any
"""
import os
import re
import sys

GENERATED = "PluginInfo.h"  # the build's own header: the plugin's name and version
OWN = "own"                 # a header of the folder itself, by its bare name

# Folder: what it may include, as layer folders, single headers, OWN or GENERATED.
RULES = {
    "os": {"os"},
    "settings": {"settings", "os"},
    "game": {"game", "os", GENERATED},
    # The load-time check ends in the plugin's one fatal report.
    "aspect": {"aspect", "game", "settings", "os", "plugin/FatalError.h"},
    "camera": {"camera", "game", "settings", "os"},
    "plugin": {"plugin", "aspect", "camera", "game", "settings", "os", GENERATED},
    # The checker answers by the product's own facts and rules.
    "tools/check": {OWN, "aspect", "game", "settings", "os", GENERATED},
    "sim": {OWN},
}
PRODUCT = ("os", "settings", "game", "aspect", "camera", "plugin")
# Where the operating system itself may be named.
SYSTEM_HEADERS_ALLOWED = ("os/windows", "tools/check", "sim")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_rule(relative):
    for folder in sorted(RULES, key=len, reverse=True):
        if relative == folder or relative.startswith(folder + "/"):
            return folder
    return None


def allowed(folder, source_dir, header, root):
    rules = RULES[folder]
    if header == GENERATED:
        return GENERATED in rules
    if "/" not in header:
        return OWN in rules and os.path.exists(os.path.join(root, source_dir, header))
    return header in rules or header.split("/")[0] in rules


def problems(root):
    found = []
    for source_dir, _, files in os.walk(root):
        relative_dir = os.path.relpath(source_dir, root).replace(os.sep, "/")
        if relative_dir.startswith(("build", ".git")):
            continue
        folder = folder_rule(relative_dir)
        if folder is None:
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = f"{relative_dir}/{name}"
            with open(os.path.join(source_dir, name), encoding="utf-8") as f:
                text = f.read()
            for kind, header in INCLUDE.findall(text):
                if kind == '"' and not allowed(folder, relative_dir, header, root):
                    found.append(f"{path} includes \"{header}\", which {folder}/ may not see")
                if (kind == "<" and header.endswith(".h") and folder in PRODUCT
                        and not relative_dir.startswith(SYSTEM_HEADERS_ALLOWED)):
                    found.append(f"{path} includes <{header}>: only os/ names the operating system")
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    found = problems(root)
    for problem in found:
        print(problem)
    print(f"{len(found)} broken include rule(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
