"""The Wine tools from the command line:

    python3 tools/wine --version                  the Wine these tools run
    python3 tools/wine test-program EXE BUILD_DIR one of our Windows test
                                                  programs, in a prefix of its own
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from wine import WineTrouble, run_test_program, wine_version  # noqa: E402


def main(args):
    if args == ["--version"]:
        try:
            print(wine_version())
        except WineTrouble as trouble:
            print(f"wine: {trouble}", file=sys.stderr)
            return 1
        return 0
    if len(args) == 3 and args[0] == "test-program":
        return run_test_program(args[1], args[2])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
