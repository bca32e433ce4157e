#!/usr/bin/env python3
"""Writes the fields of the simulated game's JSON document (--json FILE) as
plain text, for its zip, where a CI job that reads result.json needs them:

    json_fields.py --readme sim/README.md --title TITLE --output FILE

from sim/README.md, the one description of the document: the paragraph
that begins "`--json FILE` writes" and the table of fields under it, each
field on a line, what it holds under it.
"""
import re
import sys

from scenario_language import STEP_INDENT, plain, table_row, wrapped, write_from_readme

OPENING = "`--json FILE` writes"


def fields(readme):
    """The plain text of the fields, from the README's text."""
    if OPENING not in readme:
        raise ValueError(f"sim/README.md has no paragraph beginning {OPENING!r}")
    after = readme[readme.index(OPENING):]
    paragraph, table = re.split(r"\n\s*\n", after, maxsplit=2)[:2]
    lines = table.split("\n")
    if not lines[0].startswith("| field |"):
        raise ValueError("the paragraph on --json is not followed by the table of its fields")
    out = wrapped(plain(" ".join(paragraph.split("\n")))) + [""]
    for i, line in enumerate(lines[2:]):
        field, holds = table_row(line)
        out += ([""] if i else []) + [field] + wrapped(holds, STEP_INDENT)
    return out


def main():
    return write_from_readme(lambda readme, title: "\n".join([title, "=" * len(title), ""] + fields(readme)) + "\n")


if __name__ == "__main__":
    sys.exit(main())
