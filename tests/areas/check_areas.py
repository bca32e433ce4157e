#!/usr/bin/env python3
"""Every test of a build folder judges an area of tests/areas/areas.txt: a
test with no area, or with one the table lacks, would run in no area's
command.

    check_areas.py CTEST BUILD_DIR
"""
import json
import os
import subprocess
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "areas.txt")


def read_areas(text):
    """{area: (the areas it needs, its presets)} from the table's text."""
    areas = {}
    for line in text.splitlines():
        if line.strip() and not line.startswith("#"):
            name, needs, presets = line.split()[:3]
            areas[name] = ([] if needs == "-" else needs.split(","), presets.split(","))
    return areas


def unjudged(listing, areas):
    """What is wrong with the areas of the tests CTest's JSON LISTING names,
    a line each."""
    problems = []
    for test in listing.get("tests", []):
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        if not labels:
            problems.append(f"{test['name']} judges no area")
        problems += [f"{test['name']} judges {label}, which is no area" for label in labels if label not in areas]
    return problems


def main(ctest, build_dir):
    with open(TABLE) as f:
        areas = read_areas(f.read())
    problems = [f"{name} needs {need}, which is no area" for name, (needs, _) in areas.items()
                for need in needs if need not in areas]
    listed = subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"], capture_output=True,
                            text=True, check=True)
    problems += unjudged(json.loads(listed.stdout), areas)
    for problem in problems:
        print(problem)
    if not problems:
        print("every test judges an area")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
