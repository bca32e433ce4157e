#!/usr/bin/env python3
"""Writes the scenario language as plain text, for the simulated game's zip:

    scenario_language.py --readme sim/README.md --title TITLE --output FILE

from the "## Scenarios" section of sim/README.md, the one description of the
language: its paragraphs wrapped, its code blocks kept, inline marks kept as
quotes, and its table of steps as `tessaryn-sim.exe --steps` prints it (each
step on a line, what it does under it), so the file and the program say the
same words. A modder reads it in Notepad, where a Markdown table with `\\|`
in its cells reads as noise.
"""
import argparse
import os
import re
import sys

WIDTH = 79
STEP_INDENT = "    "
SECTION = "## Scenarios"


def wrapped(text, indent="", first=None):
    """TEXT's words in lines of at most WIDTH columns (a longer word alone),
    each line after INDENT (the first after FIRST when given)."""
    lines, line = [], ""
    lead = indent if first is None else first
    for word in text.split():
        if line and len(lead) + len(line) + 1 + len(word) > WIDTH:
            lines.append(lead + line)
            line, lead = "", indent
        line += (" " if line else "") + word
    lines.append(lead + line)
    return lines


def plain(text):
    """Markdown's inline marks as plain text: a link is its words, an escaped
    bar a bar; code spans keep their backticks, as quotes."""
    text = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", text)
    return text.replace("\\|", "|")


def table_row(line):
    """A step and what it does, from one row `| \\`step\\` | does |`."""
    cells = re.split(r"(?<!\\)\|", line.strip())[1:-1]
    if len(cells) != 2:
        raise ValueError(f"a row of the steps' table that is not two cells: {line!r}")
    step, does = (cell.strip() for cell in cells)
    return plain(step.strip("`")), plain(does)


def steps_text(rows):
    """The steps as `tessaryn-sim.exe --steps` prints them."""
    out = []
    for i, (step, does) in enumerate(rows):
        out += ([""] if i else []) + [step] + wrapped(does, STEP_INDENT)
    return out


def section_of(readme):
    if f"\n{SECTION}\n" not in readme:
        raise ValueError(f"sim/README.md has no {SECTION!r} section")
    return readme.split(f"\n{SECTION}\n", 1)[1].split("\n## ", 1)[0]


def language(readme, title):
    """The plain text of the language, from the README's text."""
    out = [title, "=" * len(title), ""]
    blocks = re.split(r"\n\s*\n", section_of(readme).strip("\n"))
    for block in blocks:
        lines = block.split("\n")
        if all(line.startswith("    ") for line in lines):
            out += [line.rstrip() for line in lines]  # a code block, as it is
        elif lines[0].startswith("| "):
            rows = [table_row(line) for line in lines if line.startswith("| `")]
            if len(rows) != len(lines) - 2:
                raise ValueError("the steps' table has rows that are not steps")
            out += ["The steps", "---------", ""] + steps_text(rows)
        elif lines[0].startswith("- "):
            for item in re.split(r"\n(?=- )", block):
                out += wrapped(plain(item[2:]), "  ", "- ")
        else:
            out += wrapped(plain(" ".join(lines)))
        out.append("")
    return "\n".join(out)


def write_from_readme(text_of):
    """The zip's plain texts' one command line: --readme FILE --title TITLE
    --output FILE, the text TEXT_OF(readme's text, title) written whole or
    not at all."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--readme", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    with open(args.readme, encoding="utf-8") as f:
        text = text_of(f.read(), args.title)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output + ".part", "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(args.output + ".part", args.output)
    return 0


def main():
    return write_from_readme(language)


if __name__ == "__main__":
    sys.exit(main())
