"""The simulated game under Wine, as a module: a Wine prefix of its own for
each user, a virtual X screen of a chosen size, and a fresh game folder for
each run.

    from winegame import WineGame
    with WineGame("build/windows") as game, game.screen("3440x1440"):
        code, report, errors = game.run(scenario_text)

Every WineGame gets a private prefix, cloned in well under a second from one
template that the build folder makes once: Wine's own DLLs (nearly all of a
prefix) are hard links, everything Wine may write (the registry above all)
is a copy. Its wineserver is its own, so runs side by side never share or
stop each other's server.
Whatever goes wrong in Wine or the screen is raised as WineTrouble, in its
own words, never as a result of the plugin.
"""
import contextlib
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile

WINE_CANDIDATES = ["/usr/lib/wine/wine64", "wine64", "wine"]
WINESERVER_CANDIDATES = ["/usr/lib/wine/wineserver64", "wineserver64", "wineserver"]
BASE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
# The simulator's first line: without it, Wine never ran the simulator.
SIMULATOR_STARTED = "image: base "


class WineTrouble(Exception):
    """Wine or the virtual screen failed: nothing was learnt about the plugin."""


def find_program(candidates):
    for candidate in candidates:
        path = candidate if os.path.isabs(candidate) else shutil.which(candidate)
        if path and os.access(path, os.X_OK):
            return path
    sys.exit(f"none of {candidates} found: run scripts/bootstrap")


def read_text(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def wine_version():
    result = subprocess.run([find_program(WINE_CANDIDATES), "--version"], capture_output=True, text=True, timeout=60)
    return result.stdout.strip() or "unknown"


def keep_user_folders_inside(prefix):
    """Wine links the user's Documents, Desktop and the like to the home
    folder: everything the game writes there (the host's log above all)
    would land in the developer's home, shared by every prefix. They become
    folders of the prefix's own."""
    users = os.path.join(prefix, "drive_c", "users")
    for user in os.listdir(users):
        for name in os.listdir(os.path.join(users, user)):
            path = os.path.join(users, user, name)
            if os.path.islink(path):
                os.unlink(path)
                os.makedirs(path)


def template_prefix(build_dir):
    """The build folder's template prefix, made once for each Wine version
    (under a lock, so that tests started together wait for the first to make
    it): a prefix made by another Wine is made again."""
    wine = find_program(WINE_CANDIDATES)
    wineserver = find_program(WINESERVER_CANDIDATES)
    root = os.path.join(os.path.abspath(build_dir), "wine")
    os.makedirs(root, exist_ok=True)
    template = os.path.join(root, "template")
    with open(os.path.join(root, "template.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        ready = os.path.join(template, "made-by")
        made_by = f"{wine_version()}, own user folders\n"
        if read_text(ready) != made_by:
            shutil.rmtree(template, ignore_errors=True)
            env = dict(os.environ, WINEPREFIX=template, **BASE_ENV)
            result = subprocess.run([wine, "wineboot", "-i"], env=env, capture_output=True, timeout=600)
            subprocess.run([wineserver, "-w"], env=env, capture_output=True, timeout=600)
            if result.returncode != 0 or not os.path.isdir(os.path.join(template, "drive_c")):
                raise WineTrouble(f"wineboot could not make a Wine prefix in {template} (status "
                                  f"{result.returncode}): {result.stderr.decode(errors='replace').strip()[-500:]}")
            keep_user_folders_inside(template)
            with open(ready, "w") as f:
                f.write(made_by)
    return template


# What Wine only reads: its DLLs. The wineserver rewrites the registry files
# in place, so a hard link there would let one run corrupt every other's.
READ_ONLY_PARTS = (os.path.join("drive_c", "windows", "system32"), os.path.join("drive_c", "windows", "syswow64"),
                   os.path.join("drive_c", "windows", "winsxs"))


def clone_prefix(template, path):
    subprocess.run(["cp", "-al", template, path], check=True)
    for folder, _, files in os.walk(path):
        relative = os.path.relpath(folder, path)
        if relative.startswith(READ_ONLY_PARTS):
            continue
        for name in files:
            file = os.path.join(folder, name)
            if os.path.islink(file):
                continue
            copy = file + ".copy"
            shutil.copy2(file, copy)
            os.replace(copy, file)


class WinePrefix:
    """A private prefix cloned from the template, with its own wineserver;
    removed again on close."""

    def __init__(self, build_dir):
        template = template_prefix(build_dir)
        self.path = tempfile.mkdtemp(prefix="prefix-", dir=os.path.dirname(template))
        os.rmdir(self.path)
        clone_prefix(template, self.path)
        self.wine = find_program(WINE_CANDIDATES)
        self.wineserver = find_program(WINESERVER_CANDIDATES)
        self.env = dict(os.environ, WINEPREFIX=self.path, **BASE_ENV)

    def start_system_processes(self, display):
        """A wineserver that stays until it is stopped, and Wine's own
        processes (services, the desktop) started by a wineboot of their own.
        Started by the first run instead, they would hold that run's output
        streams: the run would end only when they do, a few seconds later,
        and what they say as the wineserver shuts them down ("wine client
        error:...") would be taken for the simulator's words."""
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([self.wineserver, "-p"], env=self.env, timeout=120, **quiet)
        result = subprocess.run([self.wine, "wineboot"], env=dict(self.env, DISPLAY=display), timeout=600, **quiet)
        if result.returncode != 0:
            raise WineTrouble(f"wineboot could not start Wine's own processes (exit status {result.returncode})")

    def stop_wineserver(self):
        for flag in ("-k", "-w"):
            subprocess.run([self.wineserver, flag], env=self.env, capture_output=True, timeout=120)

    def close(self):
        self.stop_wineserver()
        shutil.rmtree(self.path, ignore_errors=True)


@contextlib.contextmanager
def virtual_screen(resolution):
    """An Xvfb screen of WIDTHxHEIGHT; yields its DISPLAY."""
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{resolution}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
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


class WineGame:
    def __init__(self, build_dir):
        self.build_dir = os.path.abspath(build_dir)
        self.dll = os.path.join(self.build_dir, "Tessaryn.dll")
        self.sim = os.path.join(self.build_dir, "sim", "tessaryn-sim.exe")
        for path in (self.dll, self.sim):
            if not os.path.exists(path):
                sys.exit(f"{path} is missing: build the windows preset first")
        self.prefix = WinePrefix(self.build_dir)
        self.wine = self.prefix.wine
        self.env = self.prefix.env
        self.display = None
        self.last_folder = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.prefix.close()

    def host_log(self):
        """The host's log, sfse.txt, in the prefix's user's Documents; None
        before any game start wrote one."""
        users = os.path.join(self.prefix.path, "drive_c", "users")
        for user in sorted(os.listdir(users)):
            log = os.path.join(users, user, "Documents", "My Games", "Starfield", "SFSE", "Logs", "sfse.txt")
            if os.path.isfile(log):
                return log
        return None

    def keep(self, destination):
        """Copies the last run's game folder (kept by run(keep=True)) to
        DESTINATION/game, and the host's log from the prefix to
        DESTINATION/sfse.txt, then removes the folder."""
        os.makedirs(destination)
        if self.last_folder:
            shutil.copytree(self.last_folder, os.path.join(destination, "game"))
            shutil.rmtree(self.last_folder, ignore_errors=True)
            self.last_folder = None
        log = self.host_log()
        if log:
            shutil.copy(log, os.path.join(destination, "sfse.txt"))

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

    def screen_size(self):
        """The primary screen's size as Wine reports it: WIDTHxHEIGHT."""
        assert self.display, "ask inside a screen() block"
        result = subprocess.run([self.wine, self.sim, "--screen"], env=dict(self.env, DISPLAY=self.display),
                                capture_output=True, timeout=300)
        size = result.stdout.decode(errors="replace").strip()
        if result.returncode != 0 or not size:
            raise WineTrouble(f"Wine could not tell the screen's size (exit status {result.returncode}): "
                              f"{result.stderr.decode(errors='replace').strip()[-300:] or 'nothing said'}")
        return size

    def make_folder(self, scenario_text, dll=None, ini=None, plugins=()):
        folder = tempfile.mkdtemp(prefix="tessaryn-game-")
        plugin_folder = os.path.join(folder, "Data", "SFSE", "Plugins")
        os.makedirs(plugin_folder)
        shutil.copy(dll or self.dll, os.path.join(plugin_folder, "Tessaryn.dll"))
        for plugin in plugins:
            shutil.copy(plugin, os.path.join(plugin_folder, os.path.basename(plugin)))
        if ini:
            shutil.copy(ini, os.path.join(plugin_folder, "Tessaryn.ini"))
        # Beside the game, not among the plugins: the load figures' baseline.
        empty = os.path.join(self.build_dir, "sim", "TessarynEmpty.dll")
        if os.path.exists(empty):
            shutil.copy(empty, os.path.join(folder, "TessarynEmpty.dll"))
        shutil.copy(self.sim, os.path.join(folder, "tessaryn-sim.exe"))
        with open(os.path.join(folder, "scenario.txt"), "wb") as f:
            f.write(scenario_text.encode("utf-8") if isinstance(scenario_text, str) else scenario_text)
        return folder

    def run(self, scenario_text, timeout=300, dll=None, ini=None, plugins=(), keep=False):
        """Runs one scenario on the current screen; returns (exit status,
        report, what the simulator and Wine wrote on the error stream).
        Raises WineTrouble when Wine never ran the simulator."""
        assert self.display, "run inside a screen() block"
        folder = self.make_folder(scenario_text, dll, ini, plugins)
        self.last_folder = folder if keep else None
        try:
            try:
                result = subprocess.run([self.wine, "tessaryn-sim.exe", "scenario.txt"], cwd=folder,
                                        env=dict(self.env, DISPLAY=self.display), capture_output=True,
                                        timeout=timeout)
            except subprocess.TimeoutExpired:
                raise WineTrouble(f"the simulator did not end within {timeout} s")
            report = result.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            errors = result.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
            if SIMULATOR_STARTED not in report and result.returncode not in (2,):
                raise WineTrouble(f"Wine did not run the simulator (exit status {result.returncode}); "
                                  f"Wine said: {errors.strip()[-800:] or 'nothing'}")
            return result.returncode, report, errors
        finally:
            if not keep:
                shutil.rmtree(folder, ignore_errors=True)
