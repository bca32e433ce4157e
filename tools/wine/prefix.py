"""A Wine prefix of one's own: cloned in well under a second from one
template that the build folder makes once. Wine's own DLLs (nearly all of a
prefix) are hard links; everything Wine may write (the registry above all)
is a copy. Its wineserver is its own, so runs side by side never share or
stop each other's server."""
import fcntl
import os
import shutil
import subprocess
import tempfile

WINE_CANDIDATES = ["/usr/lib/wine/wine64", "wine64", "wine"]
WINESERVER_CANDIDATES = ["/usr/lib/wine/wineserver64", "wineserver64", "wineserver"]
BASE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


class WineTrouble(Exception):
    """Wine or the virtual screen failed: nothing was learnt about the program it was to run."""


def find_program(candidates):
    for candidate in candidates:
        path = candidate if os.path.isabs(candidate) else shutil.which(candidate)
        if path and os.access(path, os.X_OK):
            return path
    raise WineTrouble(f"none of {candidates} found: run scripts/bootstrap")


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
    removed again on close (or at the end of a with block)."""

    def __init__(self, build_dir):
        template = template_prefix(build_dir)
        self.wine = find_program(WINE_CANDIDATES)
        self.wineserver = find_program(WINESERVER_CANDIDATES)
        self.path = tempfile.mkdtemp(prefix="prefix-", dir=os.path.dirname(template))
        os.rmdir(self.path)
        clone_prefix(template, self.path)
        self.env = dict(os.environ, WINEPREFIX=self.path, **BASE_ENV)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def documents(self):
        """The Documents folder of the prefix's user, where the host writes its log."""
        users = os.path.join(self.path, "drive_c", "users")
        user = next(name for name in sorted(os.listdir(users)) if name != "Public")
        return os.path.join(users, user, "Documents")

    def start_system_processes(self, display):
        """A wineserver that stays until it is stopped, and Wine's own
        processes (services, the desktop) started by a wineboot of their own.
        Started by the first run instead, they would hold that run's output
        streams: the run would end only when they do, a few seconds later,
        and what they say as the wineserver shuts them down ("wine client
        error:...") would be taken for the program's words."""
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
