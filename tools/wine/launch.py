"""One way to start a Windows program under Wine and read what it said."""
import os
import re
import subprocess
import sys
import threading
from dataclasses import dataclass

from .prefix import WinePrefix, WineTrouble


@dataclass
class Launched:
    """A program's exit status and its two streams, as text with LF line ends."""
    code: int
    out: str
    err: str


def as_text(data):
    return data.decode("utf-8", "replace").replace("\r\n", "\n")


def launch(prefix, program, args=(), cwd=None, display=None, timeout=300, env=None, on_error_line=None):
    """Runs PROGRAM with ARGS in PREFIX (a WinePrefix), on DISPLAY when given,
    with nothing on its input and ENV's variables added to its environment.
    ON_ERROR_LINE, when given, gets each line of the error stream as it
    comes. Raises WineTrouble when it does not end within TIMEOUT seconds."""
    env = dict(prefix.env, **(env or {}), **({"DISPLAY": display} if display else {}))
    command = [prefix.wine, program, *args]
    if on_error_line is None:
        try:
            result = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=timeout)
        except subprocess.TimeoutExpired:
            raise WineTrouble(f"{os.path.basename(program)} did not end within {timeout} s")
        return Launched(result.returncode, as_text(result.stdout), as_text(result.stderr))
    with subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE) as process:
        late = threading.Event()

        def end_it():
            late.set()
            process.kill()
        timer = threading.Timer(timeout, end_it)
        timer.start()
        out = []
        reader = threading.Thread(target=lambda: out.append(process.stdout.read()), daemon=True)
        reader.start()
        err = []
        try:
            for line in process.stderr:
                err.append(line)
                on_error_line(as_text(line))
            code = process.wait()
            reader.join()
        finally:
            timer.cancel()
        if late.is_set():
            raise WineTrouble(f"{os.path.basename(program)} did not end within {timeout} s")
    return Launched(code, as_text(b"".join(out)), as_text(b"".join(err)))


# What Wine writes when it, not the program, failed: its client lost the
# wineserver, or it could not create the program's process at all.
WINES_OWN_FAULT = re.compile(r"^(?:wine client error:[0-9a-fA-F]+:|.*CreateProcess failed: \d+)", re.M)


def wines_own_fault(launched):
    """Wine's words of its own failure in what a launch wrote, or None."""
    found = WINES_OWN_FAULT.search(launched.out + launched.err)
    return found.group(0).strip() if found else None


# What cmd says, with exit status 9009, of a command it could not start.
CMD_COULD_NOT_START = "Can't recognize '"
CMD_NO_SUCH_COMMAND = 9009


def cmd_missed(launched, program_path):
    """Whether cmd said it could not start PROGRAM_PATH although the file is
    there: then Wine failed to create its process, as it now and then does
    on a machine under full load."""
    return launched.code in (CMD_NO_SUCH_COMMAND, CMD_NO_SUCH_COMMAND & 0xFF) and \
        CMD_COULD_NOT_START in launched.err and os.path.isfile(program_path)


def at_the_prompt(game, folder, line):
    """LINE as a user types it at a command prompt in FOLDER, run by
    `cmd /c`, its words given one by one, so that cmd gets them as typed
    and never as one quoted string of its own rules. A program that cmd
    could not start although it is there is started once more; failing so
    again, that is Wine's trouble."""
    words = [quoted or bare for quoted, bare in re.findall(r'"([^"]*)"|([^\s"]+)', line)]
    program = os.path.join(folder, words[0])
    for _ in (1, 2):
        result = game.launch("cmd", ["/c", *words], cwd=folder)
        if not cmd_missed(result, program):
            return result
    raise WineTrouble(f"cmd could not start {words[0]}, which is in the folder, twice: {result.err.strip()}")


# Every test program of ours ends on its count of failures: without it,
# Wine never ran the program, which says nothing of what it tests.
TEST_PROGRAM_ENDED = "failure(s)"


def run_test_program(program, build_dir, cwd=None):
    """Runs one of our Windows test programs in a prefix of its own, passes
    on what it said, and returns its exit status; says so when Wine, not
    the program, failed."""
    name = os.path.basename(program)
    try:
        with WinePrefix(build_dir) as prefix:
            result = launch(prefix, os.path.abspath(program), cwd=cwd)
    except WineTrouble as trouble:
        print(f"WINE, NOT THE TEST: {trouble}")
        return 1
    print(result.out, end="")
    print(result.err, end="", file=sys.stderr)
    if result.code != 0 and TEST_PROGRAM_ENDED not in result.out:
        print(f"WINE, NOT THE TEST: Wine did not run {name} (exit status {result.code})")
    return result.code
