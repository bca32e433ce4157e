"""The simulated game under Wine, as a module: one Wine prefix for a build,
a virtual X screen of a chosen size, and a fresh game folder for each run.

    from winegame import WineGame
    game = WineGame("build/windows")
    with game.screen("3440x1440"):
        code, report = game.run(scenario_text)
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

WINE_CANDIDATES = ["/usr/lib/wine/wine64", "wine64", "wine"]
WINESERVER_CANDIDATES = ["/usr/lib/wine/wineserver64", "wineserver64", "wineserver"]


def find_program(candidates):
    for candidate in candidates:
        path = candidate if os.path.isabs(candidate) else shutil.which(candidate)
        if path and os.access(path, os.X_OK):
            return path
    sys.exit(f"none of {candidates} found: run scripts/bootstrap")


class WineGame:
    def __init__(self, build_dir, prefix=None):
        self.build_dir = os.path.abspath(build_dir)
        self.dll = os.path.join(self.build_dir, "Tessaryn.dll")
        self.sim = os.path.join(self.build_dir, "sim", "tessaryn-sim.exe")
        for path in (self.dll, self.sim):
            if not os.path.exists(path):
                sys.exit(f"{path} is missing: build the windows preset first")
        self.prefix = os.path.abspath(prefix or os.path.join(self.build_dir, "wineprefix"))
        self.wine = find_program(WINE_CANDIDATES)
        self.wineserver = find_program(WINESERVER_CANDIDATES)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.display = None

    def stop_wineserver(self):
        subprocess.run([self.wineserver, "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([self.wineserver, "-w"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @contextlib.contextmanager
    def screen(self, resolution):
        """A virtual X screen of WIDTHxHEIGHT for the runs inside the block."""
        self.stop_wineserver()
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{resolution}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            xvfb.kill()
            sys.exit("Xvfb did not start: run scripts/bootstrap")
        self.display = f":{number}"
        try:
            yield self
        finally:
            self.stop_wineserver()
            xvfb.terminate()
            xvfb.wait()
            self.display = None

    def make_folder(self, scenario_text, dll=None, ini=None):
        folder = tempfile.mkdtemp(prefix="tessaryn-game-")
        plugins = os.path.join(folder, "Data", "SFSE", "Plugins")
        os.makedirs(plugins)
        shutil.copy(dll or self.dll, os.path.join(plugins, "Tessaryn.dll"))
        if ini:
            shutil.copy(ini, os.path.join(plugins, "Tessaryn.ini"))
        empty = os.path.join(self.build_dir, "sim", "TessarynEmpty.dll")
        if os.path.exists(empty):
            shutil.copy(empty, os.path.join(plugins, "TessarynEmpty.dll"))
        shutil.copy(self.sim, os.path.join(folder, "tessaryn-sim.exe"))
        with open(os.path.join(folder, "scenario.txt"), "w") as f:
            f.write(scenario_text)
        return folder

    def run(self, scenario_text, timeout=120, dll=None, ini=None, keep=False):
        """Runs one scenario on the current screen; returns (exit code, report)."""
        assert self.display, "run inside a screen() block"
        folder = self.make_folder(scenario_text, dll, ini)
        try:
            result = subprocess.run([self.wine, "tessaryn-sim.exe", "scenario.txt"], cwd=folder,
                                    env=dict(self.env, DISPLAY=self.display), capture_output=True,
                                    timeout=timeout)
            return result.returncode, result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
        finally:
            if not keep:
                shutil.rmtree(folder, ignore_errors=True)
