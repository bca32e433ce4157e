"""The simulated game under Wine: a Wine prefix of its own, a virtual screen
of a chosen size, and a fresh game folder for each run. Whatever goes wrong
in Wine or the screen is raised as WineTrouble, in its own words, never as a
result of the plugin."""
import contextlib
import os
import shutil
import tempfile

from .launch import launch
from .prefix import WinePrefix, WineTrouble
from .screen import virtual_screen

# The simulator's first line: without it, Wine never ran the simulator.
SIMULATOR_STARTED = "image: base "
# The simulator's own status for a scenario it cannot read: it says so
# before its first line.
UNREADABLE_SCENARIO = 2
# The report's last line, and the files the simulator leaves in the game
# folder: its details as they came, and the JSON document when asked.
REPORT_END = "== simulator exit status "
DETAILS_FILE = "report-details.txt"
REPORT_JSON = "report.json"
# Where the simulated host writes its log: the game folder's own Documents.
HOST_LOG = ("Documents", "My Games", "Starfield", "SFSE", "Logs", "sfse.txt")


# Wine's own programs, run by name: they may end without a word.
WINES_OWN_TOOLS = {"cmd", "reg", "regedit", "wineboot", "start", "wineserver"}


class MissingBuild(Exception):
    """A build product the run needs is not there."""


class WineGame:
    def __init__(self, build_dir):
        self.build_dir = os.path.abspath(build_dir)
        self.dll = os.path.join(self.build_dir, "Tessaryn.dll")
        self.sim = os.path.join(self.build_dir, "sim", "tessaryn-sim.exe")
        for path in (self.dll, self.sim):
            if not os.path.exists(path):
                raise MissingBuild(f"{path} is missing: build the windows preset first")
        self.prefix = WinePrefix(self.build_dir)
        self.wine = self.prefix.wine
        self.env = self.prefix.env
        self.display = None
        self.last_folder = None
        self.last_log = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.prefix.close()

    def host_log(self):
        """The host's log, sfse.txt, as the last game start left it in its
        game folder's own Documents (bytes); None when it wrote none."""
        return self.last_log

    def keep(self, destination):
        """Copies the last run's game folder (kept by run(keep=True)) to
        DESTINATION, then removes the folder; the host's log is in its
        Documents."""
        if self.last_folder:
            shutil.copytree(self.last_folder, destination)
            shutil.rmtree(self.last_folder, ignore_errors=True)
            self.last_folder = None

    @contextlib.contextmanager
    def screen(self, resolution):
        """A virtual X screen of WIDTHxHEIGHT for the runs inside the block.
        The wineserver keeps the size it first saw, so it is ended on the
        way in and out."""
        self.prefix.stop_wineserver()
        with virtual_screen(resolution) as display:
            self.display = display
            try:
                self.prefix.start_system_processes(display)
                yield self
            finally:
                self.prefix.stop_wineserver()
                self.display = None

    def launch(self, program, args=(), cwd=None, timeout=300, env=None, on_error_line=None, own=None):
        """Any program in this game's prefix, on its screen when there is one.
        OWN: one of our own programs, which always write (by default any but
        Wine's own tools, which may end silently)."""
        if own is None:
            own = os.path.splitext(os.path.basename(program))[0].lower() not in WINES_OWN_TOOLS
        return launch(self.prefix, program, args, cwd=cwd, display=self.display, timeout=timeout, env=env,
                      on_error_line=on_error_line, own=own)

    def screen_size(self):
        """The primary screen's size as Wine reports it: WIDTHxHEIGHT."""
        assert self.display, "ask inside a screen() block"
        result = self.launch(self.sim, ["--screen"])
        size = result.out.strip()
        if result.code != 0 or not size:
            raise WineTrouble(f"Wine could not tell the screen's size (exit status {result.code}): "
                              f"{result.err.strip()[-300:] or 'nothing said'}")
        return size

    def make_folder(self, scenario_text, dll=None, ini=None, plugins=(), beside=()):
        folder = tempfile.mkdtemp(prefix="tessaryn-game-")
        plugin_folder = os.path.join(folder, "Data", "SFSE", "Plugins")
        os.makedirs(plugin_folder)
        shutil.copy(dll or self.dll, os.path.join(plugin_folder, "Tessaryn.dll"))
        for plugin in plugins:
            # A path, or (path, the file name it gets in the plugin folder).
            source, name = plugin if isinstance(plugin, tuple) else (plugin, os.path.basename(plugin))
            shutil.copy(source, os.path.join(plugin_folder, name))
        if ini:
            shutil.copy(ini, os.path.join(plugin_folder, "Tessaryn.ini"))
        # Beside the game's executable, where Windows finds a plugin's DLLs.
        for path in beside:
            shutil.copy(path, os.path.join(folder, os.path.basename(path)))
        # Beside the game, not among the plugins: the load figures' baseline.
        empty = os.path.join(self.build_dir, "sim", "TessarynEmpty.dll")
        if os.path.exists(empty):
            shutil.copy(empty, os.path.join(folder, "TessarynEmpty.dll"))
        shutil.copy(self.sim, os.path.join(folder, "tessaryn-sim.exe"))
        with open(os.path.join(folder, "scenario.txt"), "wb") as f:
            f.write(scenario_text.encode("utf-8") if isinstance(scenario_text, str) else scenario_text)
        return folder

    def run(self, scenario_text, timeout=300, dll=None, ini=None, plugins=(), keep=False, json=None,
            on_error_line=None, beside=()):
        """Runs one scenario on the current screen; returns (exit status,
        report, what the simulator and Wine wrote on the error stream).
        JSON, a path, gets the report's JSON document. ON_ERROR_LINE is
        called with each line of the error stream as it comes (the soak's
        progress). Raises WineTrouble when Wine never ran the simulator."""
        assert self.display, "run inside a screen() block"
        folder = self.make_folder(scenario_text, dll, ini, plugins, beside)
        self.last_folder = folder if keep else None
        try:
            args = ["--game"] + (["--json", REPORT_JSON] if json else []) + ["scenario.txt"]
            result = self.launch("tessaryn-sim.exe", args, cwd=folder, timeout=timeout, on_error_line=on_error_line)
            report = result.out
            if REPORT_END not in report and result.code != UNREADABLE_SCENARIO:
                report += self.details_left(folder, result.code)
            if SIMULATOR_STARTED not in report and result.code != UNREADABLE_SCENARIO:
                raise WineTrouble(f"Wine did not run the simulator (exit status {result.code}); "
                                  f"Wine said: {result.err.strip()[-800:] or 'nothing'}")
            if json and os.path.isfile(os.path.join(folder, REPORT_JSON)):
                shutil.copy(os.path.join(folder, REPORT_JSON), json)
            self.last_log = None
            log = os.path.join(folder, *HOST_LOG)
            if os.path.isfile(log):
                with open(log, "rb") as f:
                    self.last_log = f.read()
            return result.code, report, result.err
        finally:
            if not keep:
                shutil.rmtree(folder, ignore_errors=True)

    @staticmethod
    def details_left(folder, code):
        """What a simulator that died before its report had written of its
        details, as it left them in the game folder."""
        path = os.path.join(folder, DETAILS_FILE)
        if not os.path.isfile(path):
            return ""
        with open(path, "rb") as f:
            details = f.read().decode("utf-8", "replace").replace("\r\n", "\n")
        return (f"== verdict: the simulator ended with exit status {code} before its report, as a process that "
                f"Windows ends at once does; its details as it left them:\n{details}"
                f"== simulator exit status {code}\n")
