"""A virtual X screen of a chosen size, for Wine's screen queries and windows."""
import contextlib
import os
import subprocess

from .prefix import WineTrouble


@contextlib.contextmanager
def virtual_screen(resolution):
    """An Xvfb screen of WIDTHxHEIGHT; yields its DISPLAY."""
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{resolution}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
        os.close(read_end)
        os.close(write_end)
        raise WineTrouble("Xvfb is not installed: run scripts/bootstrap")
    os.close(write_end)
    with os.fdopen(read_end) as displayfd:
        number = displayfd.readline().strip()
    if not number:
        xvfb.kill()
        raise WineTrouble(f"Xvfb could not make a {resolution} screen: "
                          f"{xvfb.stderr.read().decode(errors='replace').strip()[-300:]}")
    try:
        yield f":{number}"
    finally:
        xvfb.terminate()
        xvfb.wait()
