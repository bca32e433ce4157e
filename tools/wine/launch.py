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


def launch(prefix, program, args=(), cwd=None, display=None, timeout=300, env=None, on_error_line=None, own=True):
    """Runs PROGRAM with ARGS in PREFIX (a WinePrefix), on DISPLAY when given,
    with nothing on its input and ENV's variables added to its environment.
    ON_ERROR_LINE, when given, gets each line of the error stream as it
    comes. Raises WineTrouble when it does not end within TIMEOUT seconds.
    OWN, one of our own programs, which always write: a launch that shows it
    never ran is started once more, and a second such launch is WineTrouble."""
    def once():
        return launch_once(prefix, program, args, cwd, display, timeout, env, on_error_line)
    return started_twice_at_most(once, os.path.basename(program)) if own else once()


def launch_once(prefix, program, args, cwd, display, timeout, env, on_error_line):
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


# Wine's own words when it could not start a program's process at all.
# cmd's fallback, when Wine would not create the process of a program it found,
# says so in two lines of its own.
WINE_COULD_NOT_START = re.compile(r"^(?:wine: (?:could not load |failed to start |cannot find |could not exec |"
                                  r"could not open working directory|chdir to )|Application could not be started|"
                                  r"ShellExecuteEx failed).*$", re.M)
# Any other line Wine itself writes on a program's streams: its debug channels
# (`0024:err:module:...`) and its own remarks (`wine: ...`).
WINES_OWN_LINE = re.compile(r"^(?:[0-9a-fA-F]{4}:(?:err|fixme|warn|trace):|wine: |wine client error:|"
                            r"Application could not be started|ShellExecuteEx failed)")
# The exit statuses with which Wine ends a process that never ran the program
# (0xC0000135, a DLL of the process not found, also as its low byte): none of
# our programs ends so without first writing.
STATUS_DLL_NOT_FOUND = 0xC0000135
SILENT_STATUSES = (1, 3, STATUS_DLL_NOT_FOUND, STATUS_DLL_NOT_FOUND & 0xFF)


def never_ran(launched):
    """Why a launch of one of our own programs shows that Wine never ran it,
    or None. Each of them writes on one of its streams whatever it does (the
    simulator its report or its usage, the checker its verdict, a test
    program its count of failures), so a launch with nothing of its own
    there, and Wine's words that it could not start it, or a status that
    Wine ends such a process with, was Wine's failure."""
    lines = [line for line in (launched.out + launched.err).splitlines() if line.strip()]
    if any(not WINES_OWN_LINE.match(line) for line in lines):
        return None
    could_not = WINE_COULD_NOT_START.search(launched.out + launched.err)
    if could_not:
        return could_not.group(0).strip()
    if launched.code in SILENT_STATUSES:
        return f"exit status {launched.code:#x} with nothing written" if launched.code > 0xFF else \
            f"exit status {launched.code} with nothing written"
    return None


def started_twice_at_most(once, name):
    """ONCE's launch, started once more when it shows that Wine never ran the
    program; a second such launch raises WineTrouble, so that the whole run
    is tried again and never judged on what the program never said."""
    result = once()
    why = never_ran(result)
    if why is None:
        return result
    result = once()
    again = never_ran(result)
    if again is None:
        return result
    raise WineTrouble(f"Wine never ran {name}, twice: {why}; then {again}")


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
    could not start although it is there, or that Wine never ran (cmd then
    passes on nothing of the program's own), is started once more; failing
    so again, that is Wine's trouble."""
    words = [quoted or bare for quoted, bare in re.findall(r'"([^"]*)"|([^\s"]+)', line)]
    program = os.path.join(folder, words[0])
    missed = []
    for _ in (1, 2):
        result = game.launch("cmd", ["/c", *words], cwd=folder, own=False)
        if cmd_missed(result, program):
            missed.append(f"cmd could not start it: {result.err.strip()}")
        elif os.path.isfile(program) and never_ran(result):
            missed.append(never_ran(result))
        else:
            return result
    raise WineTrouble(f"Wine never ran {words[0]}, which is in the folder, twice: {'; then '.join(missed)}")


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
